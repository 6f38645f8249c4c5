// A sound, held in memory.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/base/Background.h"

struct Mix_Chunk;

namespace Engine {

class AudioClip : public Asset {
public:
    // Throws FormatError when the bytes are no WAV file.
    explicit AudioClip(ByteView wav);

    // The format that the mixer asks the device for and converts every clip to, in samples of 16 bits.
    static constexpr int DeviceFrequency = 44100;
    static constexpr int DeviceChannels = 2;

    // Seconds.
    float Length() const { return length; }
    // The most that it holds at once: the WAV file until the samples are converted for the device, then those.
    std::uint64_t HeldBytes() const { return heldBytes; }

    // For the mixer: the samples in the open device's format, converted at the first call. Null when that fails.
    Mix_Chunk* Chunk();
    // For the mixer: whether Chunk() would answer at once. If not, a worker thread begins the conversion.
    bool ConvertMeanwhile();

private:
    using ChunkHandle = std::shared_ptr<Mix_Chunk>;

    std::shared_ptr<const Bytes> wav;  // Until the samples are converted.
    std::optional<ChunkHandle> chunk;
    std::unique_ptr<Later<ChunkHandle>> converting;
    float length = 0;
    std::uint64_t heldBytes = 0;
};

}  // namespace Engine
