// Plays one clip at a time, and any number of one-shots over it. Everything stops when it is switched off.
#pragma once

#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;  // Read by Play.
    bool playOnEnable = false;

    float Volume() const { return volume; }
    void SetVolume(float value);

    // Starts `clip` from its beginning.
    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot);
    // The one-shots too.
    void Stop();
    bool IsPlaying() const;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    float volume = 1;
    Voice voice;
    std::vector<Voice> shots;
};

}  // namespace Engine
