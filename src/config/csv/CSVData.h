// The base of the table classes. One object of each class stands for the table, and every other one is a row of it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "config/csv/CSVTable.h"

class CSVData {
public:
    template <class T>
    using List = std::optional<std::vector<T>>;

    virtual ~CSVData() = default;

    // Without `isRemove` the table stays listed in CSVManager, and the caller has to take it out before its next use.
    virtual void UnLoadData(bool isRemove);
    virtual std::string Name() const { return {}; }

    // Of the table object. Each reads the file if need be, and throws std::invalid_argument when there is none.
    void LoadCSVTable();
    std::shared_ptr<CSVBytesData> GetCSVBytesData(RowKey key);
    const CSVTable::RawRows& GetAllCSVBytesData();

    // Of a row, by column index (the ECSV... enumerations). Any other object gives false, 0, "" or no list.
    bool ReadBool(int index) const { return bytesData && bytesData->ReadBool(index); }
    std::uint8_t ReadByte(int index) const { return bytesData ? bytesData->ReadByte(index) : 0; }
    std::int16_t ReadShort(int index) const { return bytesData ? bytesData->ReadShort(index) : 0; }
    int ReadInt(int index) const { return bytesData ? bytesData->ReadInt(index) : 0; }
    std::uint64_t ReadULong(int index) const { return bytesData ? bytesData->ReadULong(index) : 0; }
    float ReadFloat(int index) const { return bytesData ? bytesData->ReadFloat(index) : 0; }
    std::string ReadString(int index) const { return bytesData ? bytesData->ReadString(index) : ""; }
    List<bool> ReadListBool(int index) const { return ReadList(&CSVBytesData::ReadListBool, index); }
    List<std::uint8_t> ReadListByte(int index) const { return ReadList(&CSVBytesData::ReadListByte, index); }
    List<std::int16_t> ReadListShort(int index) const { return ReadList(&CSVBytesData::ReadListShort, index); }
    List<int> ReadListInt(int index) const { return ReadList(&CSVBytesData::ReadListInt, index); }
    List<std::uint64_t> ReadListULong(int index) const { return ReadList(&CSVBytesData::ReadListULong, index); }
    List<std::string> ReadListStr(int index) const { return ReadList(&CSVBytesData::ReadListStr, index); }
    List<float> ReadListFloat(int index) const { return ReadList(&CSVBytesData::ReadListFloat, index); }

protected:
    std::shared_ptr<CSVBytesData> bytesData;

private:
    template <class T>
    List<T> ReadList(std::vector<T> (CSVBytesData::*read)(int), int index) const {
        return bytesData ? List<T>((*bytesData.*read)(index)) : std::nullopt;
    }

    std::shared_ptr<CSVTable> csvTable;
};
