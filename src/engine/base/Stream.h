// Byte streams that stack: a file or a piece of memory at the bottom, and views, packers and unpackers on top. Every
// failure is an exception; those of the file system are FileErrors. A stream belongs to one thread at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <stdexcept>

#include "engine/base/Bytes.h"
#include "engine/base/Files.h"

namespace Engine {

using ByteBuffer = std::span<std::uint8_t>;

// The stream, or the format, has no such operation.
class NotSupported : public std::logic_error {
public:
    using logic_error::logic_error;
};

enum class SeekOrigin { Begin, Current, End };

// What a stream does not override throws NotSupported.
class Stream {
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream() = default;

    virtual bool CanRead() const { return false; }
    virtual bool CanSeek() const { return false; }

    // How many bytes came; 0 only at the end.
    virtual std::size_t Read(ByteBuffer buffer);
    virtual void Write(ByteView bytes);
    virtual void Flush() {}
    // Unlike the destructor, this reports a last write that fails.
    virtual void Close() {}

    virtual std::int64_t Length() const;
    virtual std::int64_t Position() const;
    virtual void SetPosition(std::int64_t position);
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin);

    // Throws FormatError when the stream ends first.
    void ReadExactly(ByteBuffer buffer);
    // Throws FormatError when more than `limit` bytes come.
    Bytes ReadToEnd(std::size_t limit);
    void CopyTo(Stream& target, ByteBuffer buffer);
    void CopyTo(Stream& target);
};

class FileStream : public Stream {
public:
    enum class Mode {
        Read,
        Create,  // Empty, for writing and reading back.
        Append   // Made when it is missing.
    };

    FileStream(const Path& path, Mode mode);

    bool CanRead() const override { return mode != Mode::Append; }
    bool CanSeek() const override { return true; }
    std::size_t Read(ByteBuffer buffer) override;
    void Write(ByteView bytes) override;
    void Flush() override;
    void Close() override;
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void SetPosition(std::int64_t position) override;

private:
    std::FILE* Handle() const;

    Path path;
    Mode mode;
    std::unique_ptr<char[]> cache;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file;
};

class MemoryStream : public Stream {
public:
    Bytes bytes;

    explicit MemoryStream(Bytes content = {}) : bytes(std::move(content)) {}
    explicit MemoryStream(ByteView content) : bytes(content.begin(), content.end()) {}

    bool CanRead() const override { return true; }
    bool CanSeek() const override { return true; }
    std::size_t Read(ByteBuffer buffer) override;
    void Write(ByteView content) override;
    std::int64_t Length() const override { return std::ssize(bytes); }
    std::int64_t Position() const override { return static_cast<std::int64_t>(position); }
    void SetPosition(std::int64_t value) override;

private:
    std::size_t position = 0;
};

}  // namespace Engine
