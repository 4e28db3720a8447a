/*
 * Reads the day summary and its pagination leniently: no field is required and no field of the
 * wrong kind throws. field turns an absent key into a null value. wholeNumber accepts integers,
 * fractions (truncated) and numeric texts, and gives 0 otherwise. text gives the fallback for null
 * and the JSON dump for any value that is not a string.
 */
#include "models/day_summary_models.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace LenientJson {

qint64 wholeNumber(const nlohmann::json &value)
{
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    if (value.is_number_float()) {
        // Truncation goes toward zero: 90.9 gives 90 and -1.5 gives -1.
        return qint64(std::trunc(value.get<double>()));
    }
    if (value.is_string()) {
        bool ok = false;
        const qint64 parsed = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        // " 42 " gives 42 after trimming, while "4.2" or "abc" fail to parse and give 0.
        return ok ? parsed : 0;
    }
    return 0;
}

QString text(const nlohmann::json &value, const QString &fallback)
{
    if (value.is_null()) {
        return fallback;
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    // The number 7 becomes "7", and an object becomes its compact JSON text.
    return QString::fromStdString(value.dump());
}

} // namespace LenientJson

namespace {
const nlohmann::json &field(const nlohmann::json &json, const char *key)
{
    // The static null lets an absent key still return a reference.
    static const nlohmann::json null;
    return json.contains(key) ? json[key] : null;
}
} // namespace

DaySummaryItem DaySummaryItem::fromJson(const nlohmann::json &json)
{
    DaySummaryItem item;
    item.date = LenientJson::text(field(json, "date"), QStringLiteral("-"));
    item.checkin = LenientJson::text(field(json, "checkin"), QStringLiteral("-"));
    item.checkout = LenientJson::text(field(json, "checkout"), QStringLiteral("-"));
    item.work = LenientJson::wholeNumber(field(json, "work"));
    item.breakSeconds = LenientJson::wholeNumber(field(json, "break"));
    item.idle = LenientJson::wholeNumber(field(json, "idle"));
    item.interrupted = LenientJson::wholeNumber(field(json, "interrupted"));
    item.total = LenientJson::wholeNumber(field(json, "total"));
    item.status = LenientJson::text(field(json, "status"), QStringLiteral("Unknown"));
    return item;
}

Pagination Pagination::fromJson(const nlohmann::json &json)
{
    Pagination p;
    p.total = LenientJson::wholeNumber(field(json, "total"));
    p.page = LenientJson::wholeNumber(field(json, "page"));
    p.totalPages = LenientJson::wholeNumber(field(json, "totalPages"));
    const auto &next = field(json, "hasNextPage");
    // Only the boolean true or the text "true" in any letter case sets hasNextPage; anything else,
    // absence included, is false.
    p.hasNextPage = (next.is_boolean() && next.get<bool>()) ||
                    (next.is_string() && QString::fromStdString(next.get<std::string>()).compare("true", Qt::CaseInsensitive) == 0);
    return p;
}
