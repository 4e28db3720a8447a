#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace SQLite {
class Statement;
class Column;
} // namespace SQLite

// A value as SQLite stores it: NULL, INTEGER, REAL or TEXT.
using SqlValue = std::variant<std::monostate, qint64, double, QString>;
using SqlArgs = std::vector<SqlValue>;

// An error of the local store raised before any SQL runs (for example a missing required column).
class DatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A field of a partial-row record: absent, or present with a value (which may itself be null
// for a nullable column, written as Value<std::optional<T>>).
template<class T>
class Value
{
public:
    Value() = default;
    Value(T value) // NOLINT(google-explicit-constructor): present values read naturally
        : m_value(std::move(value))
    {
    }
    static Value absent() { return Value(); }

    [[nodiscard]] bool present() const { return m_value.has_value(); }
    [[nodiscard]] const T &value() const { return *m_value; }
    bool operator==(const Value &) const = default;

private:
    std::optional<T> m_value;
};

namespace Sql {

// Date-times are whole seconds since the epoch; the fraction is dropped on write.
inline qint64 toEpochSeconds(const QDateTime &time)
{
    const qint64 ms = time.toMSecsSinceEpoch();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}
inline QDateTime fromEpochSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds); // local time
}

inline SqlValue toSql(qint64 v) { return v; }
inline SqlValue toSql(int v) { return qint64(v); }
inline SqlValue toSql(bool v) { return qint64(v ? 1 : 0); }
inline SqlValue toSql(double v) { return v; }
inline SqlValue toSql(const QString &v) { return v; }
inline SqlValue toSql(const QDateTime &v) { return toEpochSeconds(v); }
template<class T>
SqlValue toSql(const std::optional<T> &v)
{
    return v ? toSql(*v) : SqlValue{};
}

void bind(SQLite::Statement &statement, int index, const SqlValue &value);
void bindAll(SQLite::Statement &statement, const SqlArgs &args);

template<class T>
T read(SQLite::Statement &statement, int index);
template<> qint64 read<qint64>(SQLite::Statement &statement, int index);
template<> bool read<bool>(SQLite::Statement &statement, int index);
template<> double read<double>(SQLite::Statement &statement, int index);
template<> QString read<QString>(SQLite::Statement &statement, int index);
template<> QDateTime read<QDateTime>(SQLite::Statement &statement, int index);
template<> std::optional<qint64> read<std::optional<qint64>>(SQLite::Statement &statement, int index);
template<> std::optional<bool> read<std::optional<bool>>(SQLite::Statement &statement, int index);
template<> std::optional<double> read<std::optional<double>>(SQLite::Statement &statement, int index);
template<> std::optional<QString> read<std::optional<QString>>(SQLite::Statement &statement, int index);
template<> std::optional<QDateTime> read<std::optional<QDateTime>>(SQLite::Statement &statement, int index);

// Columns of a partial-row record that are present, in column order.
class ColumnList
{
public:
    template<class T>
    void add(const char *name, const Value<T> &field)
    {
        if (field.present()) {
            m_names.emplace_back(name);
            m_values.push_back(toSql(field.value()));
        }
    }
    [[nodiscard]] const std::vector<std::string> &names() const { return m_names; }
    [[nodiscard]] const SqlArgs &values() const { return m_values; }
    [[nodiscard]] bool contains(const std::string &name) const;
    [[nodiscard]] bool empty() const { return m_names.empty(); }

private:
    std::vector<std::string> m_names;
    SqlArgs m_values;
};

} // namespace Sql
