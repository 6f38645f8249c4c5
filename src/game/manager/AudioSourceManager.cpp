/*
 * Plays music on source 0 and effects on source 1, checking before each use that both exist.
 */
#include "game/manager/AudioSourceManager.h"

#include "framework/logging/Logger.h"
#include "game/manager/GameManager.h"

using namespace Engine;

namespace Manager {

// Reads the game manager's instance, so that must be set before this is built.
AudioSourceManager::AudioSourceManager() : audioSources(GameManager::Instance()->Owner().GetComponents<AudioSource>()) {
    CheckAudioSourceNum();
}

bool AudioSourceManager::CheckAudioSourceNum() const {
    if (audioSources.size() >= 2) return true;
    Logger::LogError("AudioSource count less than zero");
    return false;
}

void AudioSourceManager::PlayBGMusic(const std::shared_ptr<AudioClip>& clip) {
    if (!CheckAudioSourceNum() || !playBGMusic) return;
    // Both tests matter: the same clip starts again if it had been stopped.
    if (Music().IsPlaying() && Music().clip == clip) return;
    Music().clip = clip;
    Music().Play();
}

void AudioSourceManager::PlayEffectMusic(const std::shared_ptr<AudioClip>& clip) {
    if (CheckAudioSourceNum() && playEffectMusic) Effects().PlayOneShot(clip);
}

void AudioSourceManager::CloseBGMusic() {
    if (CheckAudioSourceNum()) Music().Stop();
}

// Resumes with the clip the source already holds, whatever playBGMusic says.
void AudioSourceManager::OpenBGMusic() {
    if (CheckAudioSourceNum()) Music().Play();
}

}  // namespace Manager
