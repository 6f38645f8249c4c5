// A growable byte buffer with a read and a write offset; the unread data lies between the two. Integers are
// little-endian, or big-endian with `bReverse`. Whatever would reach outside an array throws std::out_of_range and
// leaves the buffer as it was. Not thread-safe.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/base/Bytes.h"

namespace ByteArrayUtils {

void Reverse(std::span<std::uint8_t> bytes);
void Reverse(std::span<std::uint8_t> bytes, int index, int length);
// The two ranges may overlap.
void Copy(Engine::ByteView src, int srcOffset, std::span<std::uint8_t> dst, int dstOffset, int count);

}  // namespace ByteArrayUtils

class ByteArray {
public:
    static constexpr int INCREAT_SIZE = 100;  // The array grows to multiples of this.

    bool consume = true;        // While false, reads leave the read offset in place.
    std::int64_t Position = 0;  // The owner's to use; no read or write looks at it.

    ByteArray() = default;
    explicit ByteArray(Engine::Bytes bytes) { SetBuffer(std::move(bytes)); }

    bool CanRead() const { return DataSize() >= 0; }
    bool CanSeek() const { return DataSize() > 0; }
    bool CanWrite() const { return true; }

    // The unread count. It is negative after an integer read that went past the write offset.
    int DataSize() const { return writeOffset - readOffset; }
    int GetDataLength() const { return DataSize(); }
    std::int64_t Length() const { return DataSize(); }
    // Valid until the next write.
    Engine::ByteView Unread() const;

    int ReadOffset() const { return readOffset; }
    int WriteOffset() const { return writeOffset; }
    int GetHeadOffset() const { return readOffset; }
    void SetReadOffset(int offset) { readOffset = CheckedOffset(offset); }
    void SetWriteOffset(int offset) { writeOffset = CheckedOffset(offset); }
    void SetHeadOffset(int offset) { SetReadOffset(offset); }
    void ConsumeByte(int len) { readOffset = CheckedOffset(std::int64_t{readOffset} + len); }
    void ReUse() { readOffset = writeOffset = 0; }
    // Moves the unread bytes to the front.
    void CleanReadOffset();

    // The whole backing array, whatever the offsets.
    std::span<std::uint8_t> GetBuffer() { return byteBuffer; }
    Engine::ByteView GetBuffer() const { return byteBuffer; }
    // Adopts the bytes as unread data.
    void SetBuffer(Engine::Bytes bytes);
    void ClearBuffer() { SetBuffer({}); }
    // Starts over with a zero-filled array of that size and no unread data. A negative size does nothing.
    void SetLength(std::int64_t value);
    // Makes room for that many bytes at the write offset, by compacting if that is enough.
    void RequestBufferSize(int expectLength);

    // A negative size stands for the length of `buffer`.
    void writeBytes(Engine::ByteView buffer, int offset = 0, int size = -1);
    void Write(Engine::ByteView buffer, int offset, int count) { writeBytes(buffer, offset, count); }
    void writeInt8(std::uint8_t value) { WriteInteger(value, 1, false); }
    void writeInt16(std::int16_t value, bool bReverse = false) { WriteInteger(value, 2, bReverse); }
    void writeInt32(std::int32_t value, bool bReverse = false) { WriteInteger(value, 4, bReverse); }
    void writeInt64(std::int64_t value, bool bReverse = false) { WriteInteger(value, 8, bReverse); }
    // Appends the whole backing array of `other`, not just its unread data.
    void writeByteBuffer(const ByteArray& other) { writeBytes(other.byteBuffer); }
    // Overwrites from `position` bytes after the read offset on, moving the write offset when the copy ends past it.
    void overrideBytes(Engine::ByteView buffer, int offset, int size, int position);

    // Copies at most the unread bytes and returns how many.
    int readBytes(std::span<std::uint8_t> buffer, int offset, int nLen);
    int Read(std::span<std::uint8_t> buffer, int offset, int count) { return readBytes(buffer, offset, count); }
    // These stop at the end of the backing array, not at the write offset.
    std::uint8_t readInt8() { return static_cast<std::uint8_t>(ReadInteger(1, false)); }
    std::int8_t ReadSbyte() { return static_cast<std::int8_t>(readInt8()); }
    std::int16_t readInt16(bool bReverse = false) { return static_cast<std::int16_t>(ReadInteger(2, bReverse)); }
    std::int32_t readInt32(bool bReverse = false) { return static_cast<std::int32_t>(ReadInteger(4, bReverse)); }
    std::int64_t readInt64(bool bReverse = false) { return static_cast<std::int64_t>(ReadInteger(8, bReverse)); }

    // Both index the backing array. Outside it, ByteAtIndex gives 0.
    std::int8_t ByteAtIndex(int index) const;
    ByteArray copyBufferPart(int startIndex, int nCount) const;
    ByteArray copyBufferAll() const;

    std::string dataString() const { return {}; }
    void Flush() {}
    // Always throws std::logic_error.
    [[noreturn]] void Seek(std::int64_t offset);

private:
    int Capacity() const { return static_cast<int>(byteBuffer.size()); }
    int CheckedOffset(std::int64_t offset) const;
    void GrowTo(std::int64_t size);
    // The source's bytes, set aside because making room may move them.
    static Engine::Bytes TakeCopy(Engine::ByteView buffer, int offset, int size);
    void WriteInteger(std::int64_t value, int size, bool bigEndian);
    std::uint64_t ReadInteger(int size, bool bigEndian);

    Engine::Bytes byteBuffer;
    int readOffset = 0;
    int writeOffset = 0;
};
