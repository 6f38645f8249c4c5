/*
 * Moves the loading bar by a fixed step per frame, whatever the real load has reached. DoUpdate
 * keeps calling DoUpdateLoad after the scene is there, so the bar can still run to its end. The
 * loading screen closes only when the scene is loaded, the logo is finished and progress has
 * reached 1.
 */
#include "app/MainState.h"

#include "app/AppManager.h"
#include "app/UIMain.h"
#include "framework/states/StateTransform.h"
#include "ui/UIManager.h"
#include "ui/adaptation/CameraViewports.h"
#include "ui/screens/UIStartLoading.h"

namespace {

// A bar that starts at 0 needs about 50 frames to fill.
constexpr float ProgressPerFrame = 0.02f;

}  // namespace

void MainState::DoLevelBefore(Corvane::StateDefine, const Corvane::Arg&) {
    startLoading = AppManager::Instance ? AppManager::Instance->startLoading : nullptr;
    progress = IsOpen(startLoading) ? startLoading->GetProgressValue() : 0;
    isSceneLoaded = false;
}

bool MainState::IsBarShowing() const { return IsOpen(startLoading) && startLoading->IsLogoFinish; }

void MainState::DoUpdateLoad() {
    if (!IsBarShowing()) return;
    progress += ProgressPerFrame;
    startLoading->SetTargetProGress(progress);
}

void MainState::DoLevelWasLoaded(int level) {
    Corvane::StateTransform::Instance().CompleteLoadScene(level);
    isSceneLoaded = true;
    if (const auto viewport = UICameraViewport::Instance()) viewport->ResetViewport();
}

void MainState::DoLevelAfter() { Corvane::StateTransform::Instance().NotifyLoadOver(); }

bool MainState::DoStart(Corvane::StateDefine) {
    UIManager::Instance().OpenUI<UIMain>();
    return true;
}

void MainState::DoUpdate(int) {
    if (isSceneLoaded && IsBarShowing() && progress >= 1) {
        // The member is emptied before Close runs, and the next line drops AppManager's reference
        // too, so neither keeps pointing at the closed screen.
        std::exchange(startLoading, nullptr)->Close();
        AppManager::Instance->startLoading = nullptr;
        isSceneLoaded = false;
    }
    DoUpdateLoad();
}
