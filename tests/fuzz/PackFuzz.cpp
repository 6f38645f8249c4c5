// A resource pack: its header, then each entry it lists, unpacked and hashed. An input that starts with "CRPK" is a
// pack as it is; any other gets past the header's checksum: its first byte is dropped, and the body that follows the
// fixed part (after a byte of its length in units of 8 bytes) is gzipped here, so that the fuzzer works on the plain
// lists of paths, hashes and ranges.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "Fuzz.h"
#include "engine/base/Gzip.h"
#include "engine/base/Parse.h"
#include "hotupdate/pack/RPKDict.h"
#include "hotupdate/pack/ResourcesPacker.h"

using namespace Corvane::RPK;

namespace {

constexpr std::size_t FixedLength = 17;  // Magic, version, hash method, headerLength and fileCount.

Engine::Bytes WithPackedBody(Engine::ByteView data) {
    if (data.size() < FixedLength + 1) return {};
    Engine::Bytes pack(data.begin(), data.begin() + FixedLength);
    std::ranges::copy(RPKHeader::HEADER, pack.begin());
    data = data.subspan(FixedLength);
    const auto body = data.subspan(1, std::min<std::size_t>(data[0] * 8, data.size() - 1));
    const Engine::Bytes packed = Engine::Gzip(body);
    const auto headerLength = static_cast<std::uint32_t>(FixedLength + packed.size());
    for (int i = 0; i < 4; ++i) pack[9 + i] = static_cast<std::uint8_t>(headerLength >> (24 - 8 * i));
    pack.insert(pack.end(), packed.begin(), packed.end());
    const auto entries = data.subspan(1 + body.size());
    pack.insert(pack.end(), entries.begin(), entries.end());
    return pack;
}

}  // namespace

void Fuzz::Run(Engine::ByteView data) {
    const bool asItIs = Engine::AsText(data).starts_with(RPKHeader::HEADER);
    const Engine::Bytes made = asItIs ? Engine::Bytes() : WithPackedBody(data.empty() ? data : data.subspan(1));
    const Engine::ByteView bytes = asItIs ? data : made;
    try {
        Engine::MemoryStream start(bytes);
        RPKHeader::ReadHeaderLength(start);
    } catch (const Engine::FormatError&) {
    }

    Engine::MemoryStream pack(bytes);
    RPKHeader header;
    try {
        header.Read(pack);
    } catch (const Engine::FormatError&) {
        return;
    } catch (const Engine::NotSupported&) {  // A hash method this build does not know.
        return;
    }
    (void)RPKDict(header).ToString();
    // What was read writes out as a header that reads back the same.
    Engine::MemoryStream written;
    RPKHeader copy = header;
    copy.Write(written);
    written.SetPosition(0);
    RPKHeader reread;
    reread.Read(written);
    if (reread.files != header.files || reread.hashes != header.hashes || reread.offsets != header.offsets) {
        std::abort();
    }

    std::array<std::uint8_t, 4096> buffer;
    for (int i = 0; i < header.fileCount; ++i) {
        Engine::MemoryStream content;
        try {
            ResourcesPacker::UnPack(pack, content, buffer, header.headerLength + header.Start(i),
                                    header.headerLength + header.End(i));
        } catch (const Engine::FormatError&) {
            continue;
        }
        content.SetPosition(0);
        Engine::Bytes hash;
        HashUtils::Validate(header.hashMethod, content, header.Hash(i), hash);
    }
}
