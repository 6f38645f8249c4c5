/*
 * Loads the shared table on first use and registers this object under Name(), so that unloading by
 * name can reach it.
 */
#include "config/csv/CSVData.h"

#include "config/csv/CSVManager.h"

void CSVData::UnLoadData(bool isRemove) {
    // The member is emptied here, so the next use fetches the table again.
    if (csvTable) std::exchange(csvTable, nullptr)->UnLoad(isRemove);
    if (isRemove) CSVManager::Instance().RemoveCSVData(Name());
}

void CSVData::LoadCSVTable() {
    if (csvTable) return;
    csvTable = CSVManager::GetTable(Name());
    CSVManager::Instance().AddCSVData(Name(), *this);
}

std::shared_ptr<CSVBytesData> CSVData::GetCSVBytesData(RowKey key) {
    LoadCSVTable();
    return csvTable->GetCSVBytesData(key);
}

const CSVTable::RawRows& CSVData::GetAllCSVBytesData() {
    LoadCSVTable();
    return csvTable->GetAllCSVBytesData();
}
