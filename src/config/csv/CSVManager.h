// The registry of loaded tables: each file is read once, until its table is unloaded. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "config/csv/CSVData.h"
#include "framework/core/Singleton.h"

class CSVManager : public Corvane::Singleton<CSVManager> {
public:
    // Reads Data/Table/<tableName>.bytes unless it is loaded. Throws std::invalid_argument when there is no such file.
    // A damaged one is logged, and keeps the rows that came before the damage.
    std::shared_ptr<CSVTable> GetCSVTable(const std::string& tableName);
    static std::shared_ptr<CSVTable> GetTable(const std::string& tableName) {
        return Instance().GetCSVTable(tableName);
    }

    template <class... Keys>
    std::shared_ptr<CSVBytesData> GetBytesData(const std::string& tableName, Keys... keys) {
        return GetCSVTable(tableName)->GetByKey(keys...);
    }

    // Throws std::invalid_argument when the name is taken.
    void AddCSVData(const std::string& tableName, CSVData& table);
    void RemoveCSVData(const std::string& tableName);

    // After either, the next lookup reads the file again.
    void UnLoadData(const std::string& tableName);
    void UnLoadALlTable();

private:
    tsl::ordered_map<std::string, CSVData*> csvDataDic;
    std::map<std::string, std::shared_ptr<CSVTable>> csvTableDic;
};
