/*
 * Checks what the platform layer keeps on disk and what it lets through to the system. The
 * preferences are tested through their file: what a killed process leaves behind, and what happens
 * to files that are damaged, too large, replaced during a read or impossible to write. An earlier
 * run of the game is played by a child process, so its values can come back only from disk. The
 * device and native call tests put their own functions in place of the real ones and look at what
 * reaches them.
 */
#include "platform/Device.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/Application.h"
#include "engine/base/Stream.h"
#include "platform/Deployment.h"
#include "platform/Preferences.h"
#include "platform/native/NativeCalls.h"
#include "platform/native/NativeClasses.h"
#include "support/Harness.h"

using namespace Platform;
using namespace testing;

namespace {

Engine::Path DataFile(const char* name) { return Engine::Application::persistentDataDir / name; }

// Runs in a child process that ends without any clean-up, as a killed game does.
void InAnEarlierRun(void (*run)()) { EXPECT_EXIT((run(), std::_Exit(0)), ExitedWithCode(0), ""); }

TEST(Preferences, OutliveAKilledProcessAndKeepTheirTypes) {
    // Nothing calls Save here, and the child ends without destructors or exit handlers, so the
    // setters themselves must have brought the values to disk.
    InAnEarlierRun([] {
        Preferences::SetString("openId", "农夫\n7");
        Preferences::SetInt("level", -3);
        Preferences::SetInt("volume", 1);
        Preferences::SetFloat("volume", 1);
        Preferences::SetInt("gone", 1);
        Preferences::DeleteKey("gone");
    });
    EXPECT_EQ(Preferences::GetString("openId"), "农夫\n7");
    EXPECT_EQ(Preferences::GetInt("level"), -3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 1);
    // The later SetFloat replaced the integer under the same key. Asking for another type than the
    // stored one gives the caller's default, as with "level" read as a string below.
    EXPECT_EQ(Preferences::GetInt("volume", 9), 9);
    EXPECT_EQ(Preferences::GetString("level", "-1"), "-1");
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

std::string NestedIn(std::string_view key, int depth) {
    // A depth of 2 under "a" gives {"a":[[]]}. The doubled braces are format's way to write one.
    return fmt::format(R"({{"{}":{}{}}})", key, std::string(depth, '['), std::string(depth, ']'));
}

// A long list cut off at its end, so that parsing it takes a while before it fails.
std::string SlowToFindDamaged(std::string_view key) {
    std::string text = fmt::format(R"({{"{}":[0)", key);
    for (int i = 0; i < 50'000; ++i) text += ",0";
    return text;
}

// Within the bound, but written again as the writer puts numbers, three times as long.
std::string ThousandMillions(int count) {
    // 65,000 numbers make 9 + 64,999 * 4 + 2 = 260,007 bytes, just under 256 KiB.
    std::string text = R"({"x":[1e9)";
    for (int i = 1; i < count; ++i) text += ",1e9";
    return text + "]}";
}

// Cut short, nested too deeply, beyond the bound, or so large when written again that the keys that the game sets
// would not fit beside them.
class DamagedPreferences : public TestWithParam<std::string> {};
// The last file has 262,124 digits and 14 other characters, together 262,138 bytes, 6 short of 256
// KiB. It can be read, but "level":1 and a comma need 10 more.
INSTANTIATE_TEST_SUITE_P(Files, DamagedPreferences,
                         Values(R"({"openId": "4)", NestedIn("openId", 200'000),
                                R"({"openId": ")" + std::string(300 << 10, '4') + R"("})", ThousandMillions(65'000),
                                R"({"openId": ")" + std::string((256 << 10) - 20, '4') + R"("})"));

TEST_P(DamagedPreferences, AreSetAsideForFreshOnes) {
    Testing::ExpectErrors({"and was set aside"});
    Engine::WriteFileAtomically(DataFile("preferences.json"), GetParam());
    // The first use reads the file, so setting a key is enough to have it moved aside. The new
    // file then holds this key alone.
    Preferences::SetInt("level", 1);
    EXPECT_THAT(Testing::Errors(), SizeIs(1));
    // The damaged file is kept byte for byte, so its content is not lost.
    EXPECT_EQ(Engine::ReadTextFile(DataFile("preferences.json.damaged")), GetParam());
    EXPECT_EQ(Engine::ReadTextFile(DataFile("preferences.json")), R"({"level":1})");
}

// The next start would set aside a file beyond the bound, so the one that it can read stays.
TEST(Preferences, KeepTheLastFileThatTheNextStartCanRead) {
    Testing::ExpectErrors({"would be too large"});
    Preferences::SetInt("level", 2);
    Preferences::SetString("note", std::string(300 << 10, 'x'));
    // The value counts for this run even though it cannot be saved.
    EXPECT_EQ(Preferences::GetString("note").size(), 300u << 10);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(Engine::ReadTextFile(DataFile("preferences.json")), R"({"level":2})");

    Preferences::DeleteKey("note");
    // Once the large value is gone, the rest fits again and saving recovers.
    EXPECT_TRUE(Preferences::Save());
}

TEST(Deployment, ASettingNestedBeyondTheParsersDepthLeavesTheDefaults) {
    Testing::ExpectErrors({"is not a JSON object"});
    Engine::Application::packageDir = Testing::ScratchDir();
    // Deep enough that a parser descending without a limit could use up the stack; it has to end
    // as an ordinary error.
    Engine::WriteFileAtomically(Testing::ScratchDir() / "deployment.json", NestedIn("patchPublicKey", 200'000));
    EXPECT_EQ(Deployment::Text("patchPublicKey"), "");
    EXPECT_THAT(Testing::Errors(), ElementsAre(HasSubstr("is not a JSON object")));
}

// Another program puts good preferences in place while damaged ones are still being parsed: the good file stays.
TEST(Preferences, AGoodFileWrittenWhileDamagedOnesAreReadIsNotSetAside) {
    Testing::ExpectErrors({"cannot be read"});
    const Engine::Path path = DataFile("preferences.json");
    Engine::WriteFileAtomically(path, SlowToFindDamaged("openId"));
    const std::string good = R"({"openId": "4711"})";
    Engine::WriteFileAtomically(DataFile("good"), good);

    // Swaps the good file in once the damaged one has been read but before parsing has failed.
    // Setting aside by path alone would now move the good file away, so what lies there has to be
    // compared with what was read.
    Testing::ReplaceOnceRead(path, DataFile("good"), [] { Preferences::HasKey("openId"); });
    EXPECT_EQ(Engine::ReadTextFile(path), good);
    EXPECT_FALSE(std::filesystem::exists(DataFile("preferences.json.damaged")));
}

TEST(Preferences, KeepAValueWhoseWriteFailedForTheNextOne) {
    Testing::ExpectErrors({"cannot write"});
    {
        // Writes fail only while this object lives, hence the inner block.
        const Testing::FullDisk full;
        Preferences::SetInt("level", 2);
        EXPECT_EQ(Preferences::GetInt("level"), 2);
        EXPECT_FALSE(Preferences::Save());
    }
    // No value was set in between, so the failed write must have left the change marked as
    // unsaved.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_THAT(Engine::ReadTextFile(DataFile("preferences.json")), Optional(HasSubstr("level")));
}

TEST(Device, KeepsItsIdBetweenRuns) {
    // The child stores the id it saw, and the parent must come to the same one. An id made anew in
    // each run would differ.
    InAnEarlierRun([] { Engine::WriteFileAtomically(DataFile("seen"), Device::UniqueId()); });
    EXPECT_THAT(Device::UniqueId(), MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(Engine::ReadTextFile(DataFile("seen")), Device::UniqueId());
}

TEST(Device, OpensOnlyWebAddresses) {
    Testing::ExpectErrors({"refused to open an address"});
    std::vector<std::string> opened;
    // Records the address in place of opening it and reports success, so a false from OpenUrl is
    // its own refusal.
    Device::browser = [&](const std::string& url) { return opened.push_back(url), true; };
    // The scheme must be exactly http or https: "httpx" is not enough, and neither a line break,
    // an option nor a bare path gets through.
    for (const char* url : {"file:///etc/passwd", "--help", "", "httpx://a", "http://a/\nb", "/bin/sh"}) {
        EXPECT_FALSE(Device::OpenUrl(url)) << url;
    }
    EXPECT_TRUE(Device::OpenUrl("HTTPS://example.test/a?b=1&c=$(d)"));
    // The scheme's case does not matter, and the address arrives unchanged, shell characters
    // included.
    EXPECT_THAT(opened, ElementsAre("HTTPS://example.test/a?b=1&c=$(d)"));
}

TEST(Device, TellsTheLanguageFromTheLocale) {
    using enum SystemLanguage;
    // The region decides between the Chinese scripts, and "zh" alone stays plain Chinese. What
    // follows a dot or an @ is ignored.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", ChineseSimplified}, {"zh_HK", ChineseTraditional}, {"zh", Chinese}, {"en_GB@euro", English},
        {"ja_JP.eucJP", Japanese},          {"C.UTF-8", Unknown},          {"", Unknown}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(Device::LanguageOfLocale(locale), language) << locale;
}

TEST(NativeCalls, ReachTheLatestDefinitionAndStayInsideThePackage) {
    using NativeClasses::StorageTool;
    const auto load = [](const std::string& name) {
        return NativeCalls::CallNullable<Engine::Bytes>(StorageTool, "LoadFromAssets", {name});
    };
    EXPECT_TRUE(load("deployment.json"));
    // A name that climbs out of the package yields nothing, not an exception.
    EXPECT_FALSE(load("../package/deployment.json"));

    // A second definition under the same class and method replaces the first, which is how a test
    // can stand in for the platform.
    NativeCalls::Define(StorageTool, "LoadFromAssets", [](auto&) { return Engine::Bytes{7}; });
    EXPECT_EQ(load("deployment.json"), Engine::Bytes{7});
    EXPECT_THROW(NativeCalls::Call(StorageTool, "Missing"), Engine::NotSupported);
}

}  // namespace
