// One column of a table file, and the numbers that the file uses for roles, types and integer widths (docs/tables.md).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A table file, or a row of one, that cannot be read.
class TableError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

enum class TableDefine : std::uint8_t { Null, Key, BeTranslate };

// NULL_ because NULL is a macro.
enum class TableBaseType : std::uint8_t { NULL_, BYTE, SHORT, INT, FLOAT, BOOL, STRING, ULONG };

// The byte in front of an INT or a ULONG, which tells how wide the rest is.
enum class AttrType : std::uint8_t {
    Type_Null,
    Type_Zero,
    Type_SByte,
    Type_Short,
    Type_Int,
    Type_Long,
    Type_ULong,
    Type_Byte,
    Type_UShort,
    Type_UInt
};

struct TableField {
    std::string strDefine;
    TableDefine define = TableDefine::Null;
    std::string strFieldType;
    TableBaseType fieldType = TableBaseType::NULL_;
    bool isBase = true;
    bool isList = false;

    // "key" or "translate"; any other text is no role.
    void SetDefine(std::string_view text);
    // "byte", "short", "int", "float", "bool", "string" or "ulong"; any other text throws TableError.
    void SetFieldType(std::string_view text);
};

using TableFields = std::vector<TableField>;
