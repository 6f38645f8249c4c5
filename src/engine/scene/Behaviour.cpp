/*
 * Turns changes of activity and of `enabled` into the paired calls of a behaviour's life. Refresh
 * compares the wanted state with `running` and makes a call only where they differ; Finish makes
 * the closing ones.
 */
#include "engine/scene/Behaviour.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/scene/World.h"

namespace Engine {

void Behaviour::SetEnabled(bool value) {
    enabled = value;
    Refresh();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (IsDoomed()) return {};
    if (!Owner().IsActiveInScene()) {
        WriteLog(LogType::Error, "a routine cannot start on the inactive object " + EscapeControls(Owner().name));
        return {};
    }
    return World::Instance().routines.Start(std::move(routine), *this);
}

void Behaviour::StopAllRoutines() { World::Instance().routines.StopAllOf(*this); }

void Behaviour::Refresh() {
    if (finished) return;
    if (!created) {
        if (!Owner().IsActiveInScene() || IsDoomed()) return;
        // Set before OnCreate, so that a Refresh from inside it cannot create twice.
        created = true;
        World::Instance().Enlist(*this);
        Guard([this] { OnCreate(); });
    }
    // Read after OnCreate, which may have switched things off again.
    const bool active = Owner().IsActiveInScene();
    if (!active) StopAllRoutines();
    if (running == (active && enabled)) return;
    // Flipped before the call, so SetEnabled(false) inside OnEnable nests an OnDisable.
    running = !running;
    Guard([this] { running ? OnEnable() : OnDisable(); });
}

void Behaviour::Finish() {
    // A second Finish does nothing, and one before OnCreate bars any later creation.
    if (std::exchange(finished, true) || !created) return;
    if (std::exchange(running, false)) Guard([this] { OnDisable(); });
    Guard([this] { OnDestroy(); });
    StopAllRoutines();
}

}  // namespace Engine
