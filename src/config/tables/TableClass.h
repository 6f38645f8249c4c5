// What all table classes share: lookup by key with a row cache, all rows as one map, and unloading. Main thread only.
#pragma once

#include <span>

#include "config/csv/CSVData.h"
#include "engine/base/Forever.h"

// All rows of a table by key; a row that did not decode is null. Copies share one map, and keep it alive.
template <class T>
class TableRows {
public:
    using Map = tsl::ordered_map<RowKey, std::shared_ptr<const T>>;

    explicit TableRows(std::shared_ptr<const Map> rows) : map(std::move(rows)) {}

    auto begin() const { return map->begin(); }
    auto end() const { return map->end(); }
    std::size_t size() const { return map->size(); }
    bool empty() const { return map->empty(); }
    const Map* operator->() const { return map.get(); }
    // Whether both are the very same map.
    bool operator==(const TableRows&) const = default;

private:
    std::shared_ptr<const Map> map;
};

namespace TableLog {
void MissingRow(std::string_view tableName, std::span<const int> keys);
void DamagedRow(std::string_view tableName, const TableError& error);
}  // namespace TableLog

// T supplies `tableName` and `Decode`; see Tables.h.
template <class T>
class TableClass : public CSVData {
public:
    using Row = std::shared_ptr<const T>;

    static T& Instance() { return Engine::Forever<T>(); }
    static void Load() { Instance().LoadCSVTable(); }
    static void UnLoad(bool isRemove) { Instance().UnLoadData(isRemove); }
    static TableRows<T> GetAllDic(bool isCache = true) { return Instance().GetAll(isCache); }

    // Null when there is no such row, or when it does not decode.
    Row Get(RowKey key, bool isCache) {
        LoadCSVTable();
        if (const auto cached = Cache().find(key); cached != Cache().end()) return cached->second;
        const auto raw = GetCSVBytesData(key);
        if (!raw) return nullptr;
        Row row = GetCSVData(raw);
        if (isCache) Cache().emplace(key, row);
        return row;
    }

    // Completes the cache and gives it. Without `isCache`, the call that completes it gives a copy instead.
    TableRows<T> GetAll(bool isCache) {
        const auto& rawRows = GetAllCSVBytesData();
        if (Cache().size() != rawRows.size()) {
            Cache().clear();
            for (const auto& [key, raw] : rawRows) Get(key, true);
            if (!isCache) return TableRows<T>(std::make_shared<Map>(Cache()));
        }
        return TableRows<T>(csvDataDic);
    }

    static Row GetCSVData(const std::shared_ptr<CSVBytesData>& raw) {
        const auto row = std::make_shared<T>();
        row->bytesData = raw;
        raw->BeginLoad();
        try {
            row->Decode(*raw);
            return row;
        } catch (const TableError& error) {
            TableLog::DamagedRow(T::tableName, error);
            return nullptr;
        }
    }

    // Whoever holds the rows, or the map of them, keeps them as they were.
    void UnLoadData(bool isRemove) override {
        csvDataDic.reset();
        CSVData::UnLoadData(isRemove);
    }
    std::string Name() const override { return std::string(T::tableName); }

protected:
    static Row Lookup(std::span<const int> keys) {
        Row row = Instance().Get(CSVHelper::PackKeys(keys), true);
        if (!row) TableLog::MissingRow(T::tableName, keys);
        return row;
    }

private:
    using Map = typename TableRows<T>::Map;

    // Made on demand, since rows are objects of this class too.
    Map& Cache() {
        if (!csvDataDic) csvDataDic = std::make_shared<Map>();
        return *csvDataDic;
    }

    std::shared_ptr<Map> csvDataDic;
};
