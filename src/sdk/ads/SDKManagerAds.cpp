// The rewarded-ad entry points of SDKManager.
#include "audio/WAudioManager.h"
#include "engine/base/Clock.h"
#include "framework/logging/Logger.h"
#include "save/record/PlayeData.h"
#include "sdk/SDKManager.h"
#include "sdk/UIPausePanel.h"
#include "sdk/ads/ADVCallBackEvent.h"
#include "sdk/ads/ZqSDKManager.h"
#include "ui/UIManager.h"

namespace {

constexpr std::int64_t ClickGate = 2'000'000;  // 0.2 s in ticks.
constexpr std::int64_t LoadGate = 30'000'000;  // 3 s.

// Ticks of real time, which setting the wall clock does not move.
std::int64_t Now() {
    // A tick is 100 ns, so 1.5 s of real time gives 15,000,000.
    return std::chrono::round<Engine::Ticks>(std::chrono::duration<double>(Engine::Clock::RealTime())).count();
}

// Holds while fewer than `gate` ticks have passed since the stamp.
bool Holds(std::optional<std::int64_t> stamp, std::int64_t gate) { return stamp && Now() - *stamp < gate; }

}  // namespace

void SDKManager::ShowADVideo_SkipIfUseTicket(eAdvType advType, std::function<void()> callback,
                                             std::function<void()> /*closeCallback*/) {
    // A second tap inside the gate is dropped whole: its reward does not replace the pending one.
    if (Holds(adVideoClickTime, ClickGate)) return;
    adVideoClickTime = Now();
    Logger::Log("<color=fuchsia>没有广告券，播放广告！</color>");
    // Forced because the stamp was set just above; an unforced call would find almost no time
    // passed and drop the request.
    ShowADVideo(advType, std::move(callback), true);
}

void SDKManager::ShowADVideo(eAdvType advType, std::function<void()> callback, bool force) {
    if (!force) {
        if (Holds(adVideoClickTime, ClickGate)) return;
        adVideoClickTime = Now();
    }
    // Stored before anything is shown, so the result finds its reward. A null callback leaves the
    // pending one in place.
    if (callback) ADVCallBackEvent::SetVideoCallBack(std::move(callback));
    if (ZqSDKManager::Instance().IsRewardAdvLoaded()) {
        ShowADVideoSuccess(advType);
        return;
    }
    LoadADVideo();
    if (const auto panel = UIManager::Instance().OpenUI<UIPausePanel>()) panel->SetAdvType(advType);
}

void SDKManager::ShowADVideoSuccess(eAdvType advType) {
    // Turned down before the show; the handlers in ADVCallBackEvent turn it up again, whatever the
    // result.
    SetMusicActive(false);
    ZqSDKManager::Instance().ShowRewardAd(advType);
}

void SDKManager::LoadADVideo() {
    ZqSDKManager& ads = ZqSDKManager::Instance();
    if (ads.IsRewardAdvLoaded()) return;
    // Both conditions must hold to refuse. With a load begun at 10 s, a request at 12 s is
    // ignored, while one at 13 s asks again even if the first still runs. A load that has ended
    // blocks nothing.
    if (ads.IsAdvLoading() && Holds(adVideoLoadTime, LoadGate)) return;
    adVideoLoadTime = Now();
    ads.LoadRewardAdV();
}

void SDKManager::SetMusicActive(bool isOn) {
    // The quiet level is just above zero. The player's switches are only read here, so the
    // settings survive an ad unchanged.
    const float level = isOn ? 100 : 0.01f;
    const PlayeData& player = PlayeData::Instance();
    WAudioManager& sound = WAudioManager::Instance();
    // A channel that the player switched off stays off.
    if (player.MusicIsOn) sound.SetGlobalRTPCValue(WAudioManager::MusicVolumeId, level);
    if (player.SoundIsOn) sound.SetGlobalRTPCValue(WAudioManager::SoundVolumeId, level);
}
