/*
 * Follows one touch from press to release and passes it to the shared context as gestures. A press
 * picks the target, movement turns the touch into a drag, and the release picks a target again
 * before everything is reset. Finger ids are ignored, so all fingers share the same press and drag
 * state.
 */
#include "game/interaction/PlayerInteraction.h"

#include "engine/assets/Resources.h"
#include "engine/ui/EventSystem.h"
#include "framework/logging/Logger.h"
#include "game/interaction/CoordinateCommon.h"
#include "game/manager/GameManager.h"
#include "game/produce/ResPath.h"

using namespace Engine;
using Manager::GameManager;

namespace Game::Interaction {
namespace {

Ref<Transform> HitAt(Vec2 pos) {
    const auto collider = Conmmon::CoordinateCommon::Instance().CheckSprite(pos);
    return collider ? &collider->Node() : nullptr;
}

}  // namespace

// Copies the manager and the context from the game manager, which must have made both before this
// is built.
PlayerInteraction::PlayerInteraction(Ref<Camera> camera)
    : mainCamera(camera),
      objInteractionManager(GameManager::Instance()->objInteractionManager),
      Context(GameManager::Instance()->Context) {}

void PlayerInteraction::AddTouchListen() {
    auto& input = GameInputManager::Instance();
    input.OnTouchDown.Add({this, &PlayerInteraction::OnTouchDown});
    input.OnTouchUp.Add({this, &PlayerInteraction::OnTouchUp});
    input.OnTouchPressed.Add({this, &PlayerInteraction::OnDrag});
}

// Names the same object and method pairs as AddTouchListen. The destructor runs it too, so the
// input source does not keep calling a dead object.
void PlayerInteraction::RemoveTouchListen() {
    auto& input = GameInputManager::Instance();
    input.OnTouchDown.Remove({this, &PlayerInteraction::OnTouchDown});
    input.OnTouchUp.Remove({this, &PlayerInteraction::OnTouchUp});
    input.OnTouchPressed.Remove({this, &PlayerInteraction::OnDrag});
}

void PlayerInteraction::OnTouchDown(int, Vec2 pos) {
    // The click sounds for each touch, also over the interface or empty ground.
    GameManager::Instance()->audioSourceManager->PlayEffectMusic(
        Resources::Load<AudioClip>(Const::ResPath::AUDIOCLIP_PATH + "Click"));
    if (EventSystem::IsOverInterface(pos)) return;
    const auto hit = HitAt(pos);
    if (!hit) return;
    clickPos = pos;
    // Set before the registry lookup, so a press on an unregistered collider can still become a
    // drag. OnDrag then finds no target and logs it.
    isPress = true;
    if (!Target(hit)) return Logger::LogWarning("ObjectInteraction在ObjInteractionManager中获取失败...");
    Context->OnClickDown(pos, hit);
}

void PlayerInteraction::OnDrag(int, Vec2 pos) {
    // The flag stays set until release. A press at (100, 200) that moves to (140, 200) and back is
    // still a drag, and ends with drag-end rather than click-up.
    if (isPress && !SamePoint(pos, clickPos)) isDrap = true;
    if (!isDrap) return;
    if (!Context->GetState()) return Logger::LogWarning("InteractionObj is null");
    Context->OnDrap(pos, nullptr);
}

void PlayerInteraction::OnTouchUp(int, Vec2 pos) {
    // A failing handler must not leave the next touch in the middle of this one.
    Guard([&] { Release(pos); });
    // Goes to whatever the context holds now: the object under the release if it was registered,
    // otherwise the last target. Its own guard lets it run even when the release handler failed.
    if (Context->GetState()) Guard([&] { Context->OnOtherAreaUp(pos, nullptr); });
    Context->SetInteractionObj(nullptr);
    objectInteraction = nullptr;
    clickPos = GameInputManager::NoPoint;
    isPress = false;
    isDrap = false;
}

void PlayerInteraction::Release(Vec2 pos) {
    if (EventSystem::IsOverInterface(pos)) return;
    const auto hit = HitAt(pos);
    if (!Target(hit)) return;
    isDrap ? Context->OnDrapEnd(pos, hit) : Context->OnClickUp(pos, hit);
}

void PlayerInteraction::CheckOnDrap(Vec2 pos) {
    if (!Target(HitAt(pos))) return;
    if (Context->GetState()) {
        Context->OnDrap(mainCamera->ScreenToWorld({pos, mainCamera->Node().Position().z}), nullptr);
    } else {
        Logger::LogError("InteractionObj is null");
    }
    Context->SetInteractionObj(nullptr);
}

// A miss clears objectInteraction but leaves the context's target alone. That is how a release
// over nothing still reaches the last target with other-area-up.
bool PlayerInteraction::Target(const Ref<Transform>& hit) {
    objectInteraction = hit ? objInteractionManager->GetInteractionObject(*hit) : nullptr;
    if (objectInteraction) Context->SetInteractionObj(objectInteraction.Get());
    return bool(objectInteraction);
}

}  // namespace Game::Interaction
