// What reaches the log, and the check that fails a test for an error line it does not expect.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <csignal>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "support/Harness.h"
#include "support/Process.h"

using testing::HasSubstr;
using testing::Not;

namespace {

TEST(EscapeControls, KeepsTextFromOutsideOnOneLineAndShort) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"农场 <color=red>ok</color> \xEF\xBF\xBD", "农场 <color=red>ok</color> \xEF\xBF\xBD"},
        {"a\r\n[info] b\tc", "a\\x0D\\x0A[info] b\\x09c"},
        {std::string("\x1b[2J\0\x7f", 6), "\\x1B[2J\\x00\\x7F"},
        // JSON as it came: its escapes are plain characters.
        {R"({"msg":"{\"openId\":\"o1\"}","url":"http:\/\/cdn\/a","path":"C:\\x0A"})",
         R"({"msg":"{\"openId\":\"o1\"}","url":"http:\/\/cdn\/a","path":"C:\\x0A"})"},
        // Marks that reorder or hide what a line shows: bidirectional controls, the zero-width space, the byte-order
        // mark.
        {"a\u202Ab\u202Ec\u2066d\u2069e\u200Ef\u200Fg\u061Ch\u200Bi\uFEFFj",
         "a\\xE2\\x80\\xAAb\\xE2\\x80\\xAEc\\xE2\\x81\\xA6d\\xE2\\x81\\xA9e\\xE2\\x80\\x8Ef\\xE2\\x80\\x8Fg"
         "\\xD8\\x9Ch\\xE2\\x80\\x8Bi\\xEF\\xBB\\xBFj"},
        {"\xC2\x85 \xE2\x80\xA8 \xE2\x80\xA9",
         "\\xC2\\x85 \\xE2\\x80\\xA8 \\xE2\\x80\\xA9"},             // NEL, line and paragraph separators
        {"\xFF \xE4\xB8 \xC0\x80", "\\xFF \\xE4\\xB8 \\xC0\\x80"},  // malformed sequences
        {std::string(3000, 'x'), std::string(Engine::EscapedTextLimit, 'x') + "… (952 bytes left out)"},
        {std::string(2047, 'x') + "\n", std::string(2047, 'x') + "… (1 bytes left out)"},
        {std::string(2047, 'x') + "中", std::string(2047, 'x') + "… (3 bytes left out)"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(Engine::EscapeControls(text), escaped) << escaped;
        // A text that passes through two escapes, as an exception's does, reads as it did after the first.
        if (escaped.size() <= Engine::EscapedTextLimit) {
            EXPECT_EQ(Engine::EscapeControls(escaped), escaped);
        }
    }
}

TEST(Log, WritesTheProgramsOwnLinesAsTheyAreAndCutsOnlyTheirLength) {
    const std::string own = "<color=red>[当前服务器]</color>\n\n  第二行\twith a tab";
    Engine::WriteLog(Engine::LogType::Info, own);
    Engine::WriteLog(Engine::LogType::Info, "raw \x1b[2J\r and a line\nstays");
    const std::string longLine(Engine::LineLimit - 1, 'y');
    Engine::WriteLog(Engine::LogType::Warning, "short\n" + longLine + "中文\nafter");
    EXPECT_THAT(Testing::LogLines(), testing::ElementsAre(own, "raw \\x1B[2J\\x0D and a line\nstays",
                                                          "short\n" + longLine + "… (6 bytes left out)\nafter"));
}

// After a failure, the lines of the next run of a repeating call wait until it is known whether it failed the same way.
TEST(Log, CutsALineOnceWhenItWasHeldBack) {
    Testing::ExpectErrors({"first", "second"});
    Engine::RepeatedFailure last;
    Engine::GuardRepeating([] { throw std::runtime_error("first"); }, last);
    const std::string tooLong(Engine::LineLimit + 10, 'z');
    Engine::GuardRepeating(
        [&] {
            Engine::WriteLog(Engine::LogType::Warning, tooLong);
            throw std::runtime_error("second");
        },
        last);
    EXPECT_THAT(Testing::LogLines(), testing::Contains(std::string(Engine::LineLimit, 'z') + "… (10 bytes left out)"));
}

// A path far longer than a log line keeps the start of it, and the message what it says after it.
TEST(Log, KeepsTheReasonOfAnErrorAboutAVeryLongPath) {
    Testing::ExpectErrors({"File name too long"});
    Engine::Path path = Testing::ScratchDir();
    for (int i = 0; i < 50; ++i) path /= std::string(99, 'd');
    EXPECT_FALSE(Engine::Guard([&] { Engine::WriteFileAtomically(path, "x"); }));
    ASSERT_EQ(Testing::Errors().size(), 1u);
    EXPECT_THAT(Testing::Errors().front(),
                testing::StartsWith("FileError: cannot write " + Testing::ScratchDir().string() + "/ddd"));
    EXPECT_THAT(Testing::Errors().front(), testing::EndsWith("bytes left out): File name too long"));
}

// The tests below whose names begin with DISABLED_ are run only by ErrorLines.FailATestUnlessItExpectsThem, each in a
// gtest process of its own, so that their failures can be seen without failing the suite.
constexpr char Unexpected[] = "An error line the test does not expect";

// With the argument "wait" it does not end until it is killed.
const Testing::ChildRun childThatLogsAnError("ErrorLines.ChildThatLogsAnError", [](const auto& arguments) {
    Engine::WriteLog(Engine::LogType::Error, "the child failed");
    while (!arguments.empty()) std::this_thread::sleep_for(std::chrono::seconds(1));
    return 0;
});

void RunChildThatLogsAnError() {
    Testing::Process child(childThatLogsAnError.Command());
    EXPECT_EQ(child.Finish(), 0);
}

TEST(ErrorLines, DISABLED_InTheTest) { Engine::WriteLog(Engine::LogType::Error, "the test failed"); }

TEST(ErrorLines, DISABLED_InAChild) { RunChildThatLogsAnError(); }

TEST(ErrorLines, DISABLED_InAChildThatIsKilled) {
    Testing::Process child(childThatLogsAnError.Command({"wait"}));
    ASSERT_TRUE(Testing::Eventually([&] { return child.Output().find("the child failed") != std::string::npos; }));
    EXPECT_EQ(child.Finish(SIGKILL), -1);
}

TEST(ErrorLines, DISABLED_ExpectedInTheTestAndInAChild) {
    Testing::ExpectErrors({"the test failed", "the child failed"});
    Engine::WriteLog(Engine::LogType::Error, "the test failed");
    RunChildThatLogsAnError();
}

TEST(ErrorLines, DISABLED_ExpectedOthers) {
    Testing::ExpectErrors({"something else"});
    RunChildThatLogsAnError();
}

TEST(ErrorLines, FailATestUnlessItExpectsThem) {
    const struct {
        const char* test;
        int status;
        const char* reported;  // The line that the failure names; none when the test passes.
    } cases[] = {
        {"InTheTest", 1, "the test failed"},
        {"InAChild", 1, "engine_tests: the child failed"},
        {"InAChildThatIsKilled", 1, "engine_tests: the child failed"},
        {"ExpectedInTheTestAndInAChild", 0, nullptr},
        {"ExpectedOthers", 1, "engine_tests: the child failed"},
    };
    for (const auto& [test, status, reported] : cases) {
        Testing::Process run({std::filesystem::read_symlink("/proc/self/exe"), "--gtest_also_run_disabled_tests",
                              "--gtest_filter=ErrorLines.DISABLED_" + std::string(test)});
        EXPECT_EQ(run.Finish(), status) << test << ":\n" << run.Output();
        if (reported) {
            EXPECT_THAT(run.Output(), HasSubstr(fmt::format("{}: {}", Unexpected, reported))) << test;
        } else {
            EXPECT_THAT(run.Output(), Not(HasSubstr(Unexpected))) << test;
        }
    }
    // The runs above fail by design; their error lines are theirs, not this test's.
    Testing::ExpectErrors({"the test failed", "the child failed"});
}

}  // namespace
