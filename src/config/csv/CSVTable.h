// One loaded table file: its columns, and its undecoded rows in file order.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>

#include "config/csv/CSVBytesData.h"
#include "config/csv/CSVHelper.h"

class CSVTable {
public:
    using RawRows = tsl::ordered_map<RowKey, std::shared_ptr<CSVBytesData>>;

    void Init(RawRows rows, std::shared_ptr<TableFields> fields);
    void UnLoad(bool isRemove);

    // Null when there is no such row.
    std::shared_ptr<CSVBytesData> GetCSVBytesData(RowKey key) const;
    template <class... Keys>
    std::shared_ptr<CSVBytesData> GetByKey(Keys... keys) const {
        return GetCSVBytesData(CSVHelper::GetKey(keys...));
    }
    const RawRows& GetAllCSVBytesData() const { return csvBytesDataDic; }

private:
    RawRows csvBytesDataDic;
    std::shared_ptr<TableFields> fieldList;
};
