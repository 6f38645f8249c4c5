// The farm's music and effects, on the two audio sources of the game manager's object.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace Manager {

class AudioSourceManager {
public:
    AudioSourceManager();

    bool playEffectMusic = true;
    bool playBGMusic = true;

    // False, after an error line, when a source is missing; nothing plays then.
    bool CheckAudioSourceNum() const;

    // The clip that is playing already goes on undisturbed.
    void PlayBGMusic(const std::shared_ptr<Engine::AudioClip>& clip);
    // Sounds over the earlier effects.
    void PlayEffectMusic(const std::shared_ptr<Engine::AudioClip>& clip);
    void CloseBGMusic();
    void OpenBGMusic();

private:
    Engine::AudioSource& Music() const { return *audioSources[0]; }
    Engine::AudioSource& Effects() const { return *audioSources[1]; }

    std::vector<Engine::Ref<Engine::AudioSource>> audioSources;
};

}  // namespace Manager
