#pragma once

#include <string>
#include <vector>

// Schema entity of one table: its name, its full current definition and the columns an
// insert must supply (NOT NULL without a default).
struct TableInfo {
    const char *name;
    const char *createSql;
    std::vector<std::string> requiredColumns;
};

struct IndexInfo {
    const char *name;
    const char *createSql;
};
