/*
 * Runs one frame in a fixed order: clock and input first, then loads and posted work, fixed steps,
 * UI events, updates, tweens and late updates. Layout comes after the late updates, so what they
 * move is still laid out before drawing. Destroyed objects are flushed last, after the phases that
 * may still reach them.
 */
#include "engine/Frame.h"

#include "engine/Input.h"
#include "engine/animation/Tween.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"

namespace Engine {

void RunFrame(const std::function<void()>& draw) {
    World& world = World::Instance();
    Time::BeginFrame();
    Input::BeginFrame();
    Layout::FitCanvases();
    Scenes::AdvanceLoads();
    MainThread::RunPosted();

    while (Time::NextFixedStep()) world.RunPhase(&Behaviour::OnFixedStep);

    if (const auto events = EventSystem::Current()) Guard([&] { events->Process(); });
    world.RunPhase(&Behaviour::OnFrame);
    Tweens::Advance();
    world.routines.Resume(RoutinePhase::AfterUpdate);

    world.RunPhase(&Behaviour::OnLateFrame);
    Guard(Layout::Update);
    if (draw) Guard(draw);

    world.RunPhase(&Behaviour::OnEndOfFrame);
    world.routines.Resume(RoutinePhase::EndOfFrame);
    world.FlushDestroyed();
}

}  // namespace Engine
