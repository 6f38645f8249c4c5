/*
 * Keeps a byte array with two int offsets, both between 0 and the array's size. Writes first make
 * room through RequestBufferSize, which may move the unread bytes to the front or enlarge the
 * array, and then advance the write offset; reads advance the read offset while `consume` is set.
 * Range checks go through Slice, and sizes pass CheckedSize so that they fit the offsets.
 */
#include "save/http/ByteArray.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "framework/logging/Logger.h"

namespace {

template <class Byte>
std::span<Byte> Slice(std::span<Byte> bytes, std::int64_t index, std::int64_t count) {
    // The 64-bit sum cannot overflow for int arguments. Four bytes at 98 of 100 fail, as 102 >
    // 100, while zero bytes at 100 pass, which lets CheckedOffset accept the very end.
    if (index < 0 || count < 0 || index + count > std::ssize(bytes)) {
        throw std::out_of_range(Engine::Format("{0} bytes at {1} of an array of {2}", count, index, bytes.size()));
    }
    return bytes.subspan(index, count);
}

int CheckedSize(std::int64_t size) {
    if (size > std::numeric_limits<int>::max()) throw std::overflow_error("A ByteArray cannot be that large");
    return static_cast<int>(size);
}

[[noreturn]] void FailRead(std::string_view operation) {
    const auto text = Engine::Format(" Failed: 长度越界  NetReader: {0} ", operation);
    Logger::Log(text);
    throw std::out_of_range(text);
}

}  // namespace

void ByteArrayUtils::Reverse(std::span<std::uint8_t> bytes) { std::ranges::reverse(bytes); }
void ByteArrayUtils::Reverse(std::span<std::uint8_t> bytes, int index, int length) {
    Reverse(Slice(bytes, index, length));
}

void ByteArrayUtils::Copy(Engine::ByteView src, int srcOffset, std::span<std::uint8_t> dst, int dstOffset, int count) {
    // Both slices are checked before a byte moves. A count of zero skips the checks, so its
    // offsets may be anything.
    if (count != 0) std::memmove(Slice(dst, dstOffset, count).data(), Slice(src, srcOffset, count).data(), count);
}

Engine::ByteView ByteArray::Unread() const { return Slice(GetBuffer(), readOffset, std::max(DataSize(), 0)); }

int ByteArray::CheckedOffset(std::int64_t offset) const {
    Slice(GetBuffer(), offset, 0);
    return static_cast<int>(offset);
}

void ByteArray::CleanReadOffset() {
    const int unread = std::max(DataSize(), 0);
    // With offsets 30 and 50, the 20 unread bytes move to the front and the offsets become 0 and
    // 20. If reads have passed the write offset, both become 0.
    ByteArrayUtils::Copy(byteBuffer, readOffset, byteBuffer, 0, unread);
    readOffset = 0;
    writeOffset = unread;
}

void ByteArray::SetBuffer(Engine::Bytes bytes) {
    // The size is taken before the move empties `bytes`, and a size that is too large throws
    // before anything changes.
    writeOffset = CheckedSize(std::ssize(bytes));
    readOffset = 0;
    byteBuffer = std::move(bytes);
}

void ByteArray::SetLength(std::int64_t value) {
    if (value < 0) return;
    byteBuffer = Engine::Bytes(CheckedSize(value));
    ReUse();
}

void ByteArray::GrowTo(std::int64_t size) {
    // Rounds up in 64 bits before the check: 101 becomes 200, and 100 stays 100. The array never
    // shrinks here.
    if (size > Capacity()) byteBuffer.resize(CheckedSize((size + INCREAT_SIZE - 1) / INCREAT_SIZE * INCREAT_SIZE));
}

void ByteArray::RequestBufferSize(int expectLength) {
    if (Capacity() - writeOffset >= expectLength) return;
    // With capacity 100 and offsets 60 and 90, a request for 30 needs 60 in all, so compacting is
    // enough. A request for 80 needs 110, and the array grows to 200.
    const std::int64_t needed = std::ssize(Unread()) + expectLength;
    const bool grows = needed > Capacity();
    // Growing comes before compacting, so that a failure to grow leaves the bytes and offsets
    // untouched.
    GrowTo(needed);
    CleanReadOffset();
    // Reads may run past the write offset, and a grown array shows them nothing of the old one.
    if (grows) std::fill(byteBuffer.begin() + writeOffset, byteBuffer.end(), 0);
}

Engine::Bytes ByteArray::TakeCopy(Engine::ByteView buffer, int offset, int size) {
    // A negative size means the full length, not the rest after `offset`, so it goes only with
    // offset 0.
    const auto source = Slice(buffer, offset, size < 0 ? CheckedSize(std::ssize(buffer)) : size);
    return {source.begin(), source.end()};
}

void ByteArray::writeBytes(Engine::ByteView buffer, int offset, int size) {
    if (buffer.empty()) return;
    const auto bytes = TakeCopy(buffer, offset, size);
    const int count = static_cast<int>(bytes.size());
    RequestBufferSize(count);
    ByteArrayUtils::Copy(bytes, 0, byteBuffer, writeOffset, count);
    writeOffset += count;
}

void ByteArray::overrideBytes(Engine::ByteView buffer, int offset, int size, int position) {
    if (buffer.empty()) return;
    if (position < 0) throw std::out_of_range("The position lies before the read offset");
    const auto bytes = TakeCopy(buffer, offset, size);
    const int count = static_cast<int>(bytes.size());
    RequestBufferSize(count);
    // Computed after RequestBufferSize, which may have changed `readOffset`; `position` is
    // relative and stays valid. With offsets 0 and 10, three bytes at position 4 end at 7 and
    // leave the write offset alone; at position 9 they end at 12 and move it there.
    const int end = CheckedSize(std::int64_t{readOffset} + position + count);
    GrowTo(end);
    ByteArrayUtils::Copy(bytes, 0, byteBuffer, end - count, count);
    writeOffset = std::max(writeOffset, end);
}

void ByteArray::WriteInteger(std::int64_t value, int size, bool bigEndian) {
    RequestBufferSize(size);
    for (int i = 0; i < size; ++i) {
        // For 0x0102 in two bytes, big-endian shifts by 8 and then 0, storing 01 02; little-endian
        // stores 02 01.
        byteBuffer[writeOffset++] = static_cast<std::uint8_t>(value >> 8 * (bigEndian ? size - 1 - i : i));
    }
}

int ByteArray::readBytes(std::span<std::uint8_t> buffer, int offset, int nLen) {
    // Having no unread bytes is not a failure: the result is then 0. Only a negative length or a
    // read offset beyond the write offset fails.
    if (nLen < 0 || !CanRead()) FailRead("getBYTE");
    const int count = std::min(nLen, DataSize());
    ByteArrayUtils::Copy(byteBuffer, readOffset, buffer, offset, count);
    if (consume) readOffset += count;
    return count;
}

std::uint64_t ByteArray::ReadInteger(int size, bool bigEndian) {
    if (Capacity() - readOffset < size) FailRead("readInt" + std::to_string(size * 8));
    std::uint64_t value = 0;
    // Begins with the most significant byte, which little-endian keeps last: 34 12 gives 0x1234.
    // The typed readers in the header restore the sign by their casts.
    for (int i = 0; i < size; ++i) value = value << 8 | byteBuffer[readOffset + (bigEndian ? i : size - 1 - i)];
    if (consume) readOffset += size;
    return value;
}

std::int8_t ByteArray::ByteAtIndex(int index) const {
    return index >= 0 && index < Capacity() ? static_cast<std::int8_t>(byteBuffer[index]) : 0;
}

ByteArray ByteArray::copyBufferPart(int startIndex, int nCount) const {
    const auto part = Slice(GetBuffer(), startIndex, nCount);
    return ByteArray({part.begin(), part.end()});
}

ByteArray ByteArray::copyBufferAll() const { return copyBufferPart(readOffset, std::max(DataSize(), 0)); }

void ByteArray::Seek(std::int64_t) { throw std::logic_error("ByteArray::Seek is not implemented"); }
