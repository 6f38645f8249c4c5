// A sound, held in memory.
#pragma once

#include <memory>

#include "engine/assets/Asset.h"

struct Mix_Chunk;

namespace Engine {

class AudioClip : public Asset {
public:
    // Throws FormatError when the bytes are no WAV file.
    explicit AudioClip(ByteView wav);

    // Seconds.
    float Length() const { return length; }

    // For the mixer: the samples in the open device's format, converted at the first call. Null when that fails.
    Mix_Chunk* Chunk();

private:
    Bytes wav;
    std::shared_ptr<Mix_Chunk> chunk;
    float length = 0;
};

}  // namespace Engine
