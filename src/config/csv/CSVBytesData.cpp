/*
 * Decodes one table row from its own copy of the bytes. Where a column starts depends on the
 * lengths and tags before it, so the first indexed read walks the whole row and stores the starts.
 * Indexed reads then go through At, which moves the same cursor that reading in sequence uses, so
 * an indexed read in between loses the place.
 */
#include "config/csv/CSVBytesData.h"

#include "config/csv/CSVHelper.h"
#include "engine/base/Strings.h"

namespace {

constexpr const char* WrongTag = "数据读取出错了";

// Relies on the order of TableBaseType: a single value of a type outside this range takes no bytes
// in the row.
bool IsStored(TableBaseType type) { return type >= TableBaseType::BYTE && type <= TableBaseType::ULONG; }

}  // namespace

void CSVBytesData::Init(Engine::ByteView data, std::shared_ptr<const TableFields> fields, std::string table) {
    fieldData.assign(data.begin(), data.end());
    fieldList = std::move(fields);
    tableName = std::move(table);
    // The cursor views fieldData, so it is set after the copy; the caller's bytes are not needed
    // afterwards.
    cursor = {fieldData};
    cursorIndex.clear();
}

// The tag says how the number is stored: 0 has nothing after its tag, and 200 fits one byte as
// Type_Byte. Type_UInt is refused, since its values may exceed an int.
int CSVBytesData::ReadIntValue() {
    switch (ReadAttrType()) {
        case AttrType::Type_Zero: return 0;
        case AttrType::Type_SByte: return ReadToSByte();
        case AttrType::Type_Short: return ReadToInt16();
        case AttrType::Type_Int: return ReadToInt32();
        case AttrType::Type_Byte: return ReadToByte();
        case AttrType::Type_UShort: return ReadToUInt16();
        default: throw TableError(WrongTag);
    }
}

std::uint64_t CSVBytesData::ReadULongValue() {
    switch (ReadAttrType()) {
        case AttrType::Type_Zero: return 0;
        case AttrType::Type_ULong: return ReadToUInt64();
        case AttrType::Type_Byte: return ReadToByte();
        case AttrType::Type_UShort: return ReadToUInt16();
        case AttrType::Type_UInt: return ReadToUInt32();
        default: throw TableError(WrongTag);
    }
}

std::string CSVBytesData::ReadString() {
    return Engine::ReplaceAll(Engine::AsText(cursor.Take(ReadToInt32())), "\\n", "\n");
}

int CSVBytesData::ReadListLength() {
    const int count = ReadToInt32();
    // No element is smaller than a byte.
    if (count < 0 || static_cast<std::size_t>(count) > cursor.Remaining()) {
        throw TableError("a list of " + std::to_string(count) + " does not fit its row");
    }
    return count;
}

std::string CSVBytesData::ReadString(int index) {
    std::string text = At(index).ReadString();
    // Only this indexed read filters; ReadListStr and reading in sequence skip the filter.
    const bool filtered = CSVHelper::textFilter && fieldList->at(index).define == TableDefine::BeTranslate;
    return filtered ? CSVHelper::textFilter(text, tableName) : text;
}

std::vector<bool> CSVBytesData::ReadListBool(int index) { return At(index).ReadList(&CSVBytesData::ReadToBoolean); }

std::vector<std::uint8_t> CSVBytesData::ReadListByte(int index) {
    return At(index).ReadList(&CSVBytesData::ReadToByte);
}

std::vector<std::int16_t> CSVBytesData::ReadListShort(int index) {
    return At(index).ReadList(&CSVBytesData::ReadToInt16);
}

std::vector<int> CSVBytesData::ReadListInt(int index) { return At(index).ReadList(&CSVBytesData::ReadIntValue); }

std::vector<std::uint64_t> CSVBytesData::ReadListULong(int index) {
    return At(index).ReadList(&CSVBytesData::ReadULongValue);
}

std::vector<std::string> CSVBytesData::ReadListStr(int index) {
    // The explicit type selects the ReadString overload that takes no index.
    return At(index).ReadList<std::string>(&CSVBytesData::ReadString);
}

std::vector<float> CSVBytesData::ReadListFloat(int index) { return At(index).ReadList(&CSVBytesData::ReadToSingle); }

// A FLOAT, the STRING "abc" and a BYTE start at 0, 4 and 11, as the string takes a four-byte
// length and three bytes of text.
void CSVBytesData::SetCursorIndex() {
    if (!cursorIndex.empty() || !fieldList) return;
    std::vector<std::size_t> starts;
    BeginLoad();
    for (const TableField& field : *fieldList) {
        starts.push_back(cursor.position);
        if (IsStored(field.fieldType)) {
            for (int left = field.isList ? ReadListLength() : 1; left > 0; --left) SkipValue(field.fieldType);
        } else if (field.isList) {
            ReadToInt32();
        }
    }
    // Stored only when complete, so a row that throws midway is not left with half an index.
    cursorIndex = std::move(starts);
}

CSVBytesData& CSVBytesData::At(int index) {
    SetCursorIndex();
    cursor.position = cursorIndex.at(index);
    return *this;
}

// Must consume exactly what the matching read does, or later columns start in the wrong place.
// Tagged numbers are decoded because the tag sets their width.
void CSVBytesData::SkipValue(TableBaseType type) {
    switch (type) {
        case TableBaseType::INT: ReadIntValue(); break;
        case TableBaseType::ULONG: ReadULongValue(); break;
        case TableBaseType::STRING: cursor.Take(ReadToInt32()); break;
        case TableBaseType::FLOAT: cursor.Take(4); break;
        case TableBaseType::SHORT: cursor.Take(2); break;
        default: cursor.Take(1);
    }
}
