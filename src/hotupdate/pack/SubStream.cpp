/*
 * Limits reading to a fixed number of bytes of a base stream. After the constructor has skipped
 * `offset`, Read goes on from wherever the base stands, so nothing else may move the base while
 * the window is in use.
 */
#include "hotupdate/pack/SubStream.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Corvane::RPK {

SubStream::SubStream(Engine::Stream& baseStream, std::int64_t offset, std::int64_t length)
    : baseStream(baseStream), length(length) {
    if (!baseStream.CanRead()) throw std::invalid_argument("can't read base stream");
    if (offset < 0) throw std::out_of_range("offset");
    if (length < 0) throw std::out_of_range("length");
    if (offset == 0) return;
    if (baseStream.CanSeek()) {
        baseStream.Seek(offset, Engine::SeekOrigin::Current);
        return;
    }
    std::array<std::uint8_t, 512> skipped;
    while (offset > 0) {
        const auto count = baseStream.Read(Engine::ByteBuffer(skipped).first(std::min<std::int64_t>(offset, 512)));
        // A base that ends while skipping is no error here; it shows up as Missing after the first
        // Read.
        if (count == 0) break;
        offset -= static_cast<std::int64_t>(count);
    }
}

std::size_t SubStream::Read(Engine::ByteBuffer buffer) {
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(std::ssize(buffer), length - position));
    if (wanted == 0) return 0;
    const auto count = baseStream.Read(buffer.first(wanted));
    // Zero wanted bytes returned above, so a count of 0 means that the base has ended. If it gave
    // 7 of 10 bytes, Missing reports 3.
    if (count == 0) ended = true;
    position += static_cast<std::int64_t>(count);
    return count;
}

}  // namespace Corvane::RPK
