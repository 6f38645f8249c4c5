// The kinds of column that TableList.inc may name, and what each becomes in a table class.
#pragma once

enum class ColumnKind { Key, Int, Float, Bool, Text, Translated, List };

// The members that a column of each kind gives its row.
#define COLUMN_Key(name) int name = 0;
#define COLUMN_Int(name) int name = 0;
#define COLUMN_Float(name) float name = 0;
#define COLUMN_Bool(name) bool name = false;
#define COLUMN_Text(name) std::string name;
#define COLUMN_List(name) std::vector<int> name;
#define COLUMN_Translated(name) \
    std::string pri_##name;     \
    std::string name() const { return LanguageManager::Instance().GetLanguageValue(pri_##name, tableName); }

// How they are filled from `raw`.
#define READ_Key(name) name = raw.ReadIntValue();
#define READ_Int(name) name = raw.ReadIntValue();
#define READ_Float(name) name = raw.ReadToSingle();
#define READ_Bool(name) name = raw.ReadToBoolean();
#define READ_Text(name) name = raw.ReadString();
#define READ_List(name) name = raw.ReadList(&CSVBytesData::ReadIntValue);
#define READ_Translated(name) pri_##name = raw.ReadString();

// Calls the macro `each(kind, name)` for every (kind, name) pair, up to 16 of them.
#define FOR_EACH_COLUMN(each, ...) COLUMNS_RESCAN(COLUMNS_RESCAN(COLUMNS_STEP(each, __VA_ARGS__)))
#define COLUMNS_STEP(each, column, ...) each column __VA_OPT__(COLUMNS_NEXT COLUMNS_CALL(each, __VA_ARGS__))
#define COLUMNS_NEXT() COLUMNS_STEP
#define COLUMNS_CALL ()
#define COLUMNS_RESCAN(...) COLUMNS_PASS(COLUMNS_PASS(COLUMNS_PASS(COLUMNS_PASS(__VA_ARGS__))))
#define COLUMNS_PASS(...) COLUMNS_KEEP(__VA_ARGS__)
#define COLUMNS_KEEP(...) __VA_ARGS__
