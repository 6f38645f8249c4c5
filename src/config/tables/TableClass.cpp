/*
 * Writes the log lines for table rows that are missing or do not decode.
 */
#include "config/tables/TableClass.h"

#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"

void TableLog::MissingRow(std::string_view tableName, std::span<const int> keys) {
    std::string named;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A single key gives "key 3 "; several are numbered from 1, as in "key1 3 key2 5 ".
        named += keys.size() == 1 ? Engine::Format("key {0} ", keys[i]) : Engine::Format("key{0} {1} ", i + 1, keys[i]);
    }
    Logger::LogErrorFormat("{0} 表 {1}出错了", tableName, named);
}

void TableLog::DamagedRow(std::string_view tableName, const TableError& error) {
    Logger::LogErrorFormat("{0}表 解析出错 {1}", tableName, Engine::EscapeControls(error.what()));
}
