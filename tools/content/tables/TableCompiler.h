// Turns the CSV source of a table into its table file (docs/tables.md).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/tables/Columns.h"
#include "engine/base/Bytes.h"

namespace Content {

struct Column {
    ColumnKind kind;
    std::string name;
};

using Columns = std::vector<Column>;

// Of the table classes, by file name.
const std::map<std::string, Columns>& TableColumns();

// `tableName` is one of those, or that of a translation table. Throws ContentError, with the line and the column where
// there is one.
Engine::Bytes CompileTable(const std::string& tableName, std::string_view csv);

}  // namespace Content
