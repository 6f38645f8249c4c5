/*
 * Pins the exact bytes that the data file cipher, the stream cipher, the MD5 helper and the byte
 * dump produce. Inputs are simple counting or zero bytes, so that the expected output can be
 * worked out in the test or read straight from the key's box. Range errors, empty keys and a
 * failing stream are checked beside the normal results.
 */
#include <numeric>

#include <gmock/gmock.h>

#include "framework/crypto/CustomEncrypt.h"
#include "framework/crypto/Encrypt.h"
#include "framework/crypto/EncryptTool.h"
#include "framework/crypto/MD5Tool.h"
#include "platform/Deployment.h"
#include "support/Harness.h"

using namespace Corvane;
using namespace testing;
using Engine::Bytes;

namespace {

Bytes Counting(std::size_t length) {
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

TEST(DataFileCipher, MirrorsAndMasksEveryBlockButAFullLastOne) {
    Platform::Deployment::SetText("dataKey", "A123456789abcdef");
    struct Case {
        std::size_t length;
        std::vector<std::pair<int, int>> changed;  // The first and last position of each block.
    };
    // A block is 256 bytes. Of 300 bytes, the full block and the 44 left over are both changed; of
    // 512, the last block is full and stays plain; 256 is a single full last block, so nothing
    // changes.
    for (const auto& [length, changed] :
         {Case{0, {}}, {10, {{0, 9}}}, {256, {}}, {300, {{0, 255}, {256, 299}}}, {512, {{0, 255}}}}) {
        const Bytes plain = Counting(length);
        Bytes expected = plain;
        for (const auto& [first, last] : changed) {
            // Position i takes the byte from the mirrored position, masked with the key's first
            // character. For length 10, byte 0 becomes 9 ^ 'A' and byte 9 becomes 0 ^ 'A'. Doing
            // this twice restores the input.
            for (int i = first; i <= last; ++i) expected[i] = plain[first + last - i] ^ 'A';
        }
        EXPECT_EQ(EncryptTool::Encrypt(plain), expected) << length;
        EXPECT_EQ(EncryptTool::Decrypt(expected), plain) << length;
    }
    EXPECT_THROW(CustomEncrypt(""), std::invalid_argument);
    EXPECT_THAT(EncryptTool::ABEncrypt({1}), ElementsAre(0, 9, 8, 1));
}

TEST(StreamCipher, RepeatsTheKeysBoxFromTheStartOfTheRange) {
    const Bytes box = Encrypt::create_box("farm");
    EXPECT_EQ(MD5Tool::GetMD5(box), "c96ecf7b2d3809d920a675ef4047833a");
    // A character counts by its low byte: U+4E61 as 'a'.
    EXPECT_EQ(Encrypt::create_box("f乡rm"), box);

    // Encrypting zeros leaves the bare key stream in the message. The box has 255 bytes, so a
    // range of 300 takes it once in full and then its first 45 bytes, with 2 bytes before and 1
    // after left untouched.
    Bytes message(303);
    Encrypt::encrypt(box, message, 2, 300);
    Bytes expected{0, 0};
    expected.insert(expected.end(), box.begin(), box.end());
    expected.insert(expected.end(), box.begin(), box.begin() + 45);
    expected.push_back(0);
    EXPECT_EQ(message, expected);

    // 4 + 300 is one past the 303 bytes of the message.
    EXPECT_THROW(Encrypt::encrypt(box, message, 4, 300), std::out_of_range);
    EXPECT_THROW(Encrypt::encrypt(box, message, -1, 1), std::out_of_range);
    EXPECT_THROW(Encrypt::create_box(""), std::invalid_argument);
    Encrypt::InitDataBox();
    EXPECT_THAT(Encrypt::DataBoxDict, SizeIs(4));
}

TEST(MD5Tool, DigestsAStreamFromItsPositionAndLogsAFailure) {
    Testing::ExpectErrors({"GetMD5() fail"});
    Engine::MemoryStream stream(Engine::ToBytes("--a"));
    stream.SetPosition(2);
    EXPECT_EQ(MD5Tool::GetMD5(stream), "0cc175b9c0f1b6a831c399e269772661");

    Engine::Stream unreadable;
    EXPECT_EQ(MD5Tool::GetMD5(unreadable), std::nullopt);
    EXPECT_THAT(Testing::Errors(), ElementsAre(StartsWith("GetMD5() fail, error:")));
}

TEST(EncryptTool, DumpsOnlyTheEndsOfALongList) {
    EXPECT_EQ(EncryptTool::GetStrByByteList(Bytes{5, 0}, false, true), "长度：2\n101|0|");
    // Of 60 values the first 25 and the last 25 are shown, so 24 is followed by 35. Passing true
    // below lists them in full.
    EXPECT_THAT(EncryptTool::GetStrByByteList(Counting(60)), HasSubstr("|24|35|"));
    EXPECT_THAT(EncryptTool::GetStrByByteList(Counting(60), true), HasSubstr("|24|25|"));
}

}  // namespace
