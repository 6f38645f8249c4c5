/*
 * Reads a counted run of bytes piece by piece, each piece filled before the next is allocated.
 */
#include "hotupdate/pack/BEBinaryReader.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Parse.h"

namespace Corvane::RPK {

Engine::Bytes BEBinaryReader::ReadBytes(std::int64_t count) {
    if (count < 0) throw Engine::FormatError("a negative byte count");
    constexpr std::int64_t Piece = 64 * 1024;
    Engine::Bytes bytes;
    while (std::ssize(bytes) < count) {
        const auto had = bytes.size();
        // A count of 150000 is read as 65536, 65536 and 18928 bytes.
        bytes.resize(had + static_cast<std::size_t>(std::min(Piece, count - std::ssize(bytes))));
        stream.ReadExactly(Engine::ByteBuffer(bytes).subspan(had));
    }
    return bytes;
}

}  // namespace Corvane::RPK
