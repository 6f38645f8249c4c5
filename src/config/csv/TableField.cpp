/*
 * Turns the role and type texts of a column into enumeration values, keeping each text as it was
 * given.
 */
#include "config/csv/TableField.h"

#include <algorithm>
#include <array>

void TableField::SetDefine(std::string_view text) {
    strDefine = text;
    define = text == "key" ? TableDefine::Key : text == "translate" ? TableDefine::BeTranslate : TableDefine::Null;
}

void TableField::SetFieldType(std::string_view text) {
    static constexpr std::array<std::string_view, 7> Names{"byte", "short", "int", "float", "bool", "string", "ulong"};
    strFieldType = text;
    const auto found = std::ranges::find(Names, text);
    if (found == Names.end()) throw TableError("SetFieldType");
    // Names follows the order of TableBaseType without NULL_, hence the + 1: "int" is at index 2
    // and gives 3, INT.
    fieldType = static_cast<TableBaseType>(found - Names.begin() + 1);
}
