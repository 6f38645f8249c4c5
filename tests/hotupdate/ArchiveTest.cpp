/*
 * Extracts and writes zip archives in a scratch folder and checks the files, the error texts and
 * the progress counters that remain. Helpers build archives in memory, intact or damaged, and the
 * tests pass them on as bytes or as a saved file. An empty string from an extraction means
 * success. Much of the care goes to failures: a bad name, a bad checksum or a kill part way must
 * not leave a file half written under its final name. The last test goes the other way and packs a
 * folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include <signal.h>

#include "engine/base/Zip.h"
#include "hotupdate/archive/CUUnOneZip.h"
#include "hotupdate/archive/ZipUtil.h"
#include "support/Harness.h"
#include "support/Process.h"

using Corvane::ZipUtil;
using Corvane::HotUpdate::CUUnOneZip;
using Engine::Bytes;
using Engine::Path;

namespace {

// Adds the entries in the order given, which matters where one entry's name could clash with the
// temporary file of another.
Bytes Archive(const std::vector<std::pair<std::string, std::string>>& entries) {
    Engine::ZipWriter writer;
    for (const auto& [name, content] : entries) writer.Add(name, Engine::AsBytes(content));
    return writer.Finish();
}

// Archives saved without a name share one file, so a later call replaces the earlier archive.
Path Saved(const Bytes& archive, const char* name = "Data.zip") {
    const Path file = Testing::ScratchDir() / name;
    Engine::WriteFileAtomically(file, archive);
    return file;
}

// The placeholder tells a missing file from an empty one.
std::string Get(const Path& file) { return Engine::ReadTextFile(file).value_or("<missing>"); }

// An archive whose second entry's compressed bytes are damaged, so that its checksum fails.
Bytes DamagedSecondEntry() {
    const std::string noise = [] {
        std::string text;
        for (int i = 0; i < 20'000; ++i) text += std::to_string(i * 7919 % 10007);
        return text;
    }();
    Bytes archive = Archive({{"first.txt", "fine"}, {"second.txt", noise}});
    // The first entry is four bytes long, so the middle of the archive falls within the data of
    // the second. An exclusive or with a value other than 0 is sure to change the byte.
    archive[archive.size() / 2] ^= 0x55;
    return archive;
}

TEST(ZipExtraction, PutsEveryEntryBelowTheFolder) {
    const Path out = Testing::ScratchDir() / "out";
    EXPECT_EQ(ZipUtil::allSize, 0);
    // The leading slash of one name is dropped, so that it lands below the folder, and a name
    // ending in a slash becomes an empty folder.
    const std::string error = ZipUtil::UnZipFile(
        Saved(Archive({{"a/b/c.txt", "abc"}, {"/x/y.txt", "xy"}, {"folder/", ""}, {"表.txt", "表"}})), out);
    EXPECT_EQ(error, "");
    EXPECT_EQ(Get(out / "a" / "b" / "c.txt"), "abc");
    EXPECT_EQ(Get(out / "x" / "y.txt"), "xy");
    EXPECT_EQ(Get(out / "表.txt"), "表");
    EXPECT_TRUE(std::filesystem::is_directory(out / "folder"));
    // The counters are static and shared by all extractions, so they must be back at 0 when one
    // ends.
    EXPECT_EQ(ZipUtil::allSize, 0);
    EXPECT_EQ(ZipUtil::curSize, 0);

    // Without a folder, one beside the archive and named after it.
    EXPECT_EQ(ZipUtil::UnZipFile(Saved(Archive({{"z.txt", "z"}}), "Beside.zip"), ""), "");
    EXPECT_EQ(Get(Testing::ScratchDir() / "Beside" / "z.txt"), "z");
}

TEST(ZipExtraction, RefusesHostileNamesBeforeWritingAnything) {
    Testing::ExpectErrors({"An entry leaves the folder"});
    // Some names climb out of the folder, directly or after a detour; "a/.." names the folder
    // itself; the last two hold control characters.
    for (const char* name : {"../evil.txt", "a/../../evil.txt", "/../evil.txt", "a/..", "bell\a.txt", "x\n/y.txt"}) {
        const Path out = Testing::ScratchDir() / "out";
        // The harmless entry comes first. If names were checked one at a time during extraction,
        // ok.txt would already be there when the bad one is found.
        const std::string error = ZipUtil::UnZipFileByBytes(Archive({{"ok.txt", "ok"}, {name, "evil"}}), out);
        EXPECT_NE(error, "") << name;
        EXPECT_TRUE(Engine::ListFiles(out).empty()) << name;
        EXPECT_FALSE(std::filesystem::exists(Testing::ScratchDir() / "evil.txt")) << name;
        std::filesystem::remove_all(out);
    }
}

// The file that an entry is written to before it takes its name must not be another entry's file or folder.
TEST(ZipExtraction, KeepsEntriesWhoseNamesLookLikeTemporaryFiles) {
    const std::vector<std::vector<std::pair<std::string, std::string>>> archives = {
        {{"x.temp", "second"}, {"x", "first"}},
        {{"x", "first"}, {"x.temp", "second"}},
        {{"x.tmp", "second"}, {"x", "first"}},
        {{"x.temp/y", "inner"}, {"x", "first"}},
    };
    for (const auto& entries : archives) {
        const Path out = Testing::ScratchDir() / "out";
        std::filesystem::remove_all(out);
        const std::string error = ZipUtil::UnZipFileByBytes(Archive(entries), out);
        EXPECT_EQ(error, "") << entries[0].first;
        std::vector<std::string> names;
        for (const auto& [name, content] : entries) {
            EXPECT_EQ(Get(out / name), content) << name << " after " << entries[0].first;
            names.push_back(name);
        }
        std::ranges::sort(names);
        // The exact list also catches a temporary file left behind. The names are sorted because
        // the archives give them in varying order.
        EXPECT_EQ(Engine::ListFiles(out), names) << entries[0].first;
    }
}

TEST(ZipExtraction, ADamagedEntryFailsAndLeavesTheOldFileWithNothingHalfWritten) {
    Testing::ExpectErrors({"wrong checksum in second.txt", "not a zip archive"});
    const Path out = Testing::ScratchDir() / "out";
    const Path archive = Saved(DamagedSecondEntry());
    const std::pair<const char*, std::function<std::string()>> extractions[] = {
        {"from a file", [&] { return ZipUtil::UnZipFile(archive, out); }},
        {"from bytes", [&] { return ZipUtil::UnZipFileByBytes(DamagedSecondEntry(), out); }},
    };
    for (const auto& [how, extract] : extractions) {
        std::filesystem::remove_all(out);
        // An older version is in place, so the failure has something to spoil.
        Engine::WriteFileAtomically(out / "second.txt", "old");
        EXPECT_NE(extract(), "") << how;
        // Entries before the damaged one stay extracted; a failure does not undo them.
        EXPECT_EQ(Get(out / "first.txt"), "fine") << how;
        EXPECT_TRUE(Get(out / "second.txt") == "old") << how;  // Not 20 KB of digits when it fails.
        EXPECT_EQ(Engine::ListFiles(out), (std::vector<std::string>{"first.txt", "second.txt"})) << how;
    }

    Bytes cut = Archive({{"a.txt", std::string(5000, 'a')}});
    // A zip ends with the record that locates its directory, 22 bytes long without a comment.
    // Cutting 40 bytes removes it, so the rest is no longer recognised as an archive.
    cut.resize(cut.size() - 40);
    EXPECT_NE(ZipUtil::UnZipFileByBytes(cut, out), "");
    EXPECT_EQ(ZipUtil::UnZipFileByBytes(std::nullopt, out), "bytes为空");
    // The counter must return to 0 after failures too, or the next extraction would start from a
    // wrong total.
    EXPECT_EQ(ZipUtil::allSize, 0);
}

// Two entries of noise, each large enough that a kill lands while it is being written.
Bytes LargeArchive() {
    std::string noise(24 << 20, '\0');
    std::uint32_t state = 7;
    // The unsigned state wraps around at 32 bits. The top byte is taken because the low bits of
    // such a generator repeat after short periods. Noise hardly compresses, so the archive stays
    // about as large as its content.
    for (char& byte : noise) byte = static_cast<char>((state = state * 1664525 + 1013904223) >> 24);
    // Leaving out the first byte shifts the second table by one, so the two differ at nearly every
    // position.
    return Archive({{"Table/a.bytes", noise}, {"Table/b.bytes", noise.substr(1)}});
}

// The extraction runs in a process of its own, so that the kill does not take the test with it.
const Testing::ChildRun extractionToBeKilled("ZipExtraction.ExtractionToBeKilled", [](const auto&) {
    return ZipUtil::UnZipFile(Testing::ScratchDir() / "Data.zip", Testing::ScratchDir() / "out").empty() ? 0 : 1;
});

TEST(ZipExtraction, KilledPartWayItLeavesNoFileHalfWritten) {
    const Bytes archive = LargeArchive();
    Saved(archive);
    const Path out = Testing::ScratchDir() / "out";
    const auto writing = [&] {
        std::error_code missing;
        // The folder may not exist yet. With an error code the iterator then starts at its end
        // instead of throwing, and the answer is simply no.
        for (const auto& file : std::filesystem::recursive_directory_iterator(out, missing)) {
            if (file.is_regular_file() && file.file_size() > 0) return true;
        }
        return false;
    };
    Testing::Process child(extractionToBeKilled.Command());
    while (!writing() && child.Running()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    // SIGKILL cannot be caught, so the child gets no chance to tidy up.
    child.Finish(SIGKILL);

    // The game reads the extracted tables before it extracts them again, so a table must be whole or absent.
    Engine::ZipReader reader(archive);
    for (const auto& entry : reader.Entries()) {
        // An absent table is skipped, since that is a permitted outcome. One that exists must
        // match the archive byte for byte.
        if (const auto written = Engine::ReadFile(out / entry.name)) {
            EXPECT_TRUE(*written == reader.Read(entry)) << entry.name << " is cut short";
        }
    }
}

TEST(ZipExtraction, AJobReportsEveryOutcomeThroughItsCallback) {
    Testing::ExpectErrors(
        {"压缩文件不能为空", "压缩文件不存在", "解压出错", "not a zip archive", "wrong checksum in second.txt"});
    const Path out = Testing::ScratchDir() / "out";
    const struct {
        Path archive;
        std::string result;  // Its start.
    } cases[] = {
        {Saved(Archive({{"a.txt", "a"}})), ""},
        {"", "(ZipFilePath is Null)"},
        {Testing::ScratchDir() / "none.zip", "(Not find the file:" + (Testing::ScratchDir() / "none.zip").string()},
        {Testing::ScratchDir(), "("},  // It exists but cannot be opened as an archive.
        {Saved(DamagedSecondEntry(), "damaged.zip"), "("},
    };
    for (const auto& [archive, result] : cases) {
        CUUnOneZip job(archive, out, 0);
        int calls = 0;
        job.BeginUnOneZip([&](CUUnOneZip& finished) {
            ++calls;
            EXPECT_EQ(&finished, &job);
        });
        // Checked straight after the call, so the callback must have run before BeginUnOneZip
        // returned, and just once, on failure as on success.
        EXPECT_EQ(calls, 1) << archive;
        // Every string starts with an empty one, so for the good archive it is the state below
        // that proves success.
        EXPECT_TRUE(job.GetError().starts_with(result)) << archive << ": " << job.GetError();
        EXPECT_EQ(job.state, result.empty() ? CUUnOneZip::State::Success : CUUnOneZip::State::Error) << archive;
    }
    EXPECT_TRUE(Testing::Logged("!!!!!!!!!!解压出错 name none.zip result (Not find the file:"));

    CUUnOneZip fromBytes(Archive({{"b.txt", "b"}}), out);
    // The callback may be null; the outcome can still be read from the job.
    fromBytes.BeginUnOneZipByBytes(nullptr);
    EXPECT_EQ(fromBytes.state, CUUnOneZip::State::Success);
    EXPECT_EQ(Get(out / "b.txt"), "b");
}

TEST(ZipWriting, NamesEntriesByTheirPathsBelowTheSource) {
    // The source's name comes again further up, which must not shift the entry names.
    const Path source = Testing::ScratchDir() / "Res" / "y" / "Res";
    // Each file contains its own relative path, so content read back later tells which file it
    // came from.
    for (const char* file : {"UI/a.png", "UI/a.png.meta", ".svn/entries", "Res/b.txt"}) {
        Engine::WriteFileAtomically(source / file, file);
    }
    const Path archive = Testing::ScratchDir() / "res.zip";
    const auto names = [&] {
        std::vector<std::string> found;
        const Engine::ZipReader reader(archive);
        for (const auto& entry : reader.Entries()) found.push_back(entry.name);
        return found;
    };
    ZipUtil::ZipDir(source, archive, true, false, true);
    // The .meta file and the .svn folder are left out, and the inner Res folder keeps its place in
    // the name.
    EXPECT_EQ(names(), (std::vector<std::string>{"res/Res/b.txt", "res/UI/a.png"}));
    ZipUtil::ZipDir(source, archive, false, false, false, {"UI", ".png"});
    // The two patterns take out everything under UI, and without the prefix the entry is named by
    // its path below the source alone.
    EXPECT_EQ(names(), (std::vector<std::string>{"Res/b.txt"}));
    // The archive now has a single entry, so the bytes returned can be compared with that file's
    // content.
    const auto all = ZipUtil::UnZip(*Engine::ReadFile(archive));
    EXPECT_EQ(Engine::AsText(all->bytes), "Res/b.txt");

    const auto one = ZipUtil::Zip(Engine::AsBytes("content"), "名.txt");
    ASSERT_TRUE(one);
    Engine::ZipReader reader(*one);
    EXPECT_EQ(Engine::AsText(reader.Read(*reader.Find("名.txt"))), "content");
}

}  // namespace
