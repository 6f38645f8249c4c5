/*
 * Decodes the WAV file once on construction to check it and to measure its length and memory, then
 * drops those samples. The playable ones are made later from the kept bytes, by Chunk() itself or
 * by a worker that ConvertMeanwhile() starts and Chunk() collects from.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <cmath>
#include <utility>

#include "engine/base/Parse.h"

namespace Engine {
namespace {

SDL_RWops* Open(ByteView bytes) { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); }

std::shared_ptr<Mix_Chunk> Convert(ByteView wav) { return {Mix_LoadWAV_RW(Open(wav), SDL_TRUE), &Mix_FreeChunk}; }

}  // namespace

AudioClip::AudioClip(ByteView bytes) : wav(std::make_shared<const Bytes>(bytes.begin(), bytes.end())) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(Open(*wav), SDL_TRUE, &format, &samples, &size)) throw FormatError(SDL_GetError());
    SDL_FreeWAV(samples);
    // A frame is one sample per channel: 16-bit stereo takes 2 * 16 / 8 = 4 bytes, so 176400 bytes
    // at 44100 Hz last one second.
    const double frames = double(size) / (format.channels * SDL_AUDIO_BITSIZE(format.format) / 8);
    length = float(frames / format.freq);
    const double converted = std::ceil(frames * DeviceFrequency / format.freq) * DeviceChannels * sizeof(std::int16_t);
    heldBytes = std::max<std::uint64_t>(wav->size(), std::uint64_t(converted));
}

Mix_Chunk* AudioClip::Chunk() {
    if (chunk) return chunk->get();
    // A failed conversion is kept as a null chunk, so it is not tried again.
    chunk = converting ? std::move(std::exchange(converting, nullptr)->Get()) : Convert(*wav);
    // The converted samples are all that is played from now on.
    if (*chunk) wav.reset();
    return chunk->get();
}

bool AudioClip::ConvertMeanwhile() {
    if (chunk || (converting && converting->IsReady())) return true;
    if (!converting) converting = std::make_unique<Later<ChunkHandle>>([wav = wav] { return Convert(*wav); });
    return false;
}

}  // namespace Engine
