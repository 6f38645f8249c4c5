/*
 * Provides the seeking, reading and copying helpers that any Stream shares, and the two streams at
 * the bottom of a stack: one over a C FILE, one over a byte vector. The helpers reach the data
 * through the virtual calls alone, so they work on whatever a derived stream overrides. FileStream
 * sends its file operations through Handle, which throws once Close has given the file up.
 * MemoryStream keeps one position for both reading and writing.
 */
#include "engine/base/Stream.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "engine/base/Parse.h"

namespace Engine {
namespace {

constexpr std::size_t CopyBufferSize = 4096;
// Gathers small reads and writes into few system calls.
constexpr std::size_t FileCacheSize = 64 * 1024;

const char* OpenFlags(FileStream::Mode mode) {
    // "r" needs an existing file, "w+" empties or creates one and allows reading back, and "a"
    // puts each write at the end. The "e" keeps the descriptor from being inherited by programs
    // that this process executes.
    if (mode == FileStream::Mode::Read) return "rbe";
    return mode == FileStream::Mode::Create ? "w+be" : "abe";
}

}  // namespace

std::size_t Stream::Read(ByteBuffer) { throw NotSupported("the stream cannot be read"); }
void Stream::Write(ByteView) { throw NotSupported("the stream cannot be written"); }
std::int64_t Stream::Length() const { throw NotSupported("the stream has no length"); }
std::int64_t Stream::Position() const { throw NotSupported("the stream has no position"); }
void Stream::SetPosition(std::int64_t) { throw NotSupported("the stream cannot seek"); }

// Turns the offset into an absolute one: -10 from the End of 100 bytes becomes SetPosition(90).
std::int64_t Stream::Seek(std::int64_t offset, SeekOrigin origin) {
    if (origin == SeekOrigin::Current) offset += Position();
    if (origin == SeekOrigin::End) offset += Length();
    SetPosition(offset);
    return Position();
}

// Read may deliver less than was asked for, so the rest of the buffer is tried again. Bytes taken
// before a throw are not put back.
void Stream::ReadExactly(ByteBuffer buffer) {
    while (!buffer.empty()) {
        const auto count = Read(buffer);
        if (count == 0) throw FormatError("unexpected end of data");
        buffer = buffer.subspan(count);
    }
}

Bytes Stream::ReadToEnd(std::size_t limit) {
    Bytes content;
    std::array<std::uint8_t, CopyBufferSize> buffer;
    while (const auto count = Read(buffer)) {
        // The content never exceeds the limit, so this subtraction cannot wrap, while adding count
        // to the size could. With a limit of 5000, a first piece of 4096 leaves room for 904.
        if (count > limit - content.size()) throw FormatError("more data than allowed");
        content.insert(content.end(), buffer.begin(), buffer.begin() + count);
    }
    return content;
}

void Stream::CopyTo(Stream& target, ByteBuffer buffer) {
    while (const auto count = Read(buffer)) target.Write(buffer.first(count));
}

void Stream::CopyTo(Stream& target) {
    std::array<std::uint8_t, CopyBufferSize> buffer;
    CopyTo(target, buffer);
}

FileStream::FileStream(const Path& path, Mode mode)
    : path(path),
      mode(mode),
      cache(std::make_unique_for_overwrite<char[]>(FileCacheSize)),
      file(std::fopen(path.c_str(), OpenFlags(mode)), &std::fclose) {
    if (!file) throw FileError("cannot open", path);
    // setvbuf has to precede any other operation on the FILE. The cache is declared before the
    // file and so destroyed after it, because the closing fclose still writes from it.
    std::setvbuf(file.get(), cache.get(), _IOFBF, FileCacheSize);
}

std::FILE* FileStream::Handle() const {
    if (!file) throw std::logic_error("the file is closed: " + path.string());
    return file.get();
}

std::size_t FileStream::Read(ByteBuffer buffer) {
    if (buffer.empty()) return 0;
    const auto count = std::fread(buffer.data(), 1, buffer.size(), Handle());
    // A short count means either the end or a failure, and only ferror tells them apart.
    if (count < buffer.size() && std::ferror(Handle())) throw FileError("cannot read", path);
    return count;
}

void FileStream::Write(ByteView bytes) {
    // The whole span is written as one element, so success is 1. An empty span would return 0 and
    // look like a failure.
    if (!bytes.empty() && std::fwrite(bytes.data(), bytes.size(), 1, Handle()) != 1) {
        throw FileError("cannot write", path);
    }
}

void FileStream::Flush() {
    if (std::fflush(Handle()) != 0) throw FileError("cannot write", path);
}

void FileStream::Close() {
    // fclose ends the FILE even when it fails, so it is released first and the destructor cannot
    // close it again. A second Close does nothing.
    if (file && std::fclose(file.release()) != 0) throw FileError("cannot write", path);
}

std::int64_t FileStream::Length() const {
    struct stat status;
    // fstat sees only what has left the cache, so pending writes are flushed before measuring.
    const bool flushed = mode == Mode::Read || std::fflush(Handle()) == 0;
    if (!flushed || fstat(fileno(Handle()), &status) != 0) throw FileError("cannot measure", path);
    return status.st_size;
}

std::int64_t FileStream::Position() const { return ftello(Handle()); }

void FileStream::SetPosition(std::int64_t position) {
    if (fseeko(Handle(), position, SEEK_SET) != 0) throw FileError("cannot seek in", path);
}

std::size_t MemoryStream::Read(ByteBuffer buffer) {
    // The position may lie past the end, where the subtraction below would wrap.
    if (position >= bytes.size()) return 0;
    const auto count = std::min(buffer.size(), bytes.size() - position);
    std::copy_n(bytes.begin() + position, count, buffer.begin());
    position += count;
    return count;
}

void MemoryStream::Write(ByteView content) {
    // Grows the vector only when the write passes its end. With 3 bytes and position 5, writing 2
    // gives 7 bytes, the gap being filled by resize.
    bytes.resize(std::max(bytes.size(), position + content.size()));
    std::ranges::copy(content, bytes.begin() + position);
    position += content.size();
}

void MemoryStream::SetPosition(std::int64_t value) {
    if (value < 0) throw std::out_of_range("position");
    position = static_cast<std::size_t>(value);
}

}  // namespace Engine
