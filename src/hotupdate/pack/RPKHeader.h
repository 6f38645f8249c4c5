// The header at the front of a resource pack: the relative path, content hash and byte range of every entry. The same
// layout with nothing behind it is a header file of its own (installed, new, merged and sub-package headers).
//
//   "CRPK" | version (int32) | hash method (1 byte, version 2 and up) | headerLength (int32) | fileCount (int32)
//   | one gzip member: fileCount × (int32 length, UTF-8 path), fileCount × hash, fileCount × (int64 start, int64 end)
//   | the entries, each a type byte (0 stored, 1 gzip) and end - start bytes of payload
//
// Integers are big-endian. `start` and `end` count from `headerLength`, and `end` is inclusive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Stream.h"
#include "hotupdate/pack/HashUtils.h"

namespace Corvane::RPK {

class RPKHeader {
public:
    static constexpr std::string_view HEADER = "CRPK";
    // What a pack can hold. Headers come from outside, and a few kilobytes can announce millions of entries or a
    // header of gigabytes, so one beyond these is refused before it is fetched or read.
    static constexpr int MaxFileCount = 100'000;
    static constexpr int MaxHeaderLength = 16 << 20;         // The fixed fields and the packed body.
    static constexpr std::int64_t MaxBodyLength = 64 << 20;  // The body unpacked.

    int version = 2;
    HashMethod hashMethod = HashMethod::MD5;
    int headerLength = 0;  // Where the data section starts; for a header file its length.
    int fileCount = 0;
    std::vector<std::string> files;
    Engine::Bytes hashes;               // fileCount × HashLength(), in path order.
    std::vector<std::int64_t> offsets;  // start, end of each entry in turn.
    std::int64_t m_HeaderLengthPosition = 0;

    int HashLength() const { return HashUtils::GetHashLength(hashMethod); }
    Engine::ByteView Hash(int index) const;
    std::int64_t Start(int index) const { return offsets.at(2 * static_cast<std::size_t>(index)); }
    std::int64_t End(int index) const { return offsets.at(2 * static_cast<std::size_t>(index) + 1); }

    // From the stream's position, leaving it at `headerLength`. The header comes from outside, so it throws
    // Engine::FormatError ("Can not read file Header!" for a wrong magic) for anything a writer cannot have made:
    // counts or lengths that are negative or beyond the limits above, an entry that ends before it starts or beyond
    // what 64 bits count, a cut or damaged body, or bytes between the body's end and `headerLength`. Counts reserve
    // no memory: what is kept grows with the bytes that really come.
    void Read(Engine::Stream& stream);
    // Reads only the first 13 bytes, which is enough to learn how much of a remote pack to fetch. A length that no
    // header can have throws Engine::FormatError, so that it is never fetched.
    static int ReadHeaderLength(Engine::Stream& stream);
    // At the stream's position, leaving it at `headerLength`, which becomes the position after the body. A header
    // beyond the limits throws std::length_error, since no reader would take it.
    void Write(Engine::Stream& stream);
    // What Write would make `headerLength`, found without writing anything; throws as Write does.
    std::int64_t WrittenLength() const;
};

}  // namespace Corvane::RPK
