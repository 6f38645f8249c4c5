// The data folder at the start, through farm-replay and the game itself: of two copies on one folder, the one that came
// first keeps it, and a second one leaves at once without touching it; a lock that is no plain file keeps both out;
// and the copy that holds the folder clears away what killed writes left in it.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <map>

#include "engine/base/Strings.h"
#include "support/Harness.h"
#include "support/Process.h"
#include "support/Replays.h"

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr char AtTheMenu[] = "wait-for UI_Menu\nwait-gone UI_StartLoading\nwait 1\n";

// Every entry below the folder: the bytes of a file, and the kind of anything else.
std::map<std::string, std::string> Contents(const Path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder);
        entries[name] = entry.is_regular_file() && !entry.is_symlink()
                            ? std::string(AsText(ReadFile(entry.path()).value_or(Bytes())))
                            : fmt::format("(kind {})", int(entry.symlink_status().type()));
    }
    return entries;
}

// The names of the entries that are new, gone or changed, rather than all of the bytes.
std::vector<std::string> Changes(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> names;
    for (const auto& [name, content] : before) {
        const auto found = after.find(name);
        if (found == after.end()) {
            names.push_back("gone: " + name);
        } else if (found->second != content) {
            names.push_back("changed: " + name);
        }
    }
    for (const auto& [name, content] : after) {
        if (!before.contains(name)) names.push_back("new: " + name);
    }
    return names;
}

// The words that start each program on the folder.
std::vector<std::vector<std::string>> BothPrograms(const Path& data) {
    return {{Program("farm-replay"), "--data-dir", data, Script("start", AtTheMenu)},
            {Program("farm"), "--data-dir", data, "--window", "300x500"}};
}

TEST(DataFolder, ASecondCopyLeavesItAsTheFirstHasItAndSaysWhy) {
    const Path data = ScratchDir() / "data";
    const Path ready = ScratchDir() / "ready.png";
    Process first({Program("farm-replay"), "--data-dir", data,
                   Script("first", std::string(AtTheMenu) + "screenshot " + ready.string() + "\nwait 600\n")});
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(ready) || !first.Running(); }));
    ASSERT_TRUE(first.Running());
    // Held still, so that any change in the folder from now on is the second copy's.
    first.Signal(SIGSTOP);
    // What a killed write would have left, which only the copy that holds the folder may clear away.
    WriteFileAtomically(data / "preferences.json.1-1.tmp", "{}");
    const auto left = Contents(data);
    ASSERT_TRUE(left.contains("preferences.json"));

    for (const auto& words : BothPrograms(data)) {
        SCOPED_TRACE(words.front());
        Process second(words);
        ASSERT_TRUE(Eventually([&] { return !second.Running(); }));
        EXPECT_NE(second.Finish(), 0);
        EXPECT_THAT(Split(Trim(second.Output()), '\n'),
                    ElementsAre(HasSubstr("the data folder " + data.string() + " is in use")));
        EXPECT_THAT(Changes(left, Contents(data)), IsEmpty());
    }

    // A copy that dies leaves the folder to the next one.
    first.Signal(SIGCONT);
    EXPECT_EQ(first.Finish(SIGKILL), -1);
    EXPECT_EQ(Replay(data, Script("after", AtTheMenu)), 0);
    EXPECT_FALSE(std::filesystem::exists(data / "preferences.json.1-1.tmp"));
}

// A lock that a plain file cannot be taken on, made by a user or a broken disk: neither program waits at it, creates
// anything through it or starts on the folder, and each says why in one line.
TEST(DataFolder, WhoseLockIsNoPlainFileIsRefusedAtOnce) {
    const Path data = ScratchDir() / "data";
    const Path outside = ScratchDir() / "outside";
    const struct {
        const char* kind;
        std::function<void(const Path&)> make;
    } kinds[] = {
        {"pipe", [](const Path& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); }},
        {"link to nowhere", [&](const Path& lock) { std::filesystem::create_symlink(outside, lock); }},
        {"folder", [](const Path& lock) { std::filesystem::create_directory(lock); }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        std::filesystem::create_directories(data);
        make(data / "lock");
        for (const auto& words : BothPrograms(data)) {
            SCOPED_TRACE(words.front());
            Process start(words);
            const bool ended = Eventually([&] { return !start.Running(); });
            if (!ended) start.Finish(SIGKILL);
            ASSERT_TRUE(ended);
            EXPECT_EQ(start.Finish(), 1);
            EXPECT_THAT(
                Split(Trim(start.Output()), '\n'),
                ElementsAre(HasSubstr("cannot lock the data folder " + data.string() + ": its lock is no plain file")));
        }
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside)));
        EXPECT_THAT(Contents(data), ElementsAre(testing::Key("lock")));
        std::filesystem::remove_all(data);
    }
    EXPECT_EQ(Replay(data, Script("after", AtTheMenu)), 0);
}

// The start clears away the temporaries of writes that a killed run began, wherever the game writes them, and nothing
// that only looks like one.
TEST(DataFolder, TheStartRemovesWhatKilledWritesLeftAndNothingElse) {
    const Path data = ScratchDir() / "data";
    ASSERT_EQ(Replay(data, Script("first", AtTheMenu)), 0);
    const std::string left[] = {
        "preferences.json.4242-0.tmp",
        "notifications.json.77-3.tmp",
        "File/Qhf0e3O10m2Gvw26.json.1234567-12.tmp",
        "http_res/localHeadFile.dat.9-0.tmp",
        "http_res/AssetBundles/ui_ui_main.abundle\x01.temp",
        "http_res/data/Table/level.bytes\x01.temp",
    };
    const std::string others[] = {
        "notes.tmp", "preferences.json.tmp", "preferences.json.12-x.tmp", "shot.4242-0.tmp.png",
        ".1-2.tmp",  "File/\x01.temp",       "File/save.json.temp",
    };
    for (const auto& name : left) WriteFileAtomically(data / name, "half");
    for (const auto& name : others) WriteFileAtomically(data / name, "kept");
    // Only a file is the game's own: a link of that name, and what it points to, stay as well.
    WriteFileAtomically(ScratchDir() / "target", "kept");
    std::filesystem::create_symlink(ScratchDir() / "target", data / "link.5-5.tmp");
    std::filesystem::create_directory(data / "folder.6-6.tmp");

    ASSERT_EQ(Replay(data, Script("again", AtTheMenu)), 0);
    const auto after = Contents(data);
    for (const auto& name : left) EXPECT_FALSE(after.contains(name)) << name;
    for (const auto& name : others) EXPECT_EQ(after.count(name) ? after.at(name) : "", "kept") << name;
    EXPECT_TRUE(after.contains("link.5-5.tmp"));
    EXPECT_TRUE(after.contains("folder.6-6.tmp"));
    EXPECT_EQ(ReadTextFile(ScratchDir() / "target"), "kept");
}

}  // namespace
