/*
 * Drives the update state machine from a behaviour's life cycle: enabling sets it up, each frame
 * advances it and destruction shuts it down. The static `main` lets code without a behaviour of
 * its own start routines on the enabled one.
 */
#include "hotupdate/sample/CUExampleBehaviour.h"

#include "app/BaseSetup.h"
#include "framework/app/AppInfo.h"
#include "hotupdate/sample/CUUI.h"
#include "hotupdate/subpackage/CUAllSubPackageManager.h"
#include "hotupdate/update/CUManager.h"
#include "ui/UIManager.h"

namespace Corvane::HotUpdate {

void CUExampleBehaviour::OnEnable() {
    // Set first, so that routines started during the setup below already find a behaviour to run
    // on.
    main = this;
    BaseSetup::Setup();
    AppInfo::Init();
    // The screen's handlers must be in place before the first step reports.
    if (const auto screen = UIManager::Instance().OpenUI<CUUI>()) {
        screen->resServerUrl = resServerUrl;
        screen->cdnUrl = cdnUrl;
    }
    auto& manager = CUManager::Instance();
    CUAllSubPackageManager::HookInto(manager);
    manager.Init();
}

void CUExampleBehaviour::OnFrame() { CUManager::Instance().UpdateStateMachine(); }

void CUExampleBehaviour::OnDestroy() {
    // A later instance may have taken over `main` and must keep it.
    if (main == this) main = nullptr;
    CUManager::Instance().DoDestroy();
}

Engine::RoutineHandle CUExampleBehaviour::DoStartRoutine(Engine::Routine routine) {
    // Without a `main` the routine is dropped and the handle is empty; a callback wrapped around
    // it is then not called either.
    return main ? main->StartRoutine(std::move(routine)) : Engine::RoutineHandle();
}

Engine::RoutineHandle CUExampleBehaviour::DoStartRoutineCallBack(Engine::Routine routine,
                                                                 std::function<void()> callback) {
    return DoStartRoutine(ThenCall(std::move(routine), std::move(callback)));
}

// Both parameters are taken by value, so the coroutine owns them after the caller has returned.
Engine::Routine CUExampleBehaviour::ThenCall(Engine::Routine routine, std::function<void()> callback) {
    co_await std::move(routine);
    if (callback) callback();
}

}  // namespace Corvane::HotUpdate
