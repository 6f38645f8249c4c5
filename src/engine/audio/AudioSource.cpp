/*
 * Turns play requests into mixer voices: one that each Play() replaces, and a list of one-shots
 * that sound over it. Volume changes and Stop() reach them all.
 */
#include "engine/audio/AudioSource.h"

namespace Engine {

void AudioSource::SetVolume(float value) {
    volume = Clamp01(value);
    voice.SetVolume(volume);
    for (const Voice& shot : shots) shot.SetVolume(volume);
}

void AudioSource::Play() {
    // The old voice ends even if the source is switched off and no new one starts.
    voice.Stop();
    if (IsActiveAndEnabled()) voice = Mixer::Play(clip, volume, loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot) {
    // Ended shots are dropped here, which keeps the list from growing with every shot.
    std::erase_if(shots, [](const Voice& one) { return !one.IsPlaying(); });
    if (IsActiveAndEnabled()) shots.push_back(Mixer::Play(shot, volume));
}

void AudioSource::Stop() {
    voice.Stop();
    for (const Voice& shot : shots) shot.Stop();
    shots.clear();
}

bool AudioSource::IsPlaying() const { return voice.IsPlaying() || std::ranges::any_of(shots, &Voice::IsPlaying); }

void AudioSource::Describe(Fields& fields) {
    fields("clip", clip)("loop", loop)("playOnEnable", playOnEnable)("volume", volume);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

}  // namespace Engine
