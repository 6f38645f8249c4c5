/*
 * Checks that a pack header survives writing and reading, that the writer keeps to the limits of
 * the reader, and that malformed headers are refused with the right kind of error. Written and
 * ReadBack form the round trip. For input that the writer would not produce, BodyOf lays out a
 * body, Forged packs it behind hand-written fixed fields, and PaddedTo stretches the result to the
 * length it announces. Changing the format means changing these builders together with the reader.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Gzip.h"
#include "engine/base/Parse.h"
#include "hotupdate/pack/BEBinaryReader.h"
#include "hotupdate/pack/BlockRange.h"
#include "hotupdate/pack/RPKDict.h"
#include "hotupdate/pack/SubStream.h"
#include "support/Harness.h"

using namespace Corvane::RPK;
using Engine::Bytes;
using Engine::MemoryStream;

namespace {

RPKFileInfo Entry(std::string file, std::int64_t start, std::int64_t end, std::uint8_t fill = 1) {
    RPKFileInfo info(HashMethod::SHA1);
    info.file = std::move(file);
    info.hash.assign(20, fill);
    info.start = start;
    info.end = end;
    return info;
}

// Write stores the final header length in the object it is called on, so it works on a copy. The
// caller's header stays as it was, and the returned copy carries the length. The stream is left at
// its end, and a caller must rewind it before reading.
RPKHeader Written(const RPKHeader& header, MemoryStream& file) {
    RPKHeader copy = header;
    copy.Write(file);
    return copy;
}

// Starts at the first byte and lets the exceptions of Read pass through, which the tests of
// refused input rely on.
RPKHeader ReadBack(Bytes bytes) {
    MemoryStream file(std::move(bytes));
    RPKHeader header;
    header.Read(file);
    return header;
}

// A header of version 2 with the given fixed fields and body, as a hostile server could send it. Its length is
// where the packed body ends unless given.
Bytes Forged(std::int32_t fileCount, const Bytes& body, std::optional<std::int32_t> headerLength = std::nullopt) {
    // The body alone is compressed. The fixed fields stay plain, so that the header length can be
    // read from the first bytes.
    const Bytes packed = Engine::Gzip(body);
    MemoryStream file;
    BEBinaryWriter writer(file);
    writer.Write(Engine::AsBytes("CRPK"));
    writer.Write<std::int32_t>(2);
    // This method byte goes with the 20-byte hashes that BodyOf writes.
    writer.Write<std::uint8_t>(1);
    // 17 is the size of the fixed fields: magic 4, version 4, method 1, header length 4 and file
    // count 4.
    writer.Write<std::int32_t>(headerLength.value_or(17 + static_cast<std::int32_t>(packed.size())));
    writer.Write<std::int32_t>(fileCount);
    writer.Write(packed);
    return file.bytes;
}

// A forged header announcing `headerLength` bytes, followed by zeros up to that length: all there, but more than
// the body.
Bytes PaddedTo(std::int32_t headerLength, std::int32_t fileCount, const Bytes& body) {
    Bytes bytes = Forged(fileCount, body, headerLength);
    // The new bytes are zeros. A length below the forged size would cut the header instead, so
    // callers pass a larger one.
    bytes.resize(static_cast<std::size_t>(headerLength));
    return bytes;
}

// The body is stored by column: first each path with its length before it, then the hashes, then
// the pairs of start and end. One entry named "a" takes 4 + 1 + 20 + 16 = 41 bytes.
Bytes BodyOf(std::vector<std::pair<std::string, std::pair<std::int64_t, std::int64_t>>> entries) {
    MemoryStream body;
    BEBinaryWriter writer(body);
    for (const auto& [path, range] : entries) {
        writer.Write<std::int32_t>(static_cast<std::int32_t>(path.size()));
        writer.Write(Engine::AsBytes(path));
    }
    for (std::size_t i = 0; i < entries.size(); ++i) writer.Write(Bytes(20, 7));
    for (const auto& [path, range] : entries) {
        // The 64-bit type of the pair decides the width written here. A narrower type would shift
        // whatever follows.
        writer.Write(range.first);
        writer.Write(range.second);
    }
    return body.bytes;
}

TEST(PackHeader, WritesAndReadsBackWithItsOwnLength) {
    RPKDict dict(HashMethod::SHA1);
    dict.Add(Entry("ui/main.bundle", 0, 99));
    // Ends are inclusive, so this entry is one byte long and starts right behind the 100 bytes of
    // the first. The path also covers text outside ASCII, whose length counts bytes.
    dict.Add(Entry("表/植物.bytes", 100, 100));
    MemoryStream file;
    const RPKHeader written = Written(dict.ToRPKHeader(), file);

    EXPECT_EQ(written.headerLength, file.Length());
    EXPECT_EQ(file.Position(), file.Length());
    // Writing left the stream at its end, and ReadHeaderLength reads from the current position.
    file.SetPosition(0);
    EXPECT_EQ(RPKHeader::ReadHeaderLength(file), written.headerLength);

    const RPKHeader read = ReadBack(file.bytes);
    EXPECT_EQ(read.version, 2);
    EXPECT_EQ(read.hashMethod, HashMethod::SHA1);
    EXPECT_EQ(read.files, written.files);
    EXPECT_EQ(read.hashes, written.hashes);
    EXPECT_EQ(read.offsets, (std::vector<std::int64_t>{0, 99, 100, 100}));
    EXPECT_EQ(RPKDict(read).ToString(), dict.ToString());
}

TEST(PackHeader, ReadsAnEmptyHeaderAndTheFirstVersion) {
    MemoryStream empty;
    Written(RPKDict(HashMethod::GitHash).ToRPKHeader(), empty);
    const RPKHeader none = ReadBack(empty.bytes);
    EXPECT_EQ(none.fileCount, 0);
    EXPECT_EQ(none.hashMethod, HashMethod::GitHash);

    RPKHeader first;
    // Version 1 has no method byte, so its header length sits in bytes 8 to 11, one earlier than
    // in version 2. Its hashes are read as MD5.
    first.version = 1;
    first.hashMethod = HashMethod::MD5;
    first.fileCount = 1;
    first.files = {"a"};
    first.hashes.assign(16, 3);
    first.offsets = {0, 4};
    MemoryStream file;
    Written(first, file);
    file.SetPosition(0);
    EXPECT_EQ(RPKHeader::ReadHeaderLength(file), file.Length());
    EXPECT_EQ(file.bytes[8] << 24 | file.bytes[9] << 16 | file.bytes[10] << 8 | file.bytes[11], file.Length());
    const RPKHeader read = ReadBack(file.bytes);
    EXPECT_EQ(read.hashMethod, HashMethod::MD5);
    EXPECT_EQ(read.offsets, first.offsets);
}

TEST(PackHeader, HoldsAsManyEntriesAsAPackMay) {
    RPKHeader header;
    header.hashMethod = HashMethod::SHA1;
    header.fileCount = RPKHeader::MaxFileCount;
    for (int i = 0; i < header.fileCount; ++i) {
        header.files.push_back(fmt::format("AssetBundles/ui/panel_{}.abundle", i));
        header.offsets.insert(header.offsets.end(), {i, i});
    }
    header.hashes.assign(static_cast<std::size_t>(header.fileCount) * 20, 7);
    MemoryStream file;
    Written(header, file);
    EXPECT_EQ(ReadBack(file.bytes).files.back(), header.files.back());
    // The length worked out without a stream has to match what Write really produced.
    EXPECT_EQ(header.WrittenLength(), file.Length());

    // Each column grows by the one entry, so the header stays consistent and the count is what
    // breaks the limit.
    header.fileCount += 1;
    header.files.push_back("one more");
    header.offsets.insert(header.offsets.end(), {0, 0});
    header.hashes.resize(header.hashes.size() + 20);
    MemoryStream tooMany;
    EXPECT_THROW(header.Write(tooMany), std::length_error);
    EXPECT_THROW(header.WrittenLength(), std::length_error);

    // Few entries, but a body that unpacks beyond what a reader takes.
    RPKHeader longPath;
    longPath.hashMethod = HashMethod::SHA1;
    longPath.fileCount = 1;
    // The path alone fills the body's limit. Its length field, hash and offsets add 4 + 20 + 16
    // bytes, which puts the body 40 bytes over.
    longPath.files = {std::string(RPKHeader::MaxBodyLength, 'a')};
    longPath.hashes.assign(20, 7);
    longPath.offsets = {0, 0};
    MemoryStream tooLong;
    EXPECT_THROW(longPath.Write(tooLong), std::length_error);
}

TEST(PackHeader, RefusesWhatNoWriterMakes) {
    // Five below the largest 64-bit value. Adding a header length, which is at least 17, would
    // overflow, so an end like this has to be refused before such a sum.
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max() - 5;
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"another magic", Engine::ToBytes("PK\3\4 and more bytes than a header needs")},
        {"a cut magic", Engine::ToBytes("CRP")},
        {"a negative count", Forged(-1, {})},
        {"a count far beyond the body", Forged(2'000'000'000, BodyOf({{"a", {0, 1}}}))},
        {"a negative path length", Forged(1, Bytes{0xFF, 0xFF, 0xFF, 0xFE})},
        {"a huge path length", Forged(1, Bytes{0x7F, 0xFF, 0xFF, 0xFF, 'a'})},
        {"a negative start", Forged(1, BodyOf({{"a", {-1, 3}}}))},
        {"an end before its start", Forged(2, BodyOf({{"a", {0, 9}}, {"b", {10, 9}}}))},
        {"an end beyond 64 bits", Forged(1, BodyOf({{"a", {0, huge}}}))},
        {"a header length inside the fixed fields", Forged(0, {}, 3)},
        {"a cut body",
         [] {
             Bytes bytes = Forged(1, BodyOf({{"a", {0, 1}}}));
             // Cuts into the 8 bytes of checksum and size that end a gzip member, while the header
             // length still counts the missing bytes.
             bytes.resize(bytes.size() - 6);
             return bytes;
         }()},
        {"a body longer than its counts", Forged(1, BodyOf({{"a", {0, 1}}, {"b", {2, 3}}}))},
        {"bytes between the body and the header's end",
         PaddedTo(Forged(1, BodyOf({{"a", {0, 1}}})).size() + 3, 1, BodyOf({{"a", {0, 1}}}))},
        // Within what a pack holds each would read, at the cost of gigabytes for a few kilobytes of header.
        {"more entries than a pack holds",
         Forged(RPKHeader::MaxFileCount + 1, Bytes((RPKHeader::MaxFileCount + 1) * (4 + 20 + 16), 0))},
        {"a header longer than a pack holds", PaddedTo(RPKHeader::MaxHeaderLength + 1, 1, BodyOf({{"a", {0, 1}}}))},
        {"a body that unpacks beyond what a pack holds",
         Forged(1, BodyOf({{std::string(RPKHeader::MaxBodyLength, 'a'), {0, 1}}}))},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_THROW(ReadBack(bytes), Engine::FormatError) << what;
    }
    // A length that no header has is refused from the first bytes, before the rest is fetched.
    for (const std::int32_t length : {16, RPKHeader::MaxHeaderLength + 1, std::numeric_limits<std::int32_t>::max()}) {
        // 16 is one short of the fixed fields, and the second value is one above the limit. Both
        // edges are tried, and the largest 32-bit value too.
        MemoryStream start(Forged(0, {}, length));
        EXPECT_THROW(RPKHeader::ReadHeaderLength(start), Engine::FormatError) << length;
    }
    // As long as the 17 fixed bytes, so the magic is at fault and not a stream that ends early.
    MemoryStream wrong(Engine::ToBytes("NOPE1234567890123"));
    try {
        RPKHeader::ReadHeaderLength(wrong);
        // Reached when nothing was thrown. The catch is needed to compare the exact text.
        ADD_FAILURE();
    } catch (const Engine::FormatError& error) {
        EXPECT_STREQ(error.what(), "Can not read file Header!");
    }
    Bytes unknownMethod = Forged(0, {});
    // Byte 8 holds the hash method. An unknown one raises NotSupported, not the FormatError of
    // damaged input, so it has its own check.
    unknownMethod[8] = 9;
    EXPECT_THROW(ReadBack(unknownMethod), Engine::NotSupported);
}

}  // namespace
