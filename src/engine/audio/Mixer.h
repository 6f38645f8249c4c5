// The one owner of the audio device, shared by the audio sources and the sound engine. The device opens with the first
// sound and closes in the shutdown. Voices keep time by the engine's clock, so without a device everything behaves
// the same, only silently. Main thread only.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace Engine {

// A handle to one playing of a clip, which goes on without it. Every call is harmless once the voice has ended.
class Voice {
public:
    struct State;

    Voice() = default;
    explicit Voice(std::shared_ptr<State> state) : state(std::move(state)) {}

    // True until it has run out or is stopped, also while it is paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip.
    float Position() const;

    // With a fade, the voice plays on until that is over.
    void Stop(float fadeSeconds = 0) const;
    void SetPaused(bool paused) const;
    // From 0 to 1.
    void SetVolume(float volume) const;

private:
    std::shared_ptr<State> state;
};

namespace Mixer {

// An empty voice for a null clip. A long clip that has not sounded before reaches the device a frame or two later, once
// a worker has converted it; the voice counts its time from now all the same.
Voice Play(const std::shared_ptr<AudioClip>& clip, float volume = 1, bool loop = false);

// For the host: silences everything while the game is in the background.
void SetMuted(bool muted);
// For a host without a display, before the first sound: never open the device.
void StaySilent();

}  // namespace Mixer
}  // namespace Engine
