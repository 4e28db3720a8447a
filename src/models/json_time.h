#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>

// Date-times in JSON records: ISO-8601 local time without a zone, three fractional digits.
namespace JsonTime {

inline std::string format(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
}

// "yyyy-MM-dd HH:mm:ss", as server notifications and break records carry times.
inline std::string formatPlain(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

} // namespace JsonTime
