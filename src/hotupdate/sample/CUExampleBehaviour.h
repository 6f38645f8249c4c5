// A host of its own for the start-up update, for a scene that runs the update without the application: it reads the
// settings, opens the sample screen, which answers the resource-address request with fixed test addresses, starts the
// update and ticks it once a frame.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

namespace Corvane::HotUpdate {

class CUExampleBehaviour : public Engine::Behaviour {
public:
    // The enabled host, on which the routines below run.
    static inline Engine::Ref<CUExampleBehaviour> main;

    // The sample screen's fixed answer: a resource server's base (ending in "/creatorres/") and a CDN's base.
    std::string resServerUrl;
    std::string cdnUrl;

    void Describe(Engine::Fields& fields) override { fields("resServerUrl", resServerUrl)("cdnUrl", cdnUrl); }
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

    // On `main`; nothing without one.
    static Engine::RoutineHandle DoStartRoutine(Engine::Routine routine);
    static void DoStopRoutine(const Engine::RoutineHandle& routine) { routine.Stop(); }
    // Runs the routine to its end, then the callback.
    static Engine::RoutineHandle DoStartRoutineCallBack(Engine::Routine routine, std::function<void()> callback);

private:
    static Engine::Routine ThenCall(Engine::Routine routine, std::function<void()> callback);
};

}  // namespace Corvane::HotUpdate
