/*
 * Plays the opening, brings up the tapping screen after a wait, and ends the level when that
 * screen sends PlayMFWEndAnim. The event listener stays from the first frame to OnDestroy.
 */
#include "game/recall/LevelControlFun.h"

#include "framework/events/EventManager.h"
#include "game/recall/UIReVeruRePoke.h"
#include "ui/UIManager.h"

using Corvane::EventManager;

namespace {
// The level's two waits are both measured by this clip.
constexpr std::string_view PokeClip = "ReVeruRePoke";
}  // namespace

void LevelControlFun::OnFirstFrame() {
    mfwAnim->Play("ReVeruRe");
    // For a 3-second clip the tapping screen opens after 1.5 seconds, and the summary 3 seconds
    // after the end event.
    Wait("Recall01_1", 0.5f * GetAnimLength(*mfwAnim, PokeClip),
         [] { UIManager::Instance().OpenUI<UIReVeruRePoke>(); });
    EventManager::Instance().AddEventListener(EventDefine::PlayMFWEndAnim, {this, &LevelControlFun::OnPlayMFWAnim});
}

void LevelControlFun::OnDestroy() {
    EventManager::Instance().RemoveEventListener(EventDefine::PlayMFWEndAnim, {this, &LevelControlFun::OnPlayMFWAnim});
}

void LevelControlFun::OnPlayMFWAnim(const Corvane::Args&) {
    Award(Const::CollectionType::HONEY, "Recall01_2", GetAnimLength(*mfwAnim, PokeClip));
    mfwAnim->CrossFade("ReVeruReEnd", 0.2f);
}
