// The table classes. For TABLE(Level, level, ...) in TableList.inc there are the class CSVLevel with one member for
// each column, the enumeration ECSVLevel of its column indexes, and the constant TableName::level.
//
//     if (const auto row = CSVLevel::GetLevel(3)) need = row->levelUpNeedExp;  // A miss is logged, and gives null.
//     for (const auto& [key, task] : CSVTask::GetAllDic(true)) if (task) Show(task->name());
//
// A translated column is a function, since it follows the current language. A key is an int or a member of one of the
// id enumerations beside this file. Tables can be read once AssetManagerSetup::Setup has run.
#pragma once

#include "config/language/LanguageManager.h"
#include "config/tables/Columns.h"
#include "config/tables/TableClass.h"

#define COLUMN_INDEX(kind, name) name,
#define COLUMN_MEMBER(kind, name) COLUMN_##kind(name)
#define COLUMN_READ(kind, name) READ_##kind(name)
#define COLUMN_KEY_COUNT(kind, name) +(ColumnKind::kind == ColumnKind::Key)

#define TABLE(Class, file, ...)                                                               \
    namespace TableName {                                                                     \
    inline constexpr std::string_view file = #file;                                           \
    }                                                                                         \
    enum class ECSV##Class{FOR_EACH_COLUMN(COLUMN_INDEX, __VA_ARGS__)};                       \
    class CSV##Class : public TableClass<CSV##Class> {                                        \
    public:                                                                                   \
        static constexpr std::string_view tableName = TableName::file;                        \
        FOR_EACH_COLUMN(COLUMN_MEMBER, __VA_ARGS__)                                           \
                                                                                              \
        static Row Get##Class(auto... keys) {                                                 \
            static_assert(sizeof...(keys) == FOR_EACH_COLUMN(COLUMN_KEY_COUNT, __VA_ARGS__)); \
            const int numbers[]{static_cast<int>(keys)...};                                   \
            return Lookup(numbers);                                                           \
        }                                                                                     \
                                                                                              \
    private:                                                                                  \
        friend TableClass;                                                                    \
        void Decode(CSVBytesData& raw) { FOR_EACH_COLUMN(COLUMN_READ, __VA_ARGS__) }          \
    };

#include "config/tables/TableList.inc"

#undef TABLE
#undef COLUMN_INDEX
#undef COLUMN_MEMBER
#undef COLUMN_READ
#undef COLUMN_KEY_COUNT
