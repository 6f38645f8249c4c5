#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/base/Parse.h"
#include "engine/base/Strings.h"
#include "hotupdate/download/BlockRangeListDownloader.h"
#include "hotupdate/pack/RPKDict.h"
#include "hotupdate/pack/ResourcesPacker.h"
#include "platform/Device.h"
#include "support/GameServer.h"
#include "support/Harness.h"

using namespace Corvane::RPK;
using Corvane::HotUpdate::BlockRangeListDownloader;
using Engine::Bytes;
using Engine::Path;
using State = BlockRangeListDownloader::State;

namespace {

constexpr std::size_t EntrySize = 700'000;

Bytes Noise(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    return bytes;
}

RPKFileInfo Entry(std::int64_t start, std::int64_t end) {
    RPKFileInfo info;
    info.file = fmt::format("{}-{}", start, end);
    info.start = start;
    info.end = end;
    return info;
}

TEST(BlockMerge, JoinsNeighboursUpToTheLimitAndNoFurther) {
    using Ranges = std::vector<std::pair<std::int64_t, std::int64_t>>;
    const auto merged = [](std::vector<RPKFileInfo> entries, int headerLength = 100) {
        Ranges blocks;
        for (const auto& block : BlockRangeListDownloader::GetBlockRanges(std::move(entries), headerLength)) {
            blocks.emplace_back(block.start, block.end);
        }
        return blocks;
    };
    const std::int64_t half = BlockRangeListDownloader::MaxRangeSize / 2;
    EXPECT_EQ(merged({}), Ranges());
    EXPECT_EQ(merged({Entry(half, 2 * half - 1), Entry(0, half - 1)}), (Ranges{{100, 100 + 2 * half - 1}}));
    EXPECT_EQ(merged({Entry(0, half - 1), Entry(half, 2 * half)}),
              (Ranges{{100, 100 + half - 1}, {100 + half, 100 + 2 * half}}));
    EXPECT_EQ(merged({Entry(0, 9), Entry(11, 20)}), (Ranges{{100, 109}, {111, 120}}));
    EXPECT_EQ(merged({Entry(0, 4'999'999)}), (Ranges{{100, 5'000'099}}));

    const auto blocks = BlockRangeListDownloader::GetBlockRanges({Entry(10, 19), Entry(0, 9), Entry(30, 39)}, 0);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].files[0].start, 0);
    EXPECT_EQ(blocks[0].files[1].start, 10);
    EXPECT_EQ(blocks[0].files[1].end, 19);
    EXPECT_EQ(blocks[1].files[0].start, 0);
    EXPECT_EQ(blocks[1].MegaSize(), 0);
    EXPECT_EQ(blocks[0].ToString(), "bytes=0-19");
    // A range from a remote header may count far beyond what an int holds.
    const std::int64_t petabytes = std::int64_t{1} << 51;
    EXPECT_EQ(BlockRangeListDownloader::GetBlockRanges({Entry(0, petabytes - 1)}, 0).at(0).MegaSize(),
              std::int64_t{1} << 31);

    // Ranges from a hostile header.
    for (const auto& entries : {std::vector{Entry(0, 9), Entry(5, 20)}, std::vector{Entry(0, 9), Entry(0, 9)},
                                std::vector{Entry(9, 0)}, std::vector{Entry(-5, 3)}}) {
        EXPECT_THROW(BlockRangeListDownloader::GetBlockRanges(entries, 0), Engine::FormatError);
    }
}

TEST(DownloadTexts, ShowSizesTimesAndSpeeds) {
    const auto downloader = BlockRangeListDownloader::Create({}, "", "", "");
    const auto size = [&](std::int64_t bytes) {
        downloader->info.haveDownSize = bytes;
        return downloader->GetDownSize();
    };
    EXPECT_EQ(size(1'024), "1024B/0B");
    EXPECT_EQ(size(1'048'576), "1024.0KB/0B");
    EXPECT_EQ(size(1'048'577), "1.0M/0B");
    for (const auto& [seconds, text] : {std::pair{125.7f, "2分5秒"}, {59.9f, "59秒"}}) {
        downloader->info.needDownTime = seconds;
        EXPECT_EQ(downloader->NeedDownTime(), text);
    }
    for (const auto& [speed, text] : {std::pair{1536.0f, "2KB/s"}, {2560.0f, "2KB/s"}}) {
        downloader->info.downSpeed = speed;
        EXPECT_EQ(downloader->GetSpeed(), text);
    }
    EXPECT_EQ(downloader->GetProgress(), 0);  // Not NaN for nothing out of nothing.

    int completions = 0;
    downloader->Completed.Add([&] { ++completions; });
    downloader->Start();
    EXPECT_EQ(downloader->state, State::Success);
    EXPECT_EQ(completions, 1);
}

// A pack of eight stored entries on the stand-in CDN, and downloads of some of them into a folder of their own.
struct Downloads : testing::Test {
    Downloads() {
        for (int i = 0; i < 8; ++i) {
            Engine::WriteFileAtomically(source / fmt::format("Android/e{}.bnk", i), Noise(EntrySize, i + 1));
        }
        Publish();
        server.ServeFiles(served);
    }

    void Publish() {
        ResourcesPacker::Default().Pack(source, pack, true, HashMethod::MD5);
        Engine::FileStream file(pack, Engine::FileStream::Mode::Read);
        header.Read(file);
    }

    std::shared_ptr<BlockRangeListDownloader> Make(const std::vector<int>& chosen) {
        const RPKDict dict(header);
        std::vector<RPKFileInfo> entries;
        for (const int i : chosen) entries.push_back(dict.Dict.at(fmt::format("Android/e{}.bnk", i)));
        auto downloader =
            BlockRangeListDownloader::Create(BlockRangeListDownloader::GetBlockRanges(entries, header.headerLength),
                                             server.FileUrl("res.rpk"), target, cache);
        downloader->CompletedUnzipFile.Add([this](const RPKFileInfo& entry) { installed.push_back(entry.file); });
        return downloader;
    }

    // Frames as the owning step runs them.
    [[nodiscard]] bool RunToEnd(BlockRangeListDownloader& downloader) {
        return Testing::Await([&] {
            downloader.UpdateDownInfo();
            return downloader.IsDone;
        });
    }

    bool IsInstalled(int i) const {
        return Engine::ReadFile(target / fmt::format("e{}.bnk", i)) == Noise(EntrySize, i + 1);
    }

    // Changes one byte of an entry's stored content on the CDN.
    void Damage(int i) {
        Bytes bytes = *Engine::ReadFile(pack);
        bytes[header.headerLength + header.Start(i) + 1000] ^= 0xFF;
        Engine::WriteFileAtomically(pack, bytes);
    }

    Path source = Testing::ScratchDir() / "src";
    Path served = Testing::ScratchDir() / "cdn";
    Path pack = served / "res.rpk";
    Path target = Testing::ScratchDir() / "http_res";
    Path cache = target / "DownloadCache";
    RPKHeader header;
    std::vector<std::string> installed;
    Testing::GameServer server;
};

TEST_F(Downloads, FetchOnlyTheChosenEntriesThreeAtATimeOverKeptConnections) {
    const auto downloader = Make({7, 0, 1, 2, 4, 5});
    EXPECT_EQ(downloader->info.count, 4);  // 0-1, 2, 4-5 and 7: three entries pass the limit.
    downloader->Start();
    ASSERT_TRUE(RunToEnd(*downloader));

    EXPECT_EQ(downloader->state, State::Success);
    for (const int i : {0, 1, 2, 4, 5, 7}) EXPECT_TRUE(IsInstalled(i)) << i;
    EXPECT_FALSE(std::filesystem::exists(target / "e3.bnk"));
    EXPECT_EQ(installed.size(), 6u);
    EXPECT_EQ(server.FileRanges().size(), 4u);
    EXPECT_LE(server.FileClientPorts().size(), 3u);
    EXPECT_EQ(downloader->info.haveDownSize, downloader->info.size);
    EXPECT_EQ(downloader->GetProgress(), 1);
    EXPECT_EQ(downloader->GetDownCount(), "4/4");
    EXPECT_TRUE(Engine::ListFiles(cache).empty());
}

TEST_F(Downloads, ResumeAPartialBlockFromItsCacheFile) {
    const auto downloader = Make({3});
    const Path cached =
        cache / fmt::format("Range{}-{}", header.headerLength + header.Start(3), header.headerLength + header.End(3));
    const Bytes whole = *Engine::ReadFile(pack);
    const auto begin = whole.begin() + header.headerLength + header.Start(3);
    Engine::WriteFileAtomically(cached, Bytes(begin, begin + 1000));
    downloader->Start();
    ASSERT_TRUE(RunToEnd(*downloader));
    EXPECT_EQ(downloader->state, State::Success);
    EXPECT_TRUE(IsInstalled(3));
    EXPECT_EQ(server.FileRanges(),
              std::vector<std::string>{fmt::format("bytes={}-{}", header.headerLength + header.Start(3) + 1000,
                                                   header.headerLength + header.End(3))});

    // A cache file that is already as long as its block may be wrong all the same, so it is fetched again.
    Engine::WriteFileAtomically(cached, Bytes(EntrySize + 1, 0));
    const auto again = Make({3});
    again->Start();
    ASSERT_TRUE(RunToEnd(*again));
    EXPECT_EQ(again->state, State::Success);
    EXPECT_EQ(server.FileRanges().back(),
              fmt::format("bytes={}-{}", header.headerLength + header.Start(3), header.headerLength + header.End(3)));
}

// A killed run fetched the blocks {0, 1}, {2, 3} and {4, 5}, installed entry 0 and was writing the other two. The next
// run merges what is left into other blocks, unless it keeps the entries in the blocks whose bytes it has.
TEST_F(Downloads, AKilledRunsBlocksAreResumedThoughWhatIsLeftWouldMergeOtherwise) {
    Testing::ExpectErrors({"哈希校验失败", "failed with error 'MD5Error'"});
    const Bytes whole = *Engine::ReadFile(pack);
    const auto block = [&](int first, int last) {
        return std::pair(header.headerLength + header.Start(first), header.headerLength + header.End(last));
    };
    const auto leave = [&](std::pair<std::int64_t, std::int64_t> range, std::int64_t have, bool stale = false) {
        Bytes bytes(whole.begin() + range.first, whole.begin() + range.first + have);
        if (stale) bytes.back() ^= 0xFF;  // The same name in another pack.
        Engine::WriteFileAtomically(cache / fmt::format("Range{}-{}", range.first, range.second), bytes);
    };
    leave(block(2, 3), 1000);
    leave(block(4, 5), 300'000);
    const auto downloader = Make({1, 2, 3, 4, 5});
    downloader->Start();
    ASSERT_TRUE(RunToEnd(*downloader));
    EXPECT_EQ(downloader->state, State::Success);
    for (const int i : {1, 2, 3, 4, 5}) EXPECT_TRUE(IsInstalled(i)) << i;
    const auto ranges = server.FileRanges();
    EXPECT_EQ(std::set(ranges.begin(), ranges.end()),
              (std::set<std::string>{fmt::format("bytes={}-{}", block(1, 1).first, block(1, 1).second),
                                     fmt::format("bytes={}-{}", block(2, 3).first + 1000, block(2, 3).second),
                                     fmt::format("bytes={}-{}", block(4, 5).first + 300'000, block(4, 5).second)}));
    EXPECT_EQ(ranges.size(), 3u);
    EXPECT_TRUE(Engine::ListFiles(cache).empty());

    // Bytes that another pack left under the same name fail their hashes, and the block comes whole once more; that
    // is no retry of this run's.
    leave(block(6, 7), EntrySize + 1000, true);
    const auto again = Make({7});
    again->RetryCount = 0;
    again->Start();
    ASSERT_TRUE(RunToEnd(*again));
    EXPECT_EQ(again->state, State::Success);
    EXPECT_TRUE(IsInstalled(7));
    EXPECT_EQ(server.FileRanges().back(), fmt::format("bytes={}-{}", block(6, 7).first, block(6, 7).second));
    EXPECT_TRUE(Engine::ListFiles(cache).empty());
    Testing::ClearLog();
}

TEST_F(Downloads, AReplyThatIsNotTheRangeFailsAndIsTriedThreeTimesMore) {
    Testing::ExpectErrors({"failed with error", "unable to load from url"});
    server.IgnoreRanges(3);
    const auto downloader = Make({1});
    downloader->Start();
    ASSERT_TRUE(RunToEnd(*downloader));
    EXPECT_EQ(downloader->state, State::Success);
    EXPECT_EQ(server.FileRanges().size(), 4u);
    EXPECT_EQ(Testing::CountLogged("The reply is not the requested range"), 3);

    server.FailFiles(4);
    const auto failing = Make({1, 6});
    failing->Start();
    ASSERT_TRUE(RunToEnd(*failing));
    EXPECT_EQ(failing->state, State::Interrupted);
    ASSERT_FALSE(failing->Pending().empty());
    server.Heal();
    failing->Resume();
    ASSERT_TRUE(RunToEnd(*failing));
    EXPECT_EQ(failing->state, State::Success);
    EXPECT_TRUE(IsInstalled(6));
}

TEST_F(Downloads, AWrongEntryIsFetchedAgainThenEndsTheRunWithItsBlockPending) {
    Testing::ExpectErrors({"哈希校验失败", "failed with error 'MD5Error'"});
    Damage(1);
    const auto downloader = Make({0, 1});
    downloader->Start();
    ASSERT_TRUE(RunToEnd(*downloader));
    EXPECT_EQ(downloader->state, State::MD5Error);
    EXPECT_TRUE(IsInstalled(0));
    EXPECT_FALSE(std::filesystem::exists(target / "e1.bnk"));
    EXPECT_FALSE(std::filesystem::exists(Engine::EntryTemporary(target / "e1.bnk")));
    EXPECT_EQ(server.FileRanges().size(), 4u);
    EXPECT_EQ(Testing::CountLogged(fmt::format("哈希校验失败 {}  ", (target / "e1.bnk").string())), 4);
    ASSERT_EQ(downloader->Pending().size(), 1u);
    EXPECT_EQ(downloader->info.haveDownCount, 0);

    Publish();
    downloader->Resume();
    ASSERT_TRUE(RunToEnd(*downloader));
    EXPECT_EQ(downloader->state, State::Success);
    EXPECT_TRUE(IsInstalled(1));
}

TEST_F(Downloads, ABlockWithoutRoomWaitsAtTheHeadForResume) {
    Platform::Device::SetFreeBytes(std::int64_t{3} << 19);  // A block of 1 MiB to 2 MiB needs 2 MiB.
    const auto downloader = Make({0, 1, 3});
    downloader->Start();
    EXPECT_EQ(downloader->state, State::IOError);
    EXPECT_TRUE(downloader->IsDone);
    EXPECT_TRUE(server.FileRanges().empty());
    EXPECT_EQ(downloader->Pending().size(), 2u);

    Platform::Device::SetFreeBytes(std::int64_t{1} << 40);
    downloader->Resume();
    ASSERT_TRUE(RunToEnd(*downloader));
    EXPECT_EQ(downloader->state, State::Success);
    EXPECT_TRUE(IsInstalled(0) && IsInstalled(1) && IsInstalled(3));
}

TEST_F(Downloads, AnEntryOfPetabytesFindsNoRoom) {
    Platform::Device::SetFreeBytes(std::int64_t{1} << 40);
    const std::int64_t petabytes = std::int64_t{1} << 51;
    const auto downloader = BlockRangeListDownloader::Create(
        BlockRangeListDownloader::GetBlockRanges({Entry(0, petabytes - 1)}, header.headerLength),
        server.FileUrl("res.rpk"), target, cache);
    EXPECT_EQ(downloader->info.needDownloadMegaSize(), std::int64_t{1} << 31);
    downloader->Start();
    EXPECT_EQ(downloader->state, State::IOError);
    EXPECT_TRUE(server.FileRanges().empty());
}

// A header entry that ends near the largest offset is never fetched, but the room that the others leave counts it.
TEST_F(Downloads, AnEntryEndingAtTheLargestOffsetLeavesTheOthersNoRoom) {
    Testing::ExpectErrors({"no room to write"});
    Platform::Device::SetFreeBytes(std::int64_t{8} << 20);
    const RPKFileInfo first = RPKDict(header).Dict.at("Android/e0.bnk");
    const auto downloader = BlockRangeListDownloader::Create(
        BlockRangeListDownloader::GetBlockRanges(
            {first, Entry(first.end + 2, std::numeric_limits<std::int64_t>::max() - header.headerLength)},
            header.headerLength),
        server.FileUrl("res.rpk"), target, cache);
    downloader->Start();
    EXPECT_EQ(downloader->state, State::IOError);
    ASSERT_TRUE(Testing::Await([&] { return server.FileRanges().size() == 1 && Engine::ListFiles(cache).empty(); }));
    EXPECT_FALSE(std::filesystem::exists(target / "e0.bnk"));
    EXPECT_TRUE(Testing::Logged("no room to write"));
}

// The hash of an entry comes from the same place as the entry, so it vouches for nothing that unpacking it would take.
TEST_F(Downloads, AnEntryUnpacksOnlyAsFarAsItsPayloadAndTheRoomThatTheRestOfTheDownloadNeedsAllow) {
    Testing::ExpectErrors({"no room to write", "failed with error 'IOError'"});
    constexpr std::int64_t margin = BlockRangeListDownloader::UnpackMargin;
    const Bytes zeros(8 << 20, 0);  // 8 KiB once packed.
    std::string table;              // Rows of a table as text, which gzip shrinks about fourfold.
    for (int row = 0; table.size() < (3 << 20); ++row) table += fmt::format("{},{},{}\n", row, row * 7 % 1000, row % 3);
    Engine::WriteFileAtomically(source / "Android/zeros.txt", zeros);
    Engine::WriteFileAtomically(source / "Android/table.txt", table);
    Publish();
    const struct {
        const char* what;
        std::vector<std::string> entries;
        std::int64_t freeBytes;
        State outcome;
        const char* logged;    // The reason, for a failed run.
        std::size_t requests;  // A disk without room is no better for fetching the block again.
    } cases[] = {
        {"zeros that grow a thousandfold", {"Android/zeros.txt"}, std::int64_t{1} << 40, State::Success, nullptr, 1},
        {"text that grows fourfold", {"Android/table.txt"}, std::int64_t{1} << 40, State::Success, nullptr, 1},
        {"an entry with less room than itself beside the margin",
         {"Android/e0.bnk"},
         margin + 600'000,
         State::IOError,
         "no room to write",
         1},
        {"room for one entry but not for the other block too",
         {"Android/e0.bnk", "Android/e3.bnk"},
         margin + 1'000'000,
         State::IOError,
         "no room to write",
         2},
        {"room for both", {"Android/e0.bnk", "Android/e3.bnk"}, margin + 1'500'000, State::Success, nullptr, 2},
    };
    const RPKDict dict(header);
    for (const auto& row : cases) {
        std::filesystem::remove_all(target);
        Testing::ClearLog();
        const std::size_t requested = server.FileRanges().size();
        Platform::Device::SetFreeBytes(row.freeBytes);
        std::vector<RPKFileInfo> entries;
        for (const std::string& path : row.entries) entries.push_back(dict.Dict.at(path));
        const auto downloader =
            BlockRangeListDownloader::Create(BlockRangeListDownloader::GetBlockRanges(entries, header.headerLength),
                                             server.FileUrl("res.rpk"), target, cache);
        downloader->Start();
        ASSERT_TRUE(RunToEnd(*downloader)) << row.what;
        EXPECT_EQ(downloader->state, row.outcome) << row.what;
        // Blocks that were still in flight when the run ended are unpacked all the same.
        EXPECT_TRUE(Testing::Await([&] { return Engine::ListFiles(cache).empty(); })) << row.what;
        EXPECT_EQ(server.FileRanges().size() - requested, row.requests) << row.what;
        for (const std::string& path : row.entries) {
            const auto installed = Engine::ReadFile(target / path.substr(std::string_view("Android/").size()));
            if (row.outcome == State::Success) {
                EXPECT_EQ(installed, Engine::ReadFile(source / path)) << row.what << ": " << path;
            } else {
                EXPECT_FALSE(installed) << row.what << ": " << path;
            }
        }
        for (const std::string& file : Engine::ListFiles(target)) {
            EXPECT_FALSE(file.ends_with(".temp")) << row.what << ": " << file;
        }
        if (row.logged) {
            EXPECT_TRUE(Testing::Logged(row.logged)) << row.what;
        }
    }
}

// A gzip entry whose stored bytes are damaged, and one whose range in the header ends inside its gzip member.
TEST_F(Downloads, AnEntryThatFailsAsItIsWrittenLeavesNoTemporaryFile) {
    Testing::ExpectErrors({"the gzip data is", "failed with error 'Error'"});
    Engine::WriteFileAtomically(source / "Android/notes.txt", std::string(300'000, 'n') + "end");
    Publish();
    const RPKFileInfo notes = RPKDict(header).Dict.at("Android/notes.txt");
    const Bytes intact = *Engine::ReadFile(pack);
    Bytes damaged = intact;
    damaged[header.headerLength + notes.start + 30] ^= 0x55;
    RPKFileInfo cut = notes;
    cut.end -= 10;
    const struct {
        const char* what;
        const Bytes& pack;
        RPKFileInfo entry;
    } cases[] = {{"damaged", damaged, notes}, {"cut", intact, cut}};
    for (const auto& row : cases) {
        Engine::WriteFileAtomically(pack, row.pack);
        const auto downloader =
            BlockRangeListDownloader::Create(BlockRangeListDownloader::GetBlockRanges({row.entry}, header.headerLength),
                                             server.FileUrl("res.rpk"), target, cache);
        downloader->Start();
        ASSERT_TRUE(RunToEnd(*downloader)) << row.what;
        EXPECT_EQ(downloader->state, State::Error) << row.what;
        EXPECT_EQ(Engine::ListFiles(target), std::vector<std::string>()) << row.what;
    }
    Testing::ClearLog();
}

TEST_F(Downloads, TenSecondsWithoutAByteEndTheRunAndResumeGoesOn) {
    Testing::ExpectErrors({"下载失败：没有进度"});
    server.StallFiles();
    const auto downloader = Make({0, 3, 6});
    downloader->Start();
    for (int frame = 0; frame < 11 * 60 && !downloader->IsDone; ++frame) {
        downloader->UpdateDownInfo();
        Testing::RunFrames();
    }
    EXPECT_EQ(downloader->state, State::Interrupted);
    EXPECT_TRUE(Testing::Logged("下载失败：没有进度"));
    EXPECT_EQ(downloader->Pending().size(), 3u);

    server.Heal();
    Testing::RunFrames(5);  // The aborted requests' completions come, and change nothing.
    EXPECT_EQ(downloader->state, State::Interrupted);
    downloader->Resume();
    ASSERT_TRUE(RunToEnd(*downloader));
    EXPECT_EQ(downloader->state, State::Success);
    EXPECT_TRUE(IsInstalled(0) && IsInstalled(3) && IsInstalled(6));
}

TEST_F(Downloads, ABlockThatTricklesFailsIntoTheRetriesAndThenEndsTheRun) {
    Testing::ExpectErrors({"failed with error 'fewer than 10240 bytes in 10 s'", "unable to load from url"});
    server.ThrottleFiles(4'096);  // A piece of 4 KiB a second.
    const auto downloader = Make({0});
    downloader->Start();
    // Each window of running time brings a piece or two, so that the run is never without progress.
    for (int window = 0; window < 6 && !downloader->IsDone; ++window) {
        downloader->UpdateDownInfo();
        const std::int64_t before = downloader->info.haveDownSize;
        ASSERT_TRUE(Testing::Await([&] {
            downloader->UpdateDownInfo();
            return downloader->info.haveDownSize > before;
        }));
        for (int frame = 0; frame < 11 * 60 && !downloader->IsDone; ++frame) {
            downloader->UpdateDownInfo();
            Testing::RunFrames();
        }
    }
    EXPECT_EQ(downloader->state, State::Interrupted);
    EXPECT_EQ(server.FileRanges().size(), 4u);
    EXPECT_TRUE(Testing::Logged("unable to load from url"));
    EXPECT_EQ(downloader->Pending().size(), 1u);

    server.ThrottleFiles(0);
    downloader->Resume();
    ASSERT_TRUE(RunToEnd(*downloader));
    EXPECT_EQ(downloader->state, State::Success);
    EXPECT_TRUE(IsInstalled(0));
}

TEST_F(Downloads, HostilePathsFailTheBlockAndWriteNothingOutsideTheFolderNorOverTheUpdatesOwnFiles) {
    Testing::ExpectErrors({"A pack entry leaves its folder", "A pack entry would replace a file of the update"});
    // The same entries under other names, as a hostile CDN could list them.
    Bytes data = *Engine::ReadFile(pack);
    data.erase(data.begin(), data.begin() + header.headerLength);
    header.files = {std::string("nul\0name\x1b[2J.bnk", 16),
                    "../../escaped.bnk",
                    "Android//rooted.bnk",
                    "localHeadFile.dat",
                    "Android/ExtractRecord.dat",
                    "newHeadFile3.dat",
                    "./MERGEHEADFILE2.dat",
                    "DownloadCache/Range0-9"};
    Engine::MemoryStream forged;
    header.Write(forged);
    forged.Write(data);
    Engine::WriteFileAtomically(pack, forged.bytes);

    const RPKDict dict(header);
    std::vector<RPKFileInfo> entries;
    for (const auto& [path, entry] : dict.Dict) entries.push_back(entry);
    const auto hostile =
        BlockRangeListDownloader::Create(BlockRangeListDownloader::GetBlockRanges(entries, header.headerLength),
                                         server.FileUrl("res.rpk"), target, cache);
    hostile->Start();
    ASSERT_TRUE(RunToEnd(*hostile));
    EXPECT_EQ(hostile->state, State::Error);
    EXPECT_FALSE(std::filesystem::exists(Testing::ScratchDir() / "escaped.bnk"));
    EXPECT_FALSE(std::filesystem::exists("/rooted.bnk"));
    // Each block once: the same header refuses the same paths again. Blocks still in flight when the run ended are
    // unpacked all the same.
    ASSERT_TRUE(Testing::Await([&] { return Engine::ListFiles(cache).empty(); }));
    EXPECT_EQ(std::ssize(server.FileRanges()), hostile->info.count);
    EXPECT_EQ(Engine::ListFiles(target), std::vector<std::string>());
    // A name from outside reaches the log with its control characters escaped. Its block is among the first three
    // requested, whose unpacks may still run after the run has ended.
    EXPECT_TRUE(Testing::Await([] { return Testing::Logged("nul\\x00name\\x1B[2J.bnk"); }));
    for (const auto& line : Testing::Errors()) {
        EXPECT_EQ(line.find_first_of(std::string("\0\x1b", 2)), std::string::npos) << Engine::EscapeControls(line);
    }
    Testing::ClearLog();
}

// A release may hold a file named as another's temporary: installing the other later leaves it as it is.
TEST_F(Downloads, AnEntryNamedLikeAnothersTemporaryStaysWhenTheOtherIsInstalled) {
    Engine::WriteFileAtomically(source / "Android/x.txt.tmp", "installed first");
    Engine::WriteFileAtomically(source / "Android/x.txt", "installed later");
    Publish();
    const RPKDict dict(header);
    for (const char* path : {"Android/x.txt.tmp", "Android/x.txt"}) {
        const auto downloader = BlockRangeListDownloader::Create(
            BlockRangeListDownloader::GetBlockRanges({dict.Dict.at(path)}, header.headerLength),
            server.FileUrl("res.rpk"), target, cache);
        downloader->Start();
        ASSERT_TRUE(RunToEnd(*downloader)) << path;
        EXPECT_EQ(downloader->state, State::Success) << path;
    }
    EXPECT_EQ(Engine::ReadTextFile(target / "x.txt.tmp"), "installed first");
    EXPECT_EQ(Engine::ReadTextFile(target / "x.txt"), "installed later");
    EXPECT_EQ(Engine::ListFiles(target), (std::vector<std::string>{"x.txt", "x.txt.tmp"}));
}

TEST_F(Downloads, WithoutOverrideAnInstalledFileStaysAndIsNotReported) {
    Engine::WriteFileAtomically(target / "e0.bnk", "installed");
    const auto downloader = Make({0, 1});
    downloader->overrideFile = false;
    downloader->Start();
    ASSERT_TRUE(RunToEnd(*downloader));
    EXPECT_EQ(downloader->state, State::Success);
    EXPECT_EQ(Engine::ReadTextFile(target / "e0.bnk"), "installed");
    EXPECT_TRUE(IsInstalled(1));
    EXPECT_EQ(installed, std::vector<std::string>{"Android/e1.bnk"});
}

TEST_F(Downloads, MayBeLetGoOfByTheirOwnCompletedHandler) {
    std::shared_ptr<BlockRangeListDownloader> owner = Make({0, 2, 4});
    std::weak_ptr<BlockRangeListDownloader> watched = owner;
    owner->Completed.Add([&] { owner.reset(); });
    owner->Start();
    ASSERT_TRUE(Testing::Await([&] { return !owner; }));
    Testing::RunFrames(3);  // The routine and any late report find nothing left.
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(IsInstalled(0) && IsInstalled(2) && IsInstalled(4));
}

TEST_F(Downloads, InSynchronousModeEndInsideStart) {
    const auto downloader = Make({0, 2, 4, 6});
    downloader->SyncWait = true;
    downloader->SetTimeout(20);
    downloader->Start();
    EXPECT_TRUE(downloader->IsDone);
    EXPECT_EQ(downloader->state, State::Success);
    EXPECT_TRUE(IsInstalled(0) && IsInstalled(2) && IsInstalled(4) && IsInstalled(6));
    EXPECT_EQ(installed.size(), 4u);
}

TEST_F(Downloads, InSynchronousModeAStalledRunEndsAtItsTimeOut) {
    Testing::ExpectErrors({"超时中断"});
    server.StallFiles();
    const auto downloader = Make({0, 3});
    downloader->SyncWait = true;
    downloader->SetTimeout(5);
    // The run waits in place, so its clock has to move from elsewhere.
    std::atomic<bool> waiting = true;
    std::thread clock([&] {
        while (waiting) {
            Testing::Clock().Advance(0.5);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    downloader->Start();
    waiting = false;
    clock.join();
    EXPECT_EQ(downloader->state, State::Interrupted);
    EXPECT_TRUE(Testing::Logged("超时中断"));
    EXPECT_EQ(downloader->Pending().size(), 2u);
    server.Heal();
}

}  // namespace
