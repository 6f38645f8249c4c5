/*
 * Carries out the dialogue's answers: UseTicket runs the reward directly, DeclineTicket hands it
 * to the video path, and SetSkipDialogue changes the choice that UseTicket later saves.
 */
#include "sdk/ads/AdTicketDialogue.h"

#include "framework/events/EventManager.h"
#include "framework/logging/Logger.h"
#include "save/record/PlayeData.h"
#include "save/record/PlayerPrefsData.h"
#include "sdk/SDKManager.h"

namespace AdTicketDialogue {

void UseTicket(const std::function<void()>& reward) {
    if (!reward) return;
    reward();
    // Sent after the reward, so listeners see the state with the reward already granted.
    Corvane::EventManager::Instance().NotifyEvent(EventDefine::OnAdTicketUsed);
    PlayerPrefsData::Instance().SetprefsInt(PrefsKey, PlayeData::Instance().skipUseAdTicketDialogue ? 1 : 0);
    Logger::Log("<color=fuchsia>使用免广告券，跳过广告！</color>");
}

void DeclineTicket(XqmAnalytics::eAdvType advType, std::function<void()> reward) {
    // Forced, since this tap may follow within 0.2 s of the one that set the click stamp.
    SDKManager::Instance().ShowADVideo(advType, std::move(reward), true);
    Logger::Log("<color=fuchsia>不使用广告券，播放广告！</color>");
}

void SetSkipDialogue(bool skip) {
    PlayeData::Instance().skipUseAdTicketDialogue = skip;
    Logger::LogFormat(" value: {0}  real:  {1}", skip, PlayeData::Instance().skipUseAdTicketDialogue);
}

}  // namespace AdTicketDialogue
