/*
 * Checks a byte buffer with separate read and write offsets over one backing array: integers in
 * both byte orders, growth, refused ranges and copies. The unread part between the offsets is what
 * the tests compare, using input whose bytes count up from 0 so that each value shows where it
 * came from.
 */
#include "save/http/ByteArray.h"

#include <numeric>

#include "support/Harness.h"

using Engine::Bytes;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Up to 256 bytes, each byte equals its index. Beyond that the values would wrap.
Bytes Counting(int size) {
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

Bytes UnreadOf(const ByteArray& array) { return {array.Unread().begin(), array.Unread().end()}; }

}  // namespace

TEST(ByteArray, WritesAndReadsIntegersInBothByteOrders) {
    ByteArray array;
    // Little-endian is the default, and passing true selects big-endian.
    array.writeInt32(1);
    array.writeInt32(1, true);
    array.writeInt16(-2, true);
    array.writeInt64(0x0102030405060708);
    EXPECT_THAT(UnreadOf(array), ElementsAre(1, 0, 0, 0, 0, 0, 0, 1, 0xFF, 0xFE, 8, 7, 6, 5, 4, 3, 2, 1));

    // With consume off a read leaves the offset alone, so the same integer can be read again.
    array.consume = false;
    EXPECT_EQ(array.readInt32(), 1);
    array.consume = true;
    EXPECT_EQ(array.readInt32(), 1);
    EXPECT_EQ(array.readInt32(true), 1);
    EXPECT_EQ(array.readInt16(true), -2);
    // The number was written little-endian and is read big-endian, so its bytes come out reversed.
    EXPECT_EQ(array.readInt64(true), 0x0807060504030201);
    EXPECT_EQ(array.Length(), 0);
}

TEST(ByteArray, CompactsWhenThatIsEnoughAndOtherwiseGrowsInSteps) {
    ByteArray array(Counting(20));
    array.ConsumeByte(8);
    // 12 unread bytes and 90 new ones need 102, more than the 20 there are, so the buffer grows.
    // The write offset of 102 shows that the 8 consumed bytes were dropped on the way.
    array.writeBytes(Counting(90));
    EXPECT_EQ(array.GetBuffer().size(), 200u);
    EXPECT_EQ(array.WriteOffset(), 102);
    EXPECT_EQ(array.ByteAtIndex(0), 8);

    // Leaves the last two bytes, 88 and 89. With 198 more they fill the 200 exactly, so moving
    // them to the front is enough.
    array.ConsumeByte(100);
    array.writeBytes(Counting(198));
    EXPECT_EQ(array.GetBuffer().size(), 200u);
    EXPECT_THAT(array.GetBuffer().first(4), ElementsAre(88, 89, 0, 1));
}

TEST(ByteArray, ReadsStopAtTheBackingArrayAndLeaveTheOffsets) {
    ByteArray array(Counting(3));
    EXPECT_THROW(array.readInt32(), std::out_of_range);
    EXPECT_TRUE(Testing::Logged(" Failed: 长度越界  NetReader: readInt32 "));
    Bytes into(10);
    EXPECT_EQ(array.readBytes(into, 1, 10), 3);

    // The three old bytes are consumed, so the four that this makes readable are zeros.
    array.SetLength(4);
    EXPECT_EQ(array.readInt32(), 0);
    EXPECT_FALSE(array.CanRead());
}

TEST(ByteArray, RefusesRangesOutsideItsArrays) {
    ByteArray array(Counting(4));
    Bytes small(1);
    EXPECT_THROW(array.SetReadOffset(-1), std::out_of_range);
    EXPECT_THROW(array.SetWriteOffset(5), std::out_of_range);
    EXPECT_THROW(array.copyBufferPart(2, 3), std::out_of_range);
    EXPECT_THROW(array.writeBytes(small, 1, 1), std::out_of_range);
    EXPECT_THROW(array.readBytes(small, 0, 4), std::out_of_range);
    // One more than a 32-bit signed length can hold.
    EXPECT_THROW(array.SetLength(1LL << 31), std::overflow_error);
    EXPECT_EQ(array.ByteAtIndex(-1), 0);
    EXPECT_THAT(UnreadOf(array), ElementsAreArray(Counting(4)));
}

TEST(ByteArray, OverridingPastTheEndGrowsToCoverTheCopy) {
    ByteArray array(Counting(4));
    // The -1 takes the whole source, which lands at index 1.
    array.overrideBytes(Bytes{9}, 0, -1, 1);
    EXPECT_THAT(UnreadOf(array), ElementsAre(0, 9, 2, 3));

    // Two bytes written at 299 extend the length to 301, and the gap before them reads as 0.
    array.overrideBytes(Bytes{7, 8}, 0, 2, 299);
    ASSERT_EQ(array.Length(), 301);
    EXPECT_THAT(UnreadOf(array.copyBufferPart(298, 3)), ElementsAre(0, 7, 8));
}

TEST(ByteArray, AppendsAWholeBackingArrayEvenItsOwn) {
    ByteArray array(Counting(3));
    array.ConsumeByte(2);
    // Appends the whole backing array, consumed bytes included: the unread 2 is followed by 0, 1,
    // 2. Source and target are the same object, so growing must not spoil the source.
    array.writeByteBuffer(array);
    EXPECT_THAT(UnreadOf(array), ElementsAre(2, 0, 1, 2));
}
