// One entry of a pack: its path, content hash and byte range.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Stream.h"
#include "hotupdate/pack/HashUtils.h"

namespace Corvane::RPK {

class RPKFileInfo {
public:
    explicit RPKFileInfo(HashMethod hashMethod = HashMethod::MD5) : hashMethod(hashMethod) {}

    std::string file;  // Relative, with "/"; it comes from outside, so check it before it names a file.
    Engine::Bytes hash;
    // From a header, offsets in the data section; in a block of the downloader, offsets in the block. Inclusive.
    std::int64_t start = 0;
    std::int64_t end = 0;
    HashMethod hashMethod;

    std::int64_t Length() const { return end - start + 1; }

    // Hashes the stream from its position to its end; true when that gives `hash`.
    bool Validate(Engine::Stream& stream, Engine::Bytes& newHash) const;
    // "[hash][start:end]path"
    std::string ToString() const;
};

}  // namespace Corvane::RPK
