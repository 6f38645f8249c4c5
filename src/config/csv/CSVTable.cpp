#include "config/csv/CSVTable.h"

void CSVTable::Init(RawRows rows, std::shared_ptr<TableFields> fields) {
    csvBytesDataDic = std::move(rows);
    fieldList = std::move(fields);
}

// Rows that are still held elsewhere keep their share of the columns.
void CSVTable::UnLoad(bool /*isRemove*/) { Init({}, nullptr); }

std::shared_ptr<CSVBytesData> CSVTable::GetCSVBytesData(RowKey key) const {
    const auto found = csvBytesDataDic.find(key);
    return found == csvBytesDataDic.end() ? nullptr : found->second;
}
