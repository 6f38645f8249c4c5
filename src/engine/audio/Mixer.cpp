/*
 * Plays clips as voices that are timed by the clock and mirrored on a mixer channel while they
 * have one. Play() makes the state and hands it to the device, which opens at the first request
 * and starts the voice at once or, for a long clip, after its conversion. Handles and device share
 * that state: handles change it and pass the change to the channel, and the device takes the
 * channel back once the sound has ended or the device closes.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Application.h"
#include "engine/base/Clock.h"
#include "engine/base/Forever.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Math.h"

namespace Engine {

struct Voice::State {
    static constexpr int NoChannel = -1;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    double startedAt = Clock::RealTime();  // Moves on by the length of each pause.
    std::optional<double> pausedAt;
    // Set by Stop(), in the future while a fade runs; from then on the voice counts as ended.
    std::optional<double> stopsAt;
    float volume = 1;
    int channel = NoChannel;

    double Played() const { return pausedAt.value_or(Clock::RealTime()) - startedAt; }
    // The library takes -1 for every channel.
    bool IsOnDevice() const { return channel != NoChannel; }
};

namespace {

// Converting a clip this long for the device would hold up the frame that first plays it, so a worker converts it, and
// it sounds from a frame or two later on.
constexpr float ConvertAsideSeconds = 1;

class Device {
public:
    bool wanted = true;

    void Play(const std::shared_ptr<Voice::State>& voice) {
        // The first call clears the flag whatever comes of it, so a device that failed to open or
        // was closed is not tried again.
        if (std::exchange(wanted, false) && Application::IsPlaying()) Open();
        if (!open) return;
        if (voice->clip->Length() >= ConvertAsideSeconds && !voice->clip->ConvertMeanwhile()) return Await(voice);
        Start(voice);
    }

    void SetMuted(bool value) {
        muted = value;
        if (open) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
    }

private:
    // Posts itself again until the clip is converted. It gives up when the voice stops or runs out
    // meanwhile, or the device closes.
    void Await(const std::shared_ptr<Voice::State>& voice) {
        MainThread::Post([this, voice] {
            if (!open || !Voice(voice).IsPlaying()) return;
            voice->clip->ConvertMeanwhile() ? Start(voice) : Await(voice);
        });
    }

    void Start(const std::shared_ptr<Voice::State>& voice) {
        Mix_Chunk* chunk = voice->clip->Chunk();
        if (!chunk) return;
        voice->channel = FreeChannel();
        voices[voice->channel] = voice;
        Voice(voice).SetVolume(voice->volume);
        Mix_PlayChannel(voice->channel, chunk, voice->loop ? -1 : 0);
        // The voice may have been paused while it waited for its conversion.
        if (voice->pausedAt) Mix_Pause(voice->channel);
    }

    void Open() {
        open = Mix_OpenAudio(AudioClip::DeviceFrequency, AUDIO_S16SYS, AudioClip::DeviceChannels, 1024) == 0;
        if (!open) return WriteLog(LogType::Warning, std::string("playing without sound: ") + Mix_GetError());
        SetMuted(muted);
        Application::AtShutdown([this] { Close(); });
    }

    void Close() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open = false;
        // Handles that outlive the device lose their channel, so their later calls only keep time
        // and never reach the closed library.
        for (auto& voice : voices) Release(voice);
    }

    static void Release(std::shared_ptr<Voice::State>& voice) {
        if (voice) std::exchange(voice, nullptr)->channel = Voice::State::NoChannel;
    }

    int FreeChannel() {
        // An ended voice must give up its channel before another takes it, or its handle would
        // control the new sound.
        for (int channel = 0; channel < std::ssize(voices); ++channel) {
            if (!Mix_Playing(channel)) Release(voices[channel]);
        }
        const int channel = int(std::ranges::find(voices, nullptr) - voices.begin());
        if (channel == std::ssize(voices)) {
            voices.emplace_back();
            // With channels 0 to 2 all busy, the new voice gets channel 3 and the library is told
            // to hold 4.
            Mix_AllocateChannels(channel + 1);
        }
        return channel;
    }

    bool open = false;
    bool muted = false;
    std::vector<std::shared_ptr<Voice::State>> voices;  // By channel; keeps the samples alive while they sound.
};

}  // namespace

bool Voice::IsPlaying() const {
    if (!state || (state->stopsAt && Clock::RealTime() >= *state->stopsAt)) return false;
    return state->loop || state->Played() < state->clip->Length();
}

bool Voice::IsPaused() const { return IsPlaying() && state->pausedAt; }

float Voice::Position() const {
    // A looping clip of 2 seconds that has played for 5 is at second 1.
    return IsPlaying() && state->clip->Length() > 0 ? float(std::fmod(state->Played(), state->clip->Length())) : 0;
}

void Voice::Stop(float fadeSeconds) const {
    if (!state) return;
    if (!IsPlaying() || IsPaused() || fadeSeconds < 0) fadeSeconds = 0;
    // A fade under way keeps its end, but a stop without a fade still cuts it short.
    if (state->stopsAt && fadeSeconds > 0) return;
    state->stopsAt = Clock::RealTime() + fadeSeconds;
    if (!state->IsOnDevice()) return;
    // A channel at volume 0 refuses to fade.
    if (fadeSeconds == 0 || Mix_FadeOutChannel(state->channel, int(fadeSeconds * 1000)) == 0) {
        Mix_HaltChannel(state->channel);
    }
}

void Voice::SetPaused(bool paused) const {
    if (!IsPlaying() || paused == IsPaused()) return;
    // A voice that is fading out cannot be paused, so it ends at once.
    if (state->stopsAt) return Stop();
    // Must come before pausedAt changes, since Played() reads it. Started at 10, paused at 14 and
    // resumed at 20, the voice gets 20 - 4 = 16 as its start and goes on from second 4.
    state->startedAt = Clock::RealTime() - state->Played();
    state->pausedAt = paused ? std::optional(Clock::RealTime()) : std::nullopt;
    if (state->IsOnDevice()) paused ? Mix_Pause(state->channel) : Mix_Resume(state->channel);
}

void Voice::SetVolume(float volume) const {
    if (!state) return;
    state->volume = Clamp01(volume);
    if (state->IsOnDevice()) Mix_Volume(state->channel, int(std::lround(state->volume * MIX_MAX_VOLUME)));
}

namespace Mixer {

Voice Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return {};
    const auto state = std::make_shared<Voice::State>(Voice::State{clip, loop});
    state->volume = Clamp01(volume);
    Forever<Device>().Play(state);
    return Voice(state);
}

void SetMuted(bool muted) { Forever<Device>().SetMuted(muted); }
void StaySilent() { Forever<Device>().wanted = false; }

}  // namespace Mixer
}  // namespace Engine
