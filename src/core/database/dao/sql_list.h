#pragma once

#include "core/database/sql_value.h"

#include <string>
#include <vector>

namespace Sql {

// "?, ?, ?" for an IN list of n bound values.
inline std::string placeholders(std::size_t n)
{
    std::string marks;
    for (std::size_t i = 0; i < n; ++i) {
        marks += i == 0 ? "?" : ", ?";
    }
    return marks;
}

inline SqlArgs idArgs(const std::vector<qint64> &ids)
{
    SqlArgs args;
    args.reserve(ids.size());
    for (qint64 id : ids) {
        args.emplace_back(id);
    }
    return args;
}

} // namespace Sql
