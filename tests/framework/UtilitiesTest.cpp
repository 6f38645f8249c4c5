/*
 * Exercises small independent helpers: the app's version record, text and JSON functions, file
 * copying, a cache of path lookups, an object pool and a stack. File tests work in a scratch
 * folder and look at raw content where a byte-order mark or encryption matters. Tests that provoke
 * errors announce the expected messages to the harness before the call and then look at the log.
 */
#include <gmock/gmock.h>

#include "framework/app/AppInfo.h"
#include "framework/collections/HashStack.h"
#include "framework/collections/ObjectPool.h"
#include "framework/crypto/EncryptTool.h"
#include "framework/util/DataUtil.h"
#include "framework/util/FilePath.h"
#include "framework/util/FileUtil.h"
#include "framework/util/JsonUtil.h"
#include "framework/util/StringUtil.h"
#include "framework/util/Utils.h"
#include "platform/Deployment.h"
#include "support/Harness.h"

using namespace Corvane;
using namespace testing;
using Testing::ScratchDir;

namespace {

// Reads the file past the helpers under test, so that a byte-order mark stays in the text and can
// be checked.
std::string RawText(const Engine::Path& path) { return std::string(Engine::AsText(Engine::ReadFile(path).value())); }

TEST(AppInfo, WritesTheRecordThatItReads) {
    // The second number does not fit in 32 bits, so it also shows that the resource version keeps
    // its full width on the way out and back.
    AppInfo::SaveAll(105, 5'000'000'000);
    EXPECT_EQ(RawText(AppInfo::filePath()),
              "\xEF\xBB\xBF"
              R"({"app_version":"105","res_version":"5000000000"})");
    // Cleared in memory, so that the value after Init() can only come from the file.
    AppInfo::resVersion = 0;
    AppInfo::Init();
    EXPECT_EQ(AppInfo::resVersion, 5'000'000'000);
    AppInfo::DelRecord();
    EXPECT_FALSE(AppInfo::IsRecord());
}

TEST(AppInfo, ReadsWhatIsDamagedAsZero) {
    Testing::ExpectErrors({"record.txt is damaged"});
    struct Case {
        const char* text;
        int app;
        std::size_t errors;
    };
    // An empty file or an unreadable value gives zero in silence, and a plain number is taken as
    // well as a quoted one. Cut-off JSON, or a root that is no object, is logged.
    for (const auto& [text, app, errors] : {Case{"", 0, 0},
                                            {R"({"app_version":"x"})", 0, 0},
                                            {R"({"app_version":7,"res_version":null})", 7, 0},
                                            {R"({"app_version":"1)", 0, 1},
                                            {"[1]", 0, 1}}) {
        // Starts both versions at 1, so that a zero afterwards is Init()'s doing. The log is
        // cleared before Init() to count this case's errors alone.
        AppInfo::SaveAll(1, 1);
        Engine::WriteFileAtomically(AppInfo::filePath(), text);
        Testing::ClearLog();
        AppInfo::Init();
        EXPECT_EQ(AppInfo::appVersion, app) << text;
        EXPECT_EQ(AppInfo::resVersion, 0) << text;
        EXPECT_THAT(Testing::Errors(), SizeIs(errors)) << text;
    }
}

TEST(Utils, WeighsVersionPartsFromTheRight) {
    // Each part weighs ten times the one to its right: 2.0.10 gives 2 * 100 + 0 * 10 + 10 = 210.
    // Parts above 9 run into their neighbour, so 2.1.0 would weigh the same.
    for (const auto& [text, number] : {std::pair{"1.2.3", 123}, {"2.0.10", 210}, {"1.2.3.4", 1234}, {"7", 7}}) {
        Platform::Deployment::SetText("version", text);
        EXPECT_EQ(Utils::GetVersionInt(), number);
    }
    Platform::Deployment::SetText("version", "1.0b");
    EXPECT_THROW(Utils::GetVersionInt(), Engine::FormatError);
    // The last two digits become parts of their own, and what is left of them stays together as
    // 12.
    EXPECT_EQ(Utils::GetVersionStr(1205), "12.0.5");
}

TEST(TextUtilities, SplitNamesAndVectors) {
    EXPECT_EQ(StringUtil::GetPrefix("a.b/c.png"), "a.b/c");
    EXPECT_EQ(StringUtil::GetSuffix("a.b/c.png"), ".png");
    // A leading dot does not start a suffix, and a text without any dot comes back whole.
    EXPECT_EQ(StringUtil::GetPrefix(".hidden"), ".hidden");
    EXPECT_EQ(StringUtil::GetSuffix("file"), "file");
    EXPECT_EQ(StringUtil::GetFileID("icon_15"), 15);
    EXPECT_THROW(StringUtil::GetFileID("_15"), Engine::FormatError);

    // Too few parts give the zero vector, while an unreadable part costs just its own component. A
    // fourth part costs the third its value.
    EXPECT_EQ(DataUtil::StrToVector3("1,2"), Engine::Vec3(0));
    EXPECT_EQ(DataUtil::StrToVector3("1,a, 3"), Engine::Vec3(1, 0, 3));
    EXPECT_EQ(DataUtil::StrToVector3("1,2,3,4"), Engine::Vec3(1, 2, 0));
}

TEST(JsonUtil, EscapesByUtf16UnitAndKeepsLineEndsInsideTexts) {
    // The last character lies outside the 16-bit range, so it is written as two surrogate units.
    EXPECT_EQ(JsonUtil::UnicodeEscape("a农🌽"), "a\\u519c\\ud83c\\udf3d");
    // The chosen line end goes between the lines of the output. The one inside the text stays an
    // escaped \n, and the keys keep the order given.
    EXPECT_EQ(JsonUtil::ToPrettyJson({{"b", "农\n"}, {"a", 1}}, "\r\n"),
              "{\r\n    \"b\": \"\\u519c\\n\",\r\n    \"a\": 1\r\n}");
}

TEST(FileUtil, MarksTextOnceAndReportsFailures) {
    Testing::ExpectErrors({"WriteAllText Exception", "WriteTxtLine Exception"});
    const auto log = ScratchDir() / "new/log.txt";
    EXPECT_EQ(FileUtil::ReadAllText(log), std::nullopt);
    // The folder "new" does not exist yet and is created on the way. The second line is appended
    // without another mark.
    EXPECT_TRUE(FileUtil::WriteTxtLine(log, "one") && FileUtil::WriteTxtLine(log, "two"));
    EXPECT_EQ(RawText(log), "\xEF\xBB\xBFone\ntwo\n");
    EXPECT_EQ(FileUtil::ReadAllText(log), "one\ntwo\n");

    // A folder stands where the file should go, which is logged and answered with false. In the
    // last check the parent is a file, so the folder cannot be made and an exception gets out.
    EXPECT_FALSE(FileUtil::WriteAllText(log.parent_path(), "x") || FileUtil::WriteTxtLine(log.parent_path(), "x"));
    EXPECT_THAT(Testing::Errors(),
                ElementsAre(StartsWith("WriteAllText Exception "), StartsWith("WriteTxtLine Exception ")));
    EXPECT_THROW(FileUtil::WriteAllText(log / "below-a-file", "x"), std::filesystem::filesystem_error);
}

TEST(FileUtil, CopiesATreeWhoseNamesRepeatTheSourceFolder) {
    // Relative paths put "data" at the start and again inside "metadata". Replacing the source
    // name wherever it occurs would damage that folder's name in the target.
    std::filesystem::current_path(ScratchDir());
    for (const char* file : {"metadata/a", "skip/b", "deep/skip/c", "d.meta", "e.bak", ".svn/f"}) {
        Engine::WriteFileAtomically(Engine::Path("data") / file, "abc");
    }
    // "skip" leaves out the folder at the top but not deep/skip, and ".bak" goes by its ending.
    // The .meta file and .svn stay behind without being listed.
    FileUtil::CopyDirFile("data", "out", "", true, {"skip"}, {".bak"});

    FileUtil::Names copied;
    FileUtil::Recursive("out", copied);
    EXPECT_THAT(copied, UnorderedElementsAre("out/metadata/a", "out/deep/skip/c"));
    EXPECT_FALSE(std::filesystem::exists("out/d.meta") || std::filesystem::exists("out/.svn"));
    EXPECT_EQ(Engine::ReadFile("out/metadata/a"), EncryptTool::Encrypt(Engine::ToBytes("abc")));
}

TEST(FilePath, RemembersEachPathsOwnAnswerUntilCleared) {
    // These two names collide under the usual multiply-by-31 text hash.
    const auto present = ScratchDir() / "Aa", absent = ScratchDir() / "BB";
    Engine::WriteFileAtomically(present, "");
    // Taken alone, both names hash to 2112: 65 * 31 + 97 and 66 * 31 + 66. A cache keyed by such a
    // hash would give BB the answer for Aa.
    EXPECT_TRUE(FilePath::Exists(present));
    EXPECT_FALSE(FilePath::Exists(absent));
    Engine::WriteFileAtomically(absent, "");
    // The file exists by now, but the earlier answer is remembered until Clear().
    EXPECT_FALSE(FilePath::Exists(absent));
    FilePath::Clear();
    EXPECT_TRUE(FilePath::Exists(absent));
}

TEST(ObjectPool, ReusesAnEmptiedListAndNeverLendsOneTwice) {
    Testing::ExpectErrors({"already released to pool"});
    using Pool = ObjectPool::ListPool<int>;
    auto& first = Pool::Get();
    auto& second = Pool::Get();
    first = {1, 2, 3};
    Pool::Release(first);
    Pool::Release(second);
    // Taking the list back twice would let two later callers share it, so the repeat is logged and
    // ignored.
    Pool::Release(first);
    EXPECT_THAT(Testing::Errors(), ElementsAre(HasSubstr("already released")));
    // The list released last is lent first. Once both are out again, a third Get() has to make a
    // new one.
    EXPECT_EQ(&Pool::Get(), &second);
    EXPECT_EQ(&Pool::Get(), &first);
    EXPECT_THAT(first, IsEmpty());
    EXPECT_THAT(&Pool::Get(), AllOf(Ne(&first), Ne(&second)));
}

TEST(HashStack, RunsFromTheTopAndForgetsARepeatedElementAtItsFirstPop) {
    HashStack<int> stack;
    for (const int element : {1, 2, 2}) stack.Push(element);
    std::array<int, 4> copy{};
    // Copying starts at index 1, so the first slot keeps its 0 and the top of the stack comes
    // next. From index 2 three elements would need five slots, and the array has four.
    stack.CopyTo(copy, 1);
    EXPECT_THAT(copy, ElementsAre(0, 2, 2, 1));
    EXPECT_THROW(stack.CopyTo(copy, 2), std::out_of_range);
    EXPECT_EQ(stack.Pop(), 2);
    // Another 2 is still on the stack, but membership is kept per value and went with the first
    // pop.
    EXPECT_FALSE(stack.Contains(2));
    EXPECT_THROW(HashStack<int>().Pop(), std::out_of_range);
}

}  // namespace
