// The engine's calls as events, for subscribers that are no behaviours. Each accessor creates the hooks if need be, so
// clean-up code asks Existing first. Main thread only.
#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/SingletonBehaviour.h"

namespace Corvane {

class EngineCallbackHooks : public SingletonBehaviour<EngineCallbackHooks> {
public:
    static Engine::Event<>& UpdateEvent() { return Instance().frame; }
    static Engine::Event<>& LateUpdateEvent() { return Instance().lateFrame; }
    static Engine::Event<>& FixedUpdateEvent() { return Instance().fixedStep; }
    static Engine::Event<bool>& ApplicationPauseEvent() { return Instance().pause; }
    static Engine::Event<>& ApplicationQuitEvent() { return Instance().quit; }

    // The game has no immediate-mode drawing, so these keep nothing.
    static void RegisterOnGUI(const Engine::Action&) {}
    static void UnregisterOnGUI(const Engine::Action&) {}

    void OnFrame() override { frame.RaiseGuarded(); }
    void OnLateFrame() override { lateFrame.RaiseGuarded(); }
    void OnFixedStep() override { fixedStep.RaiseGuarded(); }
    void OnAppPause(bool paused) override { pause.RaiseGuarded(paused); }
    void OnAppQuit() override { quit.RaiseGuarded(); }

private:
    Engine::Event<> frame;
    Engine::Event<> lateFrame;
    Engine::Event<> fixedStep;
    Engine::Event<bool> pause;
    Engine::Event<> quit;
};

}  // namespace Corvane
