// A component that the engine calls. Each call is guarded: what it throws is logged, and the frame goes on.
//
// OnCreate runs once, when the owner is first active in the scene, and OnEnable right after it. OnFirstFrame runs once
// before the first of the frame calls, after every creation of that scene or copy. Behaviours get the frame calls in
// the order of their creation.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Behaviour : public Component {
public:
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled on an active object: between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return running; }

    // Runs the routine's first step at once. It ends when the owner is deactivated or the behaviour destroyed, but not
    // when the behaviour is only disabled. On an inactive object nothing starts and an error is logged.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnEndOfFrame() {}
    virtual void OnDisable() {}
    // Only after an OnCreate. The owner and its other components still exist.
    virtual void OnDestroy() {}

    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}

private:
    friend class SceneObject;
    friend class World;

    // Makes the calls that a change of activity or of `enabled` is due.
    void Refresh();
    void Finish();

    bool enabled = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool finished = false;
};

}  // namespace Engine
