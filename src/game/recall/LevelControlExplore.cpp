/*
 * Sets up the corn puzzle and plays its ending. Each piece under "part" goes to the interaction
 * manager and to puzzlesManager, whose completion listener sends OnIgniteBtnActive to the UIIgnite
 * screen. That screen's button answers with PlayBakedCornAnim, which brings control back here.
 */
#include "game/recall/LevelControlExplore.h"

#include "framework/events/EventManager.h"
#include "game/manager/GameManager.h"
#include "game/recall/UIIgnite.h"
#include "game/recall/puzzlesManager.h"
#include "ui/UIManager.h"

using namespace Engine;
using Corvane::EventManager;
using Game::Interaction::ObjectInteractionBase;

void LevelControlExplore::OnFirstFrame() {
    gameManager = Manager::GameManager::Instance();
    UIManager::Instance().OpenUI<UIIgnite>();

    auto& puzzles = puzzlesManager::Instance();
    // Inactive pieces are included, since one left out would not be counted and the button could
    // light too early.
    const auto pieces = SceneObject::Find("part")->GetComponentsInChildren<ObjectInteractionBase>(Include::Inactive);
    for (const auto& piece : pieces) {
        gameManager->objInteractionManager->AddInteractionObject(*piece);
        piece->DoStart();
        puzzles.AddPuzzles(PuzzuleType::BakedCorn, *piece);
    }
    // The lambda captures nothing of the level, as puzzlesManager keeps it until another one is
    // set.
    puzzles.AddListenComplete([] { EventManager::Instance().NotifyEvent(EventDefine::OnIgniteBtnActive); });
    EventManager::Instance().AddEventListener(EventDefine::PlayBakedCornAnim,
                                              {this, &LevelControlExplore::PlayBakedCornAnim});
}

void LevelControlExplore::OnDestroy() {
    EventManager::Instance().RemoveEventListener(EventDefine::PlayBakedCornAnim,
                                                 {this, &LevelControlExplore::PlayBakedCornAnim});
}

void LevelControlExplore::PlayBakedCornAnim(const Corvane::Args&) {
    Award(Const::CollectionType::CORN, "Recall02_1", GetAnimLength(*exploreAnim, "BakedCorn"));
    exploreAnim->Play("BakedCorn");
}
