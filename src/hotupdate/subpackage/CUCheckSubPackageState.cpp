/*
 * Ties the sub-package to the end of the start-up update: the forced check ticks the manager's
 * machine until it reports the end, while the silent check starts the download and finishes at
 * once.
 */
#include "hotupdate/subpackage/CUCheckSubPackageState.h"

#include "framework/app/GameSetting.h"
#include "hotupdate/subpackage/CUAllSubPackageManager.h"
#include "hotupdate/update/CUTool.h"

namespace Corvane::HotUpdate {

void CUCheckSubPackageState::Enter() { CUTool::Log("检查显式分包更新..."); }

bool CUCheckSubPackageState::Execute() {
    if (!GameSetting::dwpBuildPackage) return true;
    if (!manager.IsAllDownFinish() && CUAllSubPackageManager::IsForceDownSubPackage()) {
        return manager.UpdateStateMachine();  // The start-up waits frame by frame until the sub-package is in.
    }
    return true;
}

// Also takes down a machine that Restart built but no forced download used.
void CUCheckSubPackageState::Exit() { manager.DoDestory(); }

bool CUCheckSubPackageSilentState::Execute() {
    if (GameSetting::dwpBuildPackage && GameSetting::dwpSilentDown && !manager.IsAllDownFinish() &&
        !CUAllSubPackageManager::IsForceDownSubPackage()) {
        manager.StartSilentDownload();
    }
    return true;
}

}  // namespace Corvane::HotUpdate
