#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include "engine/base/Parse.h"

namespace Engine {
namespace {

SDL_RWops* Open(ByteView bytes) { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); }

}  // namespace

AudioClip::AudioClip(ByteView bytes) : wav(bytes.begin(), bytes.end()) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(Open(wav), SDL_TRUE, &format, &samples, &size)) throw FormatError(SDL_GetError());
    SDL_FreeWAV(samples);
    length = float(size / (double(format.freq) * format.channels * SDL_AUDIO_BITSIZE(format.format) / 8));
}

Mix_Chunk* AudioClip::Chunk() {
    if (!chunk) chunk.reset(Mix_LoadWAV_RW(Open(wav), SDL_TRUE), &Mix_FreeChunk);
    return chunk.get();
}

}  // namespace Engine
