/*
 * Moves values between SqlValue or typed record fields and SQLiteCpp statements. bind and bindAll
 * put arguments into a prepared statement, and the read specializations turn a result column into
 * the C++ type a table record holds. Date-times travel as epoch seconds and text as UTF-8 in both
 * directions.
 */
#include "core/database/sql_value.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>

namespace Sql {

void bind(SQLite::Statement &statement, int index, const SqlValue &value)
{
    std::visit(
        [&](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            // monostate binds SQL NULL; strings are bound as UTF-8 copies made by toStdString.
            if constexpr (std::is_same_v<T, std::monostate>) {
                statement.bind(index);
            } else if constexpr (std::is_same_v<T, qint64>) {
                statement.bind(index, static_cast<int64_t>(v));
            } else if constexpr (std::is_same_v<T, double>) {
                statement.bind(index, v);
            } else {
                statement.bind(index, v.toStdString());
            }
        },
        value);
}

void bindAll(SQLite::Statement &statement, const SqlArgs &args)
{
    // SQLite parameters count from 1, so argument 0 binds to the first ?.
    for (std::size_t i = 0; i < args.size(); ++i) {
        bind(statement, static_cast<int>(i + 1), args[i]);
    }
}

template<>
qint64 read<qint64>(SQLite::Statement &statement, int index)
{
    return statement.getColumn(index).getInt64();
}
template<>
bool read<bool>(SQLite::Statement &statement, int index)
{
    // Any nonzero integer reads as true, not only 1.
    return statement.getColumn(index).getInt64() != 0;
}
template<>
double read<double>(SQLite::Statement &statement, int index)
{
    return statement.getColumn(index).getDouble();
}
template<>
QString read<QString>(SQLite::Statement &statement, int index)
{
    const auto column = statement.getColumn(index);
    // Taking the length from getBytes reads the whole value as UTF-8, including any embedded NUL
    // bytes.
    return QString::fromUtf8(static_cast<const char *>(column.getBlob()), column.getBytes());
}
template<>
QDateTime read<QDateTime>(SQLite::Statement &statement, int index)
{
    // Stored epoch seconds come back as a local-time QDateTime.
    return fromEpochSeconds(statement.getColumn(index).getInt64());
}

// Each nullable type reads NULL as nullopt and otherwise defers to its non-optional read.
#define TALLYVANE_OPTIONAL_READ(T)                                                                           \
    template<>                                                                                               \
    std::optional<T> read<std::optional<T>>(SQLite::Statement & statement, int index)                       \
    {                                                                                                        \
        if (statement.getColumn(index).isNull()) {                                                           \
            return std::nullopt;                                                                             \
        }                                                                                                    \
        return read<T>(statement, index);                                                                    \
    }
TALLYVANE_OPTIONAL_READ(qint64)
TALLYVANE_OPTIONAL_READ(bool)
TALLYVANE_OPTIONAL_READ(double)
TALLYVANE_OPTIONAL_READ(QString)
TALLYVANE_OPTIONAL_READ(QDateTime)
#undef TALLYVANE_OPTIONAL_READ

bool ColumnList::contains(const std::string &name) const
{
    // A linear search over the present column names.
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

} // namespace Sql
