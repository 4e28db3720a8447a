#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <vector>

// One day of the server's day summary; numbers may arrive as numbers or texts.
struct DaySummaryItem
{
    QString date = QStringLiteral("-");
    QString checkin = QStringLiteral("-");
    QString checkout = QStringLiteral("-");
    qint64 work = 0;
    qint64 breakSeconds = 0;
    qint64 idle = 0;
    qint64 interrupted = 0;
    qint64 total = 0;
    QString status = QStringLiteral("Unknown");

    static DaySummaryItem fromJson(const nlohmann::json &json);
};

struct Pagination
{
    qint64 total = 0;
    qint64 page = 0;
    qint64 totalPages = 0;
    bool hasNextPage = false;

    static Pagination fromJson(const nlohmann::json &json);
};

struct DaySummaryPage
{
    qint64 count = 0;
    std::vector<DaySummaryItem> items;
    std::optional<Pagination> pagination;
};

namespace LenientJson {
// A whole number from an integer, a truncated fraction or a text; 0 otherwise.
qint64 wholeNumber(const nlohmann::json &value);
// The value's text form whatever its kind; fallback for null or absent.
QString text(const nlohmann::json &value, const QString &fallback);
} // namespace LenientJson
