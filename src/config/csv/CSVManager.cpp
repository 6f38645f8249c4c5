/*
 * Loads table files and keeps two registries by name: the tables themselves, and the CSVData
 * objects that use them. A lookup returns the loaded table, or else fetches the bytes, splits them
 * into undecoded rows and keeps the result. A damaged file gets one second reading if
 * onDamagedFile reports a replacement. Unloading has to clear both registries, or a lookup would
 * find the old table.
 */
#include "config/csv/CSVManager.h"

#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"

namespace {

TableField ReadField(ByteCursor& file) {
    TableField field;
    // The statements follow the file's byte order, since each Read moves the cursor.
    field.isBase = file.Read<std::uint8_t>() != 0;
    field.isList = file.Read<std::uint8_t>() != 0;
    field.define = file.Read<TableDefine>();
    field.fieldType = file.Read<TableBaseType>();
    return field;
}

struct ReadResult {
    std::shared_ptr<CSVTable> table;
    bool whole = true;  // False when the file stopped short, went on after its last row or would not read.
};

// Nothing is reserved from the file's counts: a false one runs into the end of the file.
ReadResult ReadTable(const std::string& tableName, ByteCursor file) {
    CSVTable::RawRows rows;
    const auto fields = std::make_shared<TableFields>();
    bool whole = true;
    try {
        const int rowCount = file.Read<std::int32_t>();
        for (int left = file.Read<std::int32_t>(); left > 0; --left) fields->push_back(ReadField(file));
        for (int left = rowCount; left > 0; --left) {
            const auto key = file.Read<RowKey>();
            const std::int64_t length = file.Read<std::int32_t>();
            // With a length of 100 and 60 bytes left, the row keeps those 60 and the file counts
            // as damaged. A negative length passes this test but throws in Take.
            whole = whole && length <= static_cast<std::int64_t>(file.Remaining());
            const auto row = std::make_shared<CSVBytesData>();
            // Init copies the bytes, so the rows outlive the file buffer.
            row->Init(file.Take(std::min<std::int64_t>(length, file.Remaining())), fields, tableName);
            if (!rows.emplace(key, row).second) throw TableError(Engine::Format("key {0} occurs twice", key));
        }
        whole = whole && file.Remaining() == 0;
    } catch (const TableError& error) {
        Logger::LogErrorFormat("{0}表 二进制数据解析出错 {1}", tableName, Engine::EscapeControls(error.what()));
        Logger::LogException(error);
        whole = false;
    }
    const auto table = std::make_shared<CSVTable>();
    table->Init(std::move(rows), fields);
    return {table, whole};
}

}  // namespace

std::shared_ptr<CSVTable> CSVManager::GetCSVTable(const std::string& tableName) {
    if (const auto loaded = csvTableDic.find(tableName); loaded != csvTableDic.end()) return loaded->second;
    const std::string path = CSVHelper::Combine(tableName + ".bytes");
    // This start value sends a FileError on to the damaged-file step below. A missing file throws
    // past the catch and is not offered for replacement.
    ReadResult read{nullptr, false};
    try {
        const auto bytes = CSVHelper::GetBytes(path);
        if (!bytes) throw std::invalid_argument("there is no table file " + path);
        read = ReadTable(tableName, {*bytes});
    } catch (const Engine::FileError& error) {
        // Too large for a table: damaged, as one that stops short is.
        Logger::LogException(error);
    }
    if (!read.whole && CSVHelper::onDamagedFile && CSVHelper::onDamagedFile(path)) {
        // The second result is taken even if it is damaged too; without new bytes the first one
        // stays.
        if (const auto again = CSVHelper::GetBytes(path)) read = ReadTable(tableName, {*again});
    }
    if (!read.table) throw std::invalid_argument("the table file " + path + " cannot be read");
    return csvTableDic[tableName] = read.table;
}

void CSVManager::AddCSVData(const std::string& tableName, CSVData& table) {
    // The registry holds a plain pointer, so the object must stay alive until its entry is
    // removed.
    if (!csvDataDic.emplace(tableName, &table).second) {
        throw std::invalid_argument("the table " + tableName + " is registered already");
    }
}

void CSVManager::RemoveCSVData(const std::string& tableName) {
    csvDataDic.erase(tableName);
    csvTableDic.erase(tableName);
}

void CSVManager::UnLoadData(const std::string& tableName) {
    if (csvDataDic.contains(tableName)) csvDataDic.at(tableName)->UnLoadData(true);
    // Still listed when the table was fetched without a CSVData object; otherwise the base
    // UnLoadData has already removed both entries.
    if (csvTableDic.contains(tableName)) csvTableDic.at(tableName)->UnLoad(true);
    RemoveCSVData(tableName);
}

void CSVManager::UnLoadALlTable() {
    // Passes false because true would make each object erase its entry from csvDataDic while the
    // loop walks it.
    for (const auto& [name, table] : csvDataDic) table->UnLoadData(false);
    csvDataDic.clear();
    csvTableDic.clear();
}
