/*
 * Compiles the CSV of a table into the binary form: the number of rows, the number of columns, a
 * descriptor for each column, then each row as its key, the length of its data and the data. The
 * columns come from the table list that is built into the program, and the headings must match
 * them in name and order. Mistakes in a cell are reported through CsvCell::Reject, which adds the
 * place.
 */
#include "content/tables/TableCompiler.h"

#include <set>
#include <utility>

#include "config/csv/CSVHelper.h"
#include "config/csv/TableField.h"
#include "content/tables/Csv.h"
#include "engine/assets/Asset.h"
#include "engine/base/Format.h"

namespace Content {

using namespace Engine;

namespace {

// One underscore at the end is dropped: a column declared as type_ has the heading "type".
Column MakeColumn(ColumnKind kind, std::string name) {
    if (name.ends_with('_')) name.pop_back();
    return {kind, name};
}

const Columns& ColumnsOf(const std::string& tableName) {
    using enum ColumnKind;
    static const Columns translation{{Key, "id"}, {Text, "table"}, {Text, "source"}, {Text, "translation"}};
    // Translation tables share one set of columns and are known by their prefix, so they need no
    // entry in the table list.
    if (tableName.starts_with("client_translation_")) return translation;
    if (!TableColumns().contains(tableName)) throw ContentError("TableList.inc has no table of this name");
    return TableColumns().at(tableName);
}

template <class Value>
void Put(Bytes& out, Value value) {
    // Copies the value as it lies in memory, in the byte order of the machine that builds.
    const auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof value>>(value);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void PutCount(Bytes& out, std::size_t count) { Put(out, static_cast<std::int32_t>(count)); }

void PutCounted(Bytes& out, ByteView content) {
    PutCount(out, content.size());
    out.insert(out.end(), content.begin(), content.end());
}

template <class Width>
bool PutIfItFits(Bytes& out, AttrType tag, int value) {
    // Compares the values themselves, so -1 does not pass for a large unsigned number.
    if (!std::in_range<Width>(value)) return false;
    Put(out, tag);
    Put(out, static_cast<Width>(value));
    return true;
}

// In the narrowest form that holds it.
void PutTagged(Bytes& out, int value) {
    using enum AttrType;
    // Zero is a tag without a value. The || chain then stops at the first width that fits: 200
    // goes out as Byte, -5 as SByte, 40000 as UShort, -300 as Short and 70000 as Int.
    if (value == 0) return Put(out, Type_Zero);
    PutIfItFits<std::uint8_t>(out, Type_Byte, value) || PutIfItFits<std::int8_t>(out, Type_SByte, value) ||
        PutIfItFits<std::uint16_t>(out, Type_UShort, value) || PutIfItFits<std::int16_t>(out, Type_Short, value) ||
        PutIfItFits<std::int32_t>(out, Type_Int, value);
}

// Keys, whole numbers and lists all have the field type "int"; the flag for a list and the define
// "key" tell them apart.
void PutDescriptor(Bytes& out, ColumnKind kind) {
    using enum ColumnKind;
    TableField field;
    field.SetDefine(kind == Key ? "key" : kind == Translated ? "translate" : "");
    field.SetFieldType(kind == Float                        ? "float"
                       : kind == Bool                       ? "bool"
                       : kind == Text || kind == Translated ? "string"
                                                            : "int");
    Put(out, field.isBase);
    Put(out, kind == List);
    Put(out, field.define);
    Put(out, field.fieldType);
}

// Throws FormatError.
void PutValue(Bytes& out, ColumnKind kind, const std::string& text) {
    switch (kind) {
        case ColumnKind::Key:
        case ColumnKind::Int: return PutTagged(out, Parse<int>(text));
        case ColumnKind::Float: return Put(out, Parse<float>(text));
        case ColumnKind::Bool: return Put(out, Parse<bool>(text));
        case ColumnKind::Text:
        case ColumnKind::Translated: return PutCounted(out, AsBytes(text));
        case ColumnKind::List:
            // A blank cell is a list of no items. "3;0;300" is the count 3, then 3 as Byte, the
            // bare tag for 0, and 300 as UShort.
            const auto items = Trim(text).empty() ? std::vector<std::string>() : Split(text, ';');
            PutCount(out, items.size());
            for (const std::string& item : items) PutTagged(out, Parse<int>(item));
    }
}

void CheckWidth(const CsvRow& row, const Columns& columns) {
    if (row.size() > columns.size()) row[columns.size()].Reject("the table has no such column");
    if (row.size() < columns.size()) {
        // There is no cell to blame, so one is made up just after the last: with two cells for
        // three columns, the complaint names column 3. A row from ReadCsv has at least one cell,
        // so back() is valid.
        CsvCell{"", row.back().line, row.back().column + 1}.Reject(columns[row.size()].name + " is missing");
    }
}

void CheckHeading(const CsvRow& row, const Columns& columns) {
    CheckWidth(row, columns);
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (Trim(row[i].text) != columns[i].name) row[i].Reject("expected the heading " + columns[i].name);
    }
}

// Gives the row's key.
RowKey PutRow(Bytes& out, const CsvRow& row, const Columns& columns) {
    CheckWidth(row, columns);
    // Gathered apart, because the key and the length stand before the data and are known only
    // after the last cell.
    Bytes data;
    std::vector<int> keys;
    for (std::size_t i = 0; i < row.size(); ++i) {
        try {
            PutValue(data, columns[i].kind, row[i].text);
        } catch (const FormatError& error) {
            row[i].Reject(columns[i].name + ": " + error.what());
        }
        // PutValue has already parsed this text as an int, so it cannot fail here.
        if (columns[i].kind == ColumnKind::Key) keys.push_back(Parse<int>(row[i].text));
    }
    const RowKey key = CSVHelper::PackKeys(keys);
    Put(out, key);
    PutCounted(out, data);
    return key;
}

}  // namespace

const std::map<std::string, Columns>& TableColumns() {
// TableList.inc is expanded with these macros: each TABLE becomes an entry of the map, under its
// file name, and each of its columns a call of MakeColumn.
#define COLUMN(kind, name) MakeColumn(ColumnKind::kind, #name),
#define TABLE(Class, file, ...) {#file, {FOR_EACH_COLUMN(COLUMN, __VA_ARGS__)}},
    static const std::map<std::string, Columns> tables{
#include "config/tables/TableList.inc"
    };
#undef TABLE
#undef COLUMN
    return tables;
}

Bytes CompileTable(const std::string& tableName, std::string_view csv) {
    const Columns& columns = ColumnsOf(tableName);
    const auto rows = ReadCsv(csv);
    if (rows.empty()) throw ContentError("the line of headings is missing");
    CheckHeading(rows.front(), columns);

    Bytes out;
    // The heading is not counted.
    PutCount(out, rows.size() - 1);
    PutCount(out, columns.size());
    for (const Column& column : columns) PutDescriptor(out, column.kind);
    std::set<RowKey> keys;
    for (const CsvRow& row : std::span(rows).subspan(1)) {
        // Rows are compared by their packed key, so with several key columns only the same
        // combination is a duplicate.
        if (!keys.insert(PutRow(out, row, columns)).second) row.front().Reject("an earlier row has the same key");
    }
    return out;
}

}  // namespace Content
