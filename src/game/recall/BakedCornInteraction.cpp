#include "game/recall/BakedCornInteraction.h"

#include "game/interaction/CoordinateCommon.h"
#include "game/manager/GameManager.h"
#include "game/recall/puzzlesManager.h"

using namespace Engine;

namespace Game::Interaction {

std::span<const InteractionType> BakedCornInteraction::InteractionTypes() const {
    static constexpr std::array accepted{InteractionType::DRAP, InteractionType::OTHER_AREA_UP};
    return accepted;
}

void BakedCornInteraction::DoStart() {
    ObjectInteractionBase::DoStart();
    startPos = Node().Position();
}

void BakedCornInteraction::DragCallBackEvent(Vec2 pos, Hit) {
    // A placed ear keeps the touch until the finger lifts.
    if (!Owner().IsActiveSelf()) return;
    // Held in front, so that the release finds this ear and not one that lies under it.
    Node().SetPosition({Vec2(Node().Position()), startPos.z - 1});

    const auto isFire = [](const Ref<Collider>& collider) { return collider->Owner().tag == "Decode"; };
    if (std::ranges::any_of(Conmmon::CoordinateCommon::Instance().CheckSprites(pos), isFire)) Place();
}

void BakedCornInteraction::Place() {
    auto& puzzles = puzzlesManager::Instance();
    puzzles.RemovePuzzles(PuzzuleType::BakedCorn, *this);
    Owner().SetActive(false);
    if (placedLook) placedLook->SetActive(true);
    Manager::GameManager::Instance()->objInteractionManager->RemoveInteractionObject(*this);
    puzzles.CheckOnComplete(PuzzuleType::BakedCorn, true);
}

}  // namespace Game::Interaction
