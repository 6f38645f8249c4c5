/*
 * Packs and unpacks gzip members through zlib, with streams on both sides. Each reader or writer
 * keeps a ZlibState, whose buffer holds packed bytes: input waiting for inflate, or output on its
 * way to the target. A writer needs Finish after its last Write, as its destructor only frees
 * memory.
 */
#include "engine/base/Gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/base/Parse.h"

namespace Engine {
namespace {

// Adding 16 to the window bits makes zlib use the gzip header and trailer instead of its own.
constexpr int GzipWindowBits = MAX_WBITS + 16;
constexpr int DefaultMemoryLevel = 8;
// zlib counts in 32 bits.
constexpr std::size_t LargestPiece = 1 << 30;

struct ZlibState {
    z_stream zlib{};
    std::array<std::uint8_t, 16 * 1024> buffer;
    // Set by a reader at the end of the member, and by a writer once Finish is called.
    bool ended = false;
};

}  // namespace

Bytes Gzip(ByteView content) {
    MemoryStream packed;
    GzipWriter writer(packed);
    writer.Write(content);
    writer.Finish();
    return std::move(packed.bytes);
}

Bytes Gunzip(ByteView packed, std::size_t limit) {
    MemoryStream source(packed);
    return GzipReader(source).ReadToEnd(limit);
}

struct GzipReader::State : ZlibState {};

GzipReader::GzipReader(Stream& source) : source(source), state(std::make_unique<State>()) {
    if (inflateInit2(&state->zlib, GzipWindowBits) != Z_OK) throw std::bad_alloc();
}

GzipReader::~GzipReader() { inflateEnd(&state->zlib); }

// Gives less than was asked for, up to LargestPiece, only when the member ends. If the buffer
// fills just before the checksum, the next call checks it and gives 0.
std::size_t GzipReader::Read(ByteBuffer buffer) {
    z_stream& zlib = state->zlib;
    const auto wanted = static_cast<uInt>(std::min(buffer.size(), LargestPiece));
    zlib.next_out = buffer.data();
    zlib.avail_out = wanted;
    while (zlib.avail_out > 0 && !state->ended) {
        // Input left over from an earlier call is used up before the buffer is filled again.
        if (zlib.avail_in == 0) {
            zlib.next_in = state->buffer.data();
            zlib.avail_in = static_cast<uInt>(source.Read(state->buffer));
        }
        const int result = inflate(&zlib, Z_NO_FLUSH);
        state->ended = result == Z_STREAM_END;
        // There is room for output here, so no progress means that the source had nothing more to
        // give.
        if (result == Z_BUF_ERROR) throw FormatError("the gzip data is cut short");
        if (result != Z_OK && !state->ended) {
            throw FormatError(std::string("the gzip data is damaged: ") + (zlib.msg ? zlib.msg : zError(result)));
        }
    }
    return wanted - zlib.avail_out;
}

std::size_t GzipReader::BytesPastEnd() const { return state->zlib.avail_in; }

struct GzipWriter::State : ZlibState {};

GzipWriter::GzipWriter(Stream& target) : target(target), state(std::make_unique<State>()) {
    const int result = deflateInit2(&state->zlib, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, DefaultMemoryLevel,
                                    Z_DEFAULT_STRATEGY);
    if (result != Z_OK) throw std::bad_alloc();
}

GzipWriter::~GzipWriter() { deflateEnd(&state->zlib); }

void GzipWriter::Write(ByteView bytes) {
    if (state->ended) throw std::logic_error("the gzip member is finished");
    while (!bytes.empty()) {
        const auto count = std::min(bytes.size(), LargestPiece);
        state->zlib.next_in = bytes.data();
        state->zlib.avail_in = static_cast<uInt>(count);
        Deflate(Z_NO_FLUSH);
        // Deflate returns once zlib has taken the whole piece, so the caller's bytes are not
        // needed afterwards.
        bytes = bytes.subspan(count);
    }
}

void GzipWriter::Finish() {
    // A second call does nothing, even when the first one threw.
    if (!std::exchange(state->ended, true)) Deflate(Z_FINISH);
}

void GzipWriter::Deflate(int flush) {
    z_stream& zlib = state->zlib;
    do {
        zlib.next_out = state->buffer.data();
        zlib.avail_out = static_cast<uInt>(state->buffer.size());
        deflate(&zlib, flush);
        // A full buffer may mean that more is waiting, so the loop goes round again; if nothing
        // was, it writes no bytes.
        target.Write(ByteView(state->buffer).first(state->buffer.size() - zlib.avail_out));
    } while (zlib.avail_out == 0);
}

}  // namespace Engine
