// One undecoded row of a table. It is read either in sequence from BeginLoad on, or by column index. Data that is too
// short or wrongly tagged throws TableError.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/csv/ByteCursor.h"

class CSVBytesData {
public:
    CSVBytesData() = default;
    CSVBytesData(const CSVBytesData&) = delete;
    CSVBytesData& operator=(const CSVBytesData&) = delete;

    void Init(Engine::ByteView data, std::shared_ptr<const TableFields> fields, std::string table);

    void BeginLoad() { cursor.position = 0; }
    int ReadIntValue();
    std::uint64_t ReadULongValue();
    // A backslash followed by n reads as a line break.
    std::string ReadString();
    bool ReadToBoolean() { return ReadToByte() != 0; }
    std::int8_t ReadToSByte() { return cursor.Read<std::int8_t>(); }
    std::uint8_t ReadToByte() { return cursor.Read<std::uint8_t>(); }
    std::int16_t ReadToInt16() { return cursor.Read<std::int16_t>(); }
    std::uint16_t ReadToUInt16() { return cursor.Read<std::uint16_t>(); }
    std::int32_t ReadToInt32() { return cursor.Read<std::int32_t>(); }
    std::uint32_t ReadToUInt32() { return cursor.Read<std::uint32_t>(); }
    float ReadToSingle() { return cursor.Read<float>(); }
    std::int64_t ReadToInt64() { return cursor.Read<std::int64_t>(); }
    std::uint64_t ReadToUInt64() { return cursor.Read<std::uint64_t>(); }
    AttrType ReadAttrType() { return cursor.Read<AttrType>(); }
    // Throws for a count that the rest of the row cannot hold.
    int ReadListLength();

    // A count, and that many values of the given reader.
    template <class T>
    std::vector<T> ReadList(T (CSVBytesData::*read)()) {
        std::vector<T> list;
        for (int left = ReadListLength(); left > 0; --left) list.push_back((this->*read)());
        return list;
    }

    bool ReadBool(int index) { return At(index).ReadToBoolean(); }
    std::uint8_t ReadByte(int index) { return At(index).ReadToByte(); }
    std::int16_t ReadShort(int index) { return At(index).ReadToInt16(); }
    int ReadInt(int index) { return At(index).ReadIntValue(); }
    std::uint64_t ReadULong(int index) { return At(index).ReadULongValue(); }
    float ReadFloat(int index) { return At(index).ReadToSingle(); }
    // A translated column passes through CSVHelper::textFilter.
    std::string ReadString(int index);
    std::vector<bool> ReadListBool(int index);
    std::vector<std::uint8_t> ReadListByte(int index);
    std::vector<std::int16_t> ReadListShort(int index);
    std::vector<int> ReadListInt(int index);
    std::vector<std::uint64_t> ReadListULong(int index);
    std::vector<std::string> ReadListStr(int index);
    std::vector<float> ReadListFloat(int index);

    // Finds where each column starts, unless that is known already.
    void SetCursorIndex();
    // Moves to the start of a column. Throws std::out_of_range when there is none of that index.
    void SetListCursorIndex(int index) { At(index); }

private:
    CSVBytesData& At(int index);
    void SkipValue(TableBaseType type);

    std::shared_ptr<const TableFields> fieldList;
    Engine::Bytes fieldData;
    std::string tableName;
    ByteCursor cursor;
    std::vector<std::size_t> cursorIndex;
};
