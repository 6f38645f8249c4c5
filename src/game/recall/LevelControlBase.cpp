/*
 * Runs the timed steps that mini-levels share, on timers held by the GameManager's timerManager.
 * Award counts a prize at once, then goes through Wait to open the summary.
 */
#include "game/recall/LevelControlBase.h"

#include "framework/logging/Logger.h"
#include "game/manager/GameManager.h"
#include "game/produce/ImgObjManager.h"
#include "game/screens/UICollectionTip.h"
#include "ui/UIManager.h"

using namespace Engine;

float LevelControlBase::GetAnimLength(const Animator& controller, std::string_view name) {
    for (const AnimationClip& clip : controller.Clips()) {
        if (clip.name == name) return clip.length;
    }
    Logger::LogError("未找到该动画...");
    return 0;
}

void LevelControlBase::Wait(const std::string& timerId, float seconds, Action then) {
    timer = Manager::GameManager::Instance()->timerManager->CreateOrRestartTimer(timerId, seconds, false);
    // The timer may outlast the level, so the callback holds a Ref and tests it before running
    // `then`.
    timer->AddCompleteListener([level = Ref(this), then] {
        if (level) then();
    });
}

void LevelControlBase::Award(Const::CollectionType prize, const std::string& timerId, float seconds) {
    // Taking an icon is what counts an item; this one is never seen.
    ImgObjManager& tally = *ImgObjManager::Instance();
    // GetItem takes the icon, and PushItem hands it straight back.
    tally.PushItem(prize, *tally.GetItem(prize));
    Wait(timerId, seconds, [] { UIManager::Instance().OpenUI<UICollectionTip>(); });
}
