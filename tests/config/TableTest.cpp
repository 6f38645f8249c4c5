/*
 * The tests climb from packed keys and single row bytes to whole files, the typed table classes
 * and the compiler that turns CSV into table bytes. Damaged files are assembled byte by byte,
 * because the compiler rejects bad input; well-formed ones mostly come from CSV. Loaded tables and
 * decoded rows are cached, so a test that changes a file must unload the table before the new
 * content shows.
 */
#include "TableFiles.h"
#include "config/csv/CSVManager.h"
#include "config/tables/Tables.h"
#include "support/Harness.h"

using Engine::Bytes;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Lowest byte first: I32(-2) gives FE FF FF FF.
Bytes I32(std::uint32_t n) {
    return {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
}
// A row is its key, a zero word, the length of its data and the data itself, so damage tests can
// cut it short or falsify the length.
Bytes Row(int key, const Bytes& data) { return I32(key) + I32(0) + I32(data.size()) + data; }
// The head of a level table, spelt out so that these tests do not depend on the builder.
Bytes LevelHead(int rows) { return I32(rows) + I32(2) + Bytes{1, 0, 1, 3, 1, 0, 0, 3}; }

// Keeps the order of iteration, which the tests on row order compare.
template <class T>
std::vector<RowKey> KeysOf(const TableRows<T>& rows) {
    std::vector<RowKey> keys;
    for (const auto& [key, row] : rows) keys.push_back(key);
    return keys;
}

}  // namespace

TEST(TableKey, PacksOneToFourKeys) {
    using CSVHelper::GetKey;
    // A single key is sign-extended over all 64 bits, so -1 sets every bit.
    EXPECT_EQ(GetKey(-1), 0xFFFFFFFFFFFFFFFF);
    // With two keys the first fills the low 32 bits and the second the high ones. The sign of -1
    // must not spill into the second, which stays 0.
    EXPECT_EQ(GetKey(-1, 0), 0xFFFFFFFF);
    EXPECT_EQ(GetKey(3, 2), 0x200000003);
    // Three keys take 32, 16 and 16 bits from the bottom up: FFFFFFFE, FFFF and 0005.
    EXPECT_EQ(GetKey(-2, -1, 5), 0x0005FFFFFFFFFFFE);
    // Four keys take 16 bits each, lowest first: 0001, 8000, 0003, 7FFF.
    EXPECT_EQ(GetKey(1, -32768, 3, 32767), 0x7FFF000380000001);
    // The second of three keys has 16 signed bits, so 40000 exceeds the limit of 32767 and throws
    // instead of colliding with another key.
    EXPECT_THROW(GetKey(1, 40000, 0), std::overflow_error);
    EXPECT_EQ(GetKey(1, 2, 3, 4, 5), 0);
    EXPECT_TRUE(Logged("不支持5个key"));
}

TEST(TableRow, ReadsEachIntegerTagOnlyInTheColumnsThatTakeIt) {
    struct Case {
        std::uint8_t tag;
        std::optional<int> asInt;
        std::optional<std::uint64_t> asULong;
    };
    // An omitted result means that the read must throw. The bytes behind the tag are FE and then
    // seven FF, so the width and sign of each tag show in the value: tag 7 reads one unsigned byte
    // as 254, tag 8 two as 65534. Negative values are refused as ULong, and 0xFFFFFFFE is refused
    // as int.
    for (const Case& one : std::vector<Case>{{0},
                                             {1, 0, 0},
                                             {2, -2},
                                             {3, -2},
                                             {4, -2},
                                             {5},
                                             {6, {}, -2},
                                             {7, 254, 254},
                                             {8, 65534, 65534},
                                             {9, {}, 0xFFFFFFFE},
                                             {10}}) {
        CSVBytesData row;
        row.Init(Bytes{one.tag} + I32(-2) + I32(-1), nullptr, "t");
        const auto attempt = [&](auto read) -> std::optional<decltype((row.*read)())> {
            // Goes back to the start of the row, so that both reads meet the same tag.
            row.BeginLoad();
            try {
                return (row.*read)();
            } catch (const TableError& error) {
                EXPECT_STREQ(error.what(), "数据读取出错了");
                return std::nullopt;
            }
        };
        EXPECT_EQ(attempt(&CSVBytesData::ReadIntValue), one.asInt) << int(one.tag);
        EXPECT_EQ(attempt(&CSVBytesData::ReadULongValue), one.asULong) << int(one.tag);
    }
}

TEST(TableRow, FindsColumnsByIndexBehindValuesOfVaryingWidth) {
    TableFiles files;
    // A list of INT, a list of STRING, a NULL, a SHORT, a ULONG, a translated STRING.
    files["raw"] = I32(1) + I32(6) + Bytes{1, 1, 0, 3, 1, 1, 0, 6, 1, 0, 0, 0, 1, 0, 0, 2, 1, 0, 0, 7, 1, 0, 2, 6} +
                   Row(9, I32(3) + Bytes{1, 2, 0xFF, 8, 0, 1} + I32(2) + I32(0) + I32(1) +
                              Bytes{'x', 0xFE, 0xFF, 7, 5} + I32(4) + Engine::ToBytes("a\\nb"));
    CSVHelper::textFilter = [](const std::string& text, const std::string& table) { return table + ":" + text; };

    const auto row = CSVManager::Instance().GetBytesData("raw", 9);
    // The last column is read first, so a lookup by index must step over the earlier columns
    // itself and not depend on previous reads.
    EXPECT_EQ(row->ReadString(5), "raw:a\nb");
    EXPECT_EQ(row->ReadShort(3), -2);
    EXPECT_THAT(row->ReadListInt(0), ElementsAre(0, -1, 256));
    EXPECT_THAT(row->ReadListStr(1), ElementsAre("", "x"));
    EXPECT_EQ(row->ReadULong(4), 5);
    EXPECT_THROW(row->ReadInt(6), std::out_of_range);
}

TEST(TableFile, KeepsTheRowsBeforeAnyDamageAndIsNotReadAgain) {
    ExpectErrors({"level表 二进制数据解析出错", "TableError"});
    const Bytes first = Row(1, {7, 1, 7, 50});
    // The third case claims far more rows than the file holds, so the count cannot be trusted as a
    // size to reserve. In the last case the repeated key stops the reading, and the intact row 3
    // behind it is lost too.
    const std::pair<Bytes, std::size_t> cases[]{
        {{}, 0},
        {I32(1) + I32(0x7FFFFFFF), 0},
        {LevelHead(0x7FFFFFFF) + first, 1},
        {LevelHead(2) + first + I32(2), 1},
        {LevelHead(2) + first + I32(2) + I32(0) + I32(-5), 1},
        {LevelHead(3) + first + first + Row(3, {7, 3, 1}), 1},
    };
    TableFiles files;
    for (const auto& [file, rowsLeft] : cases) {
        ClearLog();
        files["level"] = file;
        files.reads = 0;
        EXPECT_EQ(CSVLevel::GetAllDic(true).size(), rowsLeft);
        // The second call must return the kept rows without another read or another error.
        EXPECT_EQ(CSVLevel::GetAllDic(true).size(), rowsLeft);
        EXPECT_THAT(Errors(), ElementsAre(HasSubstr("level表 二进制数据解析出错 "), testing::_));
        EXPECT_EQ(files.reads, 1);
        // Without this the next case would still see the rows of this one.
        CSVManager::Instance().UnLoadData("level");
    }
}

TEST(TableFile, ThatIsMissingThrowsAndIsTriedAgain) {
    ExpectErrors({"没有实现加载委托"});
    // No loader is set until TableFiles is constructed. With a loader but no file the lookup
    // throws as well, and neither failure is remembered, so the table loads as soon as the file
    // appears.
    EXPECT_THROW(CSVLevel::GetLevel(1), std::invalid_argument);
    EXPECT_TRUE(Logged("没有实现加载委托！请先设置loadBytes！"));
    TableFiles files;
    EXPECT_THROW(CSVLevel::GetLevel(1), std::invalid_argument);
    files["level"] = LevelHead(1) + Row(1, {7, 1, 7, 50});
    EXPECT_EQ(CSVLevel::GetLevel(1)->levelUpNeedExp, 50);
}

TEST(TableClass, DecodesADamagedRowOnceAndThenOnlyMissesIt) {
    ExpectErrors({"taskshow表 解析出错", "taskshow 表 key"});
    TableFiles files;
    // A wrong tag, a huge list, a negative one, and a last row that claims more than the file has.
    files["taskshow"] = I32(4) + I32(0) + Row(1, {9}) + Row(2, Bytes{1} + I32(0x7FFFFFFF)) +
                        Row(3, Bytes{1} + I32(-1)) + I32(4) + I32(0) + I32(0x7FFFFFFF) + Bytes{4, 0};
    for (int id = 1; id <= 4; ++id) {
        ClearLog();
        EXPECT_FALSE(CSVTaskshow::GetTaskshow(id));
        EXPECT_FALSE(CSVTaskshow::GetTaskshow(id));
        const std::string miss = Engine::Format("taskshow 表 key {0} 出错了", id);
        // Two lookups give one decoding error but two misses, so the failed decoding is
        // remembered.
        EXPECT_THAT(Errors(), ElementsAre(HasSubstr("taskshow表 解析出错 "), miss, miss));
    }
    // Rows that could not be decoded still count as entries.
    EXPECT_EQ(CSVTaskshow::GetAllDic(true).size(), 4);
}

TEST(TableClass, LooksUpByItsKeyColumns) {
    ExpectErrors({"taskbox 表 key1 3 key2 3"});
    TableFiles files;
    // The keys 3,2 and 2,3 use the same numbers in opposite order and must stay apart. The empty
    // reward cell becomes an empty list.
    files.Set("taskbox", "id,num,reward\n3,2,-70000;0;-200;40000\n2,3,\n");
    files.Set("taskdescription", "id,day,name\n1,7,七\n");
    EXPECT_THAT(CSVTaskbox::GetTaskbox(3, 2)->reward, ElementsAre(-70000, 0, -200, 40000));
    EXPECT_EQ(CSVTaskbox::GetTaskbox(3, 2)->ReadListInt(int(ECSVTaskbox::reward)),
              CSVTaskbox::GetTaskbox(3, 2)->reward);
    EXPECT_THAT(CSVTaskbox::GetTaskbox(2, 3)->reward, ElementsAre());
    // This table is keyed by day, its second column, so 7 finds the row whose id is 1.
    EXPECT_EQ(CSVTaskdescription::GetTaskdescription(7)->name(), "七");
    EXPECT_FALSE(CSVTaskbox::GetTaskbox(3, 3));
    EXPECT_THAT(Errors(), ElementsAre("taskbox 表 key1 3 key2 3 出错了"));
}

TEST(TableClass, GivesAllRowsInFileOrderUnlessLookupsHaveCompletedTheCache) {
    TableFiles files;
    files.Set("level", "level,levelUpNeedExp\n5,1\n1,2\n3,3\n");
    // Puts row 3 into the cache first. The cache is still incomplete, so asking for all rows must
    // restore the file order 5, 1, 3.
    CSVLevel::GetLevel(3);
    const auto copy = CSVLevel::GetAllDic(false);
    const auto cache = CSVLevel::GetAllDic(true);
    EXPECT_THAT(KeysOf(cache), ElementsAre(5, 1, 3));
    // The two dictionaries are separate objects, yet they share the same row objects.
    EXPECT_FALSE(copy == cache);
    EXPECT_EQ(copy->at(1), cache->at(1));

    CSVLevel::UnLoad(true);
    // These lookups cover the whole table, so the finished cache is returned as it stands, in the
    // order of the lookups.
    for (const int level : {3, 5, 1}) CSVLevel::GetLevel(level);
    EXPECT_THAT(KeysOf(CSVLevel::GetAllDic(true)), ElementsAre(3, 5, 1));
}

TEST(TableClass, SeesNewContentAfterUnloadingWhileHeldRowsStay) {
    TableFiles files;
    files.Set("level", "level,levelUpNeedExp\n1,10\n");
    const auto held = CSVLevel::GetAllDic(true);
    files.Set("level", "level,levelUpNeedExp\n1,20\n");
    // Replacing the file changes nothing while the table is loaded.
    EXPECT_EQ(CSVLevel::GetLevel(1)->levelUpNeedExp, 10);

    CSVManager::Instance().UnLoadALlTable();
    EXPECT_EQ(CSVLevel::GetLevel(1)->levelUpNeedExp, 20);
    // The held dictionary keeps its rows alive after the unloading, with their old values.
    EXPECT_EQ(held->at(1)->levelUpNeedExp, 10);
}

TEST(TableSource, ReadsQuotesCommentsAndBothLineEnds) {
    TableFiles files;
    // The open quote in the comment line must not swallow the lines below it. Inside quotes, a
    // comma and a line break belong to the value and a doubled quote stands for one. The last row
    // has no line end and an empty cell.
    files.Set("holiday", "# note, \"unquoted\r\nId,holidaydate\r\n\r\n1,\"a,\"\"b\"\"\nc\"\r\n2,");
    EXPECT_EQ(CSVHoliday::GetHoliday(1)->holidaydate, "a,\"b\"\nc");
    EXPECT_EQ(CSVHoliday::GetHoliday(2)->holidaydate, "");
}

TEST(TableSource, NamesTheLineAndColumnOfEachMistake) {
    const std::pair<std::string, std::string> cases[]{
        {"id,num,prize\n", "line 1, column 3: expected the heading reward"},
        {"#\nid,num,reward\n1,x,\n", "line 3, column 2: num"},
        {"id,num,reward\n1,3000000000,\n", "line 2, column 2: num"},
        {"id,num,reward\n1,1,\"\n1\"\n1,2,4;;5\n", "line 4, column 3: reward"},
        {"id,num,reward\n1,2\n", "line 2, column 3: reward is missing"},
        {"id,num,reward\n1,2,3,4\n", "line 2, column 4"},
        {"id,num,reward\n1,2,3\n1,2,4\n", "line 3, column 1: an earlier row has the same key"},
        {"id,num,reward\n1,2,\"3\n", "line 2, column 3: the quote is never closed"},
    };
    for (const auto& [csv, complaint] : cases) {
        EXPECT_THAT([&csv = csv] { Content::CompileTable("taskbox", csv); },
                    testing::ThrowsMessage<Engine::ContentError>(HasSubstr(complaint)));
    }
}
