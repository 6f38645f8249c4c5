// The answers of a dialogue that offers a no-ads ticket in place of the video. The game's show request always plays
// the video, so nothing opens such a dialogue; a screen that offers one binds its buttons here.
#pragma once

#include <functional>

#include "sdk/ads/XqmAnalytics.h"

namespace AdTicketDialogue {

inline constexpr char PrefsKey[] = "quend_adticket_show_dialogue";

// Grants the reward without a video (event 2000). Without a reward, nothing happens.
void UseTicket(const std::function<void()>& reward);
// Plays the video after all.
void DeclineTicket(XqmAnalytics::eAdvType advType, std::function<void()> reward);
// The player's choice not to be asked again.
void SetSkipDialogue(bool skip);

}  // namespace AdTicketDialogue
