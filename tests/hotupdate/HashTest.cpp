/*
 * Checks digests, hex conversion, the path dictionary and the stream wrappers against fixed
 * values. Digests go from text through a memory stream into hex, so that each can be compared with
 * a well-known string. The dictionary test turns a header into a dictionary, changes an entry and
 * turns it back. The stream tests keep using one base from statement to statement, so its position
 * carries over and their order matters.
 */
#include <gtest/gtest.h>

#include "hotupdate/pack/HashUtils.h"
#include "hotupdate/pack/RPKDict.h"
#include "hotupdate/pack/SubStream.h"
#include "support/Harness.h"

using namespace Corvane::RPK;
using Engine::Bytes;
using Engine::MemoryStream;

namespace {

std::string Hex(HashMethod method, std::string_view content) {
    MemoryStream stream(Engine::AsBytes(content));
    return HashUtils::BytesToHexString(HashUtils::ComputeHash(method, stream));
}

TEST(PackHashes, MatchTheWellKnownDigests) {
    EXPECT_EQ(Hex(HashMethod::MD5, ""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hex(HashMethod::SHA1, "abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // What `git hash-object` prints for a file holding "abc".
    EXPECT_EQ(Hex(HashMethod::GitHash, "abc"), "f2ba8f84ab5c1bce84a7b441cb1959cfc7093b7f");
    // The overload that takes bytes has to agree with the one on streams, which Hex goes through.
    EXPECT_EQ(HashUtils::BytesToHexString(HashUtils::ComputeGitHash(Engine::AsBytes("abc"))),
              Hex(HashMethod::GitHash, "abc"));
    EXPECT_EQ(HashUtils::GetHashLength(HashMethod::MD5), 16);
    EXPECT_EQ(HashUtils::GetHashLength(HashMethod::GitHash), 20);
    EXPECT_THROW(HashUtils::GetHashLength(static_cast<HashMethod>(3)), Engine::NotSupported);
}

TEST(PackHashes, CompareAndConvert) {
    EXPECT_TRUE(HashUtils::Validate(Bytes(20, 1), Bytes(20, 1)));
    EXPECT_TRUE(HashUtils::Validate(Bytes(), Bytes()));
    EXPECT_FALSE(HashUtils::Validate(Bytes(16, 1), Bytes(20, 1)));
    EXPECT_EQ(HashUtils::HexStringToBytes("0aFf"), (Bytes{0x0A, 0xFF}));
    // An odd number of digits is refused, and so is a character that is no hex digit.
    EXPECT_THROW(HashUtils::HexStringToBytes("abc"), std::invalid_argument);
    EXPECT_THROW(HashUtils::HexStringToBytes("zz"), std::invalid_argument);

    RPKFileInfo info(HashMethod::SHA1);
    info.file = "a.txt";
    info.hash = HashUtils::ComputeSha1(Engine::AsBytes("abc"));
    // Ends are inclusive and count the type byte that a pack stores before the content, so three
    // bytes of content run from 0 to 3. Validate hashes the plain content, not this range.
    info.end = 3;
    MemoryStream content(Engine::AsBytes("abc"));
    Bytes computed;
    EXPECT_TRUE(info.Validate(content, computed));
    EXPECT_EQ(computed, info.hash);
    EXPECT_EQ(info.ToString(), "[a9993e364706816aba3e25717850c26c9cd0d89d][0:3]a.txt");
}

TEST(PackDictionary, KeepsTheFirstOfTwinPathsAndTheOrderOfAdding) {
    Testing::ExpectErrors({"重复的键值"});
    RPKHeader header;
    header.hashMethod = HashMethod::MD5;
    header.fileCount = 3;
    header.files = {"b", "a", "b"};
    header.hashes.assign(48, 0);
    // Start and end in the order of the files: the first b has 0 to 0, a has 1 to 1, and the
    // second b, which is dropped with a logged error, has 2 to 2.
    header.offsets = {0, 0, 1, 1, 2, 2};
    RPKDict dict(header);
    ASSERT_EQ(dict.Dict.size(), 2u);
    EXPECT_EQ(dict.Dict.at("b").start, 0);
    EXPECT_EQ(Testing::CountLogged("重复的键值"), 1);

    RPKFileInfo replaced(HashMethod::MD5);
    replaced.file = "b";
    replaced.start = replaced.end = 9;
    replaced.hash.assign(16, 0);
    // Unlike the constructor, Add replaces the entry of a path it already holds. The entry keeps
    // its place, so b stays ahead of a.
    dict.Add(replaced);
    const RPKHeader merged = dict.ToRPKHeader();
    EXPECT_EQ(merged.files, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(merged.offsets, (std::vector<std::int64_t>{9, 9, 1, 1}));
}

TEST(PackStreams, ASubStreamEndsAtItsLengthAndTellsOfACutBase) {
    MemoryStream base(Engine::AsBytes("0123456789abcdefghij"));
    SubStream window(base, 2, 10);
    EXPECT_EQ(Engine::AsText(window.ReadToEnd(100)), "23456789ab");
    EXPECT_EQ(window.Missing(), 0);
    EXPECT_EQ(base.Position(), 12);

    // The start counts from where the base stands, not from its beginning: 12 + 5 = 17, which
    // leaves h, i and j, so 7 of the 10 bytes are missing.
    SubStream beyond(base, 5, 10);
    EXPECT_EQ(Engine::AsText(beyond.ReadToEnd(100)), "hij");
    EXPECT_EQ(beyond.Missing(), 7);
    EXPECT_THROW(SubStream(base, -1, 1), std::out_of_range);
    EXPECT_THROW(SubStream(base, 0, -1), std::out_of_range);
}

TEST(PackStreams, AGitHashStreamSeeksAcrossItsPrefix) {
    MemoryStream base(Engine::AsBytes("abc"));
    GitHashStream prefixed(base);
    EXPECT_EQ(prefixed.Length(), 10);
    // The prefix takes 7 bytes with its zero. The explicit count of 10 keeps that zero from ending
    // the literal.
    EXPECT_EQ(std::string(Engine::AsText(prefixed.ReadToEnd(100))), std::string("blob 3\0abc", 10));
    prefixed.SetPosition(8);
    EXPECT_EQ(Engine::AsText(prefixed.ReadToEnd(100)), "bc");
    // From the end, 10 - 9 = 1 lies inside the prefix again, so the base has to be read from its
    // start once more.
    prefixed.Seek(-9, Engine::SeekOrigin::End);
    EXPECT_EQ(prefixed.Position(), 1);
    EXPECT_EQ(std::string(Engine::AsText(prefixed.ReadToEnd(100))), std::string("lob 3\0abc", 9));
}

}  // namespace
