/*
 * Packs folders and unpacks packs in a scratch folder, and checks which files go in, how they are
 * stored and what is on disk after a success or a failure. Packs come from the packer itself or
 * from Forge, which writes header and data by hand to get paths, ranges and hashes that packing
 * would not give. In both, the data follows the header, and each entry is a type byte with its
 * payload behind it.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/base/Gzip.h"
#include "engine/base/Parse.h"
#include "hotupdate/pack/RPKDict.h"
#include "hotupdate/pack/ResourcesPacker.h"
#include "support/Harness.h"

using namespace Corvane::RPK;
using Engine::Bytes;
using Engine::Path;

namespace {

void Put(const Path& file, std::string_view content) { Engine::WriteFileAtomically(file, content); }
std::string Get(const Path& file) { return Engine::ReadTextFile(file).value_or("<missing>"); }

RPKHeader HeaderOf(const Path& pack) {
    Engine::FileStream file(pack, Engine::FileStream::Mode::Read);
    RPKHeader header;
    header.Read(file);
    return header;
}

// Tests compare the result with exact lists, so they rely on names relative to the folder and in
// sorted order.
std::vector<std::string> FilesBelow(const Path& folder) { return Engine::ListFiles(folder); }

// A pack with arbitrary paths and ranges: each entry is a type byte and a payload, and `ranges` may replace the
// offsets that the entries would have.
Path Forge(const std::vector<std::pair<std::string, Bytes>>& entries,
           std::optional<std::vector<std::int64_t>> ranges = std::nullopt, std::size_t cutBy = 0) {
    RPKHeader header;
    Bytes data;
    for (const auto& [path, stored] : entries) {
        header.files.push_back(path);
        header.offsets.push_back(std::ssize(data));
        data.insert(data.end(), stored.begin(), stored.end());
        // The end is the entry's last byte: entries of 2 and 3 bytes get the offsets 0, 1, 2, 4.
        // An entry must hold at least its type byte, or its end would fall before its start.
        header.offsets.push_back(std::ssize(data) - 1);
    }
    header.fileCount = static_cast<int>(entries.size());
    // One 16-byte hash of zeros for each entry. They do not match the content, so a forged pack
    // unpacks with the hash check turned off.
    header.hashes.assign(16 * entries.size(), 0);
    if (ranges) header.offsets = *ranges;
    Engine::MemoryStream file;
    header.Write(file);
    file.Write(data);
    // Cut after the header is written, so the offsets still count the bytes that are gone.
    file.bytes.resize(file.bytes.size() - cutBy);
    const Path pack = Testing::ScratchDir() / "forged.rpk";
    Engine::WriteFileAtomically(pack, file.bytes);
    return pack;
}

// Type 0 marks content stored as it is. The zero byte is built by count, since a literal would end
// at it.
Bytes Stored(std::string_view content) { return Engine::ToBytes(std::string(1, '\0') + std::string(content)); }

TEST(Packer, AppliesItsRulesToThePathsBelowTheSource) {
    // The source lies in a dot-folder and in a folder named like one of its own; neither may count.
    const Path source = Testing::ScratchDir() / ".cache" / "Res" / "y" / "Res";
    Put(source / "a.txt", "text, packed with gzip");
    // The extension is matched without regard to case, unlike the exclusion of .meta files.
    Put(source / "pics.ZIP", "stored as it is");
    Put(source / "a.txt.meta", "left out");
    Put(source / "b.META", "packed: the exclusion is exact");
    Put(source / ".git" / "config", "left out");
    const Path pack = Testing::ScratchDir() / "out" / "res.rpk";
    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
    ResourcesPacker::Default().Pack(source, pack, true, HashMethod::MD5,
                                    [&](std::int64_t done, std::int64_t total) { calls.emplace_back(done, total); });

    const RPKHeader header = HeaderOf(pack);
    EXPECT_EQ(header.files, (std::vector<std::string>{"a.txt", "b.META", "pics.ZIP"}));
    // Progress is reported once before the first file and once after each, so three files make
    // four calls.
    EXPECT_EQ(calls, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    Engine::FileStream file(pack, Engine::FileStream::Mode::Read);
    const auto typeOf = [&](int i) {
        // Offsets count from the end of the header, so its length has to be added to find the
        // entry in the file.
        file.SetPosition(header.headerLength + header.Start(i));
        std::array<std::uint8_t, 1> type;
        file.ReadExactly(type);
        return type[0];
    };
    EXPECT_EQ(typeOf(0), ResourcesPacker::COMPRESS_TYPE_GZIP);
    EXPECT_EQ(typeOf(2), ResourcesPacker::COMPRESS_TYPE_UNCOMPRESS);
    // The type byte and 15 characters make 16 bytes, and with an inclusive end the difference is
    // 15.
    EXPECT_EQ(header.End(2) - header.Start(2), 15);
    EXPECT_EQ(FilesBelow(pack.parent_path()), std::vector<std::string>{"res.rpk"});
}

TEST(Packer, UnpacksWhatItPackedAndChecksTheHashes) {
    const Path source = Testing::ScratchDir() / "src";
    Put(source / "表" / "植物.bytes", std::string(10'000, 'x'));
    Put(source / "empty.bnk", "");
    const Path pack = Testing::ScratchDir() / "res.rpk";
    ResourcesPacker::Default().Pack(source, pack, true, HashMethod::GitHash);
    const RPKHeader header = HeaderOf(pack);
    EXPECT_EQ(header.Start(0), header.End(0));  // The empty file is stored raw: only its type byte.

    const Path target = Testing::ScratchDir() / "dst";
    // An existing target has to be replaced, even by an empty file.
    Put(target / "empty.bnk", "an older version");
    ResourcesPacker::Default().UnPack(pack, target, true);
    EXPECT_EQ(Get(target / "表" / "植物.bytes"), std::string(10'000, 'x'));
    EXPECT_EQ(Get(target / "empty.bnk"), "");
    EXPECT_EQ(FilesBelow(target).size(), 2u);

    // Without data the pack is just its header, so the offsets are all zero, but the hashes are
    // still those of the contents.
    ResourcesPacker::Default().Pack(source, pack, false, HashMethod::MD5);
    const RPKHeader headerOnly = HeaderOf(pack);
    EXPECT_EQ(headerOnly.headerLength, std::filesystem::file_size(pack));
    EXPECT_EQ(headerOnly.offsets, std::vector<std::int64_t>(4, 0));
    EXPECT_EQ(HashUtils::BytesToHexString(headerOnly.Hash(0)), "d41d8cd98f00b204e9800998ecf8427e");

    const Path listing = Testing::ScratchDir() / "list.txt";
    ResourcesPacker::ExtractHeaderInfo(pack, listing);
    // 34 characters for the hash in brackets, 5 for the range, 9 for the name and 1 for the line
    // break make 49.
    EXPECT_EQ(Get(listing).substr(0, 49), "[d41d8cd98f00b204e9800998ecf8427e][0:0]empty.bnk\n");
}

// Whatever compresses well, as sparse data and tables do, unpacks again; a path that no unpack could write is refused
// by its name before the pack is written.
TEST(Packer, WhatItPacksUnpacks) {
    const Path source = Testing::ScratchDir() / "src";
    std::string rows;
    // Each row is 20 characters long, and rows are added until they fill one MiB.
    for (int row = 0; rows.size() < (1 << 20); ++row) rows += fmt::format("{},0,0,0,0,0,0,0,0,0\n", row % 10);
    Put(source / "zeros.bin", std::string(16 << 20, '\0'));
    Put(source / "rows.bytes", rows);
    const Path pack = Testing::ScratchDir() / "res.rpk";
    ResourcesPacker::Default().Pack(source, pack, true, HashMethod::MD5);
    // Over 17.8 million bytes shrink to fewer than 100,000, a ratio above 178. Unpacking must not
    // take such a ratio for damage.
    EXPECT_LT(std::filesystem::file_size(pack), 100'000u);
    const Path target = Testing::ScratchDir() / "dst";
    ResourcesPacker::Default().UnPack(pack, target, true);
    EXPECT_EQ(Get(target / "zeros.bin"), std::string(16 << 20, '\0'));
    EXPECT_EQ(Get(target / "rows.bytes"), rows);

    // The tab in the name is a control character. The message shows it escaped as \x09.
    Put(source / "tab\there.txt", "");
    try {
        ResourcesPacker::Default().Pack(source, pack, true, HashMethod::MD5);
        ADD_FAILURE();
    } catch (const Engine::FileError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot pack tab\\x09here.txt: no unpack would write that path");
    }
    EXPECT_EQ(HeaderOf(pack).fileCount, 2);  // The old pack stays, and no temporary beside it.
    EXPECT_FALSE(std::filesystem::exists(Path(pack) += ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(Path(pack) += ".data.tmp"));
}

TEST(Packer, AWrongHashStopsTheUnpackWithoutTouchingThatTarget) {
    // Neither hash matches. The unpack stops at a mismatch, so a.txt does not appear and b.txt
    // keeps its text.
    const Path pack = Forge({{"a.txt", Stored("first")}, {"b.txt", Stored("second")}});
    const Path target = Testing::ScratchDir() / "dst";
    Put(target / "b.txt", "kept");
    try {
        ResourcesPacker::Default().UnPack(pack, target, true);
        ADD_FAILURE();
    } catch (const HashMismatch& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("hash校验不通过！filePath=")) << error.what();
    }
    EXPECT_EQ(Get(target / "b.txt"), "kept");
    EXPECT_EQ(FilesBelow(target), std::vector<std::string>{"b.txt"});  // Nor is the failed entry's temporary left.
    // The same pack unpacks once the check is off, so the hash was the sole obstacle.
    ResourcesPacker::Default().UnPack(pack, target, false);
    EXPECT_EQ(Get(target / "b.txt"), "second");
}

// Each entry is written through a name of its own, so an entry named like another's temporary stays as it was put.
TEST(Packer, KeepsEntriesWhoseNamesLookLikeTemporaryFiles) {
    // The lookalikes come first, so a temporary of either name used for x.txt would overwrite a
    // file already unpacked.
    const Path pack = Forge({{"x.txt.tmp", Stored("one")}, {"x.txt.temp", Stored("two")}, {"x.txt", Stored("three")}});
    const Path target = Testing::ScratchDir() / "dst";
    ResourcesPacker::Default().UnPack(pack, target, false);
    EXPECT_EQ(FilesBelow(target), (std::vector<std::string>{"x.txt", "x.txt.temp", "x.txt.tmp"}));
    EXPECT_EQ(Get(target / "x.txt.tmp"), "one");
    EXPECT_EQ(Get(target / "x.txt.temp"), "two");
    EXPECT_EQ(Get(target / "x.txt"), "three");
}

TEST(Packer, AHostilePackFailsAndWritesNothing) {
    Bytes cutGzip = Engine::Gzip(Engine::AsBytes(std::string(5000, 'z')));
    cutGzip.resize(cutGzip.size() / 2);
    // The type byte for gzip goes in after the halving, so the entry is a proper gzip entry whose
    // stream breaks off.
    cutGzip.insert(cutGzip.begin(), 1);
    const struct {
        const char* what;
        Path pack;
    } cases[] = {
        {"a path that climbs", Forge({{"ok.txt", Stored("1")}, {"a/../../evil.txt", Stored("2")}})},
        {"a rooted path", Forge({{"ok.txt", Stored("1")}, {"/tmp/evil.txt", Stored("2")}})},
        {"a control character", Forge({{"ok.txt", Stored("1")}, {"evil\n.txt", Stored("2")}})},
        {"overlapping entries", Forge({{"ok.txt", Stored("12345")}, {"b.txt", Stored("6")}}, {{0, 5, 3, 6}})},
        {"an entry beyond the file", Forge({{"ok.txt", Stored("12345")}}, {}, 2)},
        {"a cut gzip member", Forge({{"cut.txt", cutGzip}})},
    };
    for (const auto& [what, pack] : cases) {
        const Path target = Testing::ScratchDir() / "dst";
        EXPECT_THROW(ResourcesPacker::Default().UnPack(pack, target, false), Engine::FormatError) << what;
        EXPECT_FALSE(std::filesystem::exists(Testing::ScratchDir() / "evil.txt")) << what;
        EXPECT_EQ(FilesBelow(target), std::vector<std::string>()) << what;
        // The rows share one target folder, so it is removed before the next one looks for
        // leftovers.
        std::filesystem::remove_all(target);
    }
    // A pack that does not exist is a FileError, kept apart from the FormatError for bad content.
    EXPECT_THROW(ResourcesPacker::Default().UnPack(Testing::ScratchDir() / "none.rpk", "dst", false),
                 Engine::FileError);
}

TEST(Packer, ReadsOneEntryAndLeavesTheStreamOpenForTheNext) {
    Engine::MemoryStream block(Stored("abc"));
    Bytes gzipped = Engine::Gzip(Engine::AsBytes("hello"));
    // The first entry takes bytes 0 to 3, so this type byte is number 4 and the gzip data starts
    // at 5. The inclusive end is therefore 4 plus the size of that data.
    block.bytes.push_back(1);
    block.bytes.insert(block.bytes.end(), gzipped.begin(), gzipped.end());
    std::array<std::uint8_t, 4096> buffer;
    Engine::MemoryStream first, second;
    ResourcesPacker::UnPack(block, first, buffer, 0, 3);
    // UnPack goes to the given start by itself and leaves the stream usable. The caller's buffer
    // is scratch space that both calls can share.
    ResourcesPacker::UnPack(block, second, buffer, 4, 4 + std::ssize(gzipped));
    EXPECT_EQ(Engine::AsText(first.bytes), "abc");
    EXPECT_EQ(Engine::AsText(second.bytes), "hello");
    Engine::MemoryStream out;
    // An end before its start is refused, as is an end beyond the stream, which is far shorter
    // than 100 bytes.
    EXPECT_THROW(ResourcesPacker::UnPack(block, out, buffer, 3, 2), Engine::FormatError);
    EXPECT_THROW(ResourcesPacker::UnPack(block, out, buffer, 0, 100), Engine::FormatError);
}

}  // namespace
