/*
 * Holds the update at a version notice when the manager's update_type calls for one, and otherwise
 * passes through in two ticks. Execute checks the type, reports the notice with an action, and
 * idles in None until the handler runs that action, which leads to Finish.
 */
#include "hotupdate/update/CUNewAppDownState.h"

#include "framework/app/GameSetting.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUTool.h"

namespace Corvane::HotUpdate {

void CUNewAppDownState::Report(OutState report, std::function<void()> action) {
    if (outState) outState(report, std::move(action));
}

void CUNewAppDownState::Enter() {
    CUTool::Log("--------- 步骤4：新的App下载(版本公告)");
    state = State::CheckNewVersion;
    Report(OutState::Enter);
}

bool CUNewAppDownState::Execute() {
    if (!GameSetting::hotUpdateMode) {
        Report(OutState::Finish);
        return true;
    }
    switch (state) {
        case State::CheckNewVersion:
            Report(OutState::CheckVersion);
            VerifyVersion();
            return false;
        case State::ShowVersion:
            // Set before the report: an action run inside the handler sets Finish, which None
            // would otherwise overwrite.
            state = State::None;
            Report(OutState::ShowVersion, [weak = WeakOf(this)] {
                if (const auto self = weak.lock()) self->state = State::Finish;
            });
            return false;
        case State::Finish: Report(OutState::Finish); return true;
        case State::None: return false;
    }
    return false;
}

void CUNewAppDownState::VerifyVersion() {
    // Force and Option take the same path here; only None skips the notice.
    state = cuMar.update_type == CUManager::eClientUpdateType::None ? State::Finish : State::ShowVersion;
}

}  // namespace Corvane::HotUpdate
