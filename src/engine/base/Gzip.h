// One gzip member at a time, in a buffer or in a stream. Damaged or cut data throws FormatError.
#pragma once

#include <memory>

#include "engine/base/Bytes.h"
#include "engine/base/Stream.h"

namespace Engine {

Bytes Gzip(ByteView content);
// A few bytes can unpack to gigabytes, so content beyond `limit` bytes is an error too.
Bytes Gunzip(ByteView packed, std::size_t limit = 64 << 20);

// Unpacks the member at the source's position, and may read the source past its end. The checksum is known to be
// right once Read has given 0.
class GzipReader : public Stream {
public:
    explicit GzipReader(Stream& source);
    ~GzipReader() override;

    bool CanRead() const override { return true; }
    std::size_t Read(ByteBuffer buffer) override;
    // Once Read has given 0: how many of the bytes taken from the source lie past the member's end.
    std::size_t BytesPastEnd() const;

private:
    struct State;
    Stream& source;
    std::unique_ptr<State> state;
};

class GzipWriter : public Stream {
public:
    explicit GzipWriter(Stream& target);
    ~GzipWriter() override;

    void Write(ByteView bytes) override;
    // Ends the member, which is incomplete without this. The target stays open for whatever follows.
    void Finish();

private:
    void Deflate(int flush);

    struct State;
    Stream& target;
    std::unique_ptr<State> state;
};

}  // namespace Engine
