// A resource pack: its header, then each entry it lists, unpacked and hashed.
#include <array>

#include "Fuzz.h"
#include "engine/base/Parse.h"
#include "hotupdate/pack/RPKDict.h"
#include "hotupdate/pack/ResourcesPacker.h"

using namespace Corvane::RPK;

void Fuzz::Run(Engine::ByteView data) {
    try {
        Engine::MemoryStream start(data);
        RPKHeader::ReadHeaderLength(start);
    } catch (const Engine::FormatError&) {
    }

    Engine::MemoryStream pack(data);
    RPKHeader header;
    try {
        header.Read(pack);
    } catch (const Engine::FormatError&) {
        return;
    } catch (const Engine::NotSupported&) {  // A hash method this build does not know.
        return;
    }
    (void)RPKDict(header).ToString();
    std::array<std::uint8_t, 4096> buffer;
    for (int i = 0; i < header.fileCount; ++i) {
        (void)header.Hash(i);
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
