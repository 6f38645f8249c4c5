/*
 * Brings the download root in line with the installed package, one state per tick. Check compares
 * the recorded app version and, in hot-update mode, looks for the header file; a mismatch wipes
 * the root and starts the extraction. The extraction runs on a worker, which reports back through
 * the atomic state, and Execute then records the versions and finishes. Enter has to come first,
 * because it chooses the archive that the later states use.
 */
#include "hotupdate/update/CUClientResState.h"

#include "assets/AssetManager.h"
#include "assets/AssetPathDefine.h"
#include "assets/StreamingAssets.h"
#include "framework/app/AppInfo.h"
#include "framework/app/GameSetting.h"
#include "framework/threading/ThreadManager.h"
#include "hotupdate/pack/RPKHeader.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUTool.h"

namespace Corvane::HotUpdate {
namespace {

// What the game reads of a file that the packaged data installs: a table, or any file below the data folder, as much
// as an installed data file may hold, and the installed header as much as a header may be. The archive holds nothing
// else. A table left out gives way to the package's own.
std::uint64_t DataMemberLimit(std::string_view name) {
    if (AssetManager::IsDataPath(name)) return AssetManager::MaxInstalledBytes;
    return RPK::RPKHeader::MaxHeaderLength;
}

}  // namespace

// The handler is static, so it serves all instances of the step; without one, reports are dropped.
void CUClientResState::Report(OutState report) {
    if (outState) outState(report);
}

void CUClientResState::Enter() {
    CUTool::Log("-----------步骤1 ：持久化目录处理");
    state = State::RemoveClientRes;
    Report(OutState::Enter);
    const bool hot = GameSetting::hotUpdateMode;
    AndroidFileName =
        hot ? AssetPathDefine::HotUpdateDataZipName() : std::string(AssetPathDefine::NoHotUpdateDataZipName);
    // This path serves to ask whether the package holds the archive; the extraction itself reads
    // dataZipPath.
    ZipFileAndroidPath = (Engine::Path(AndroidFloder) / AndroidFileName).generic_string();
    dataZipPath = hot ? AssetPathDefine::cuPackedDataPath() : AssetPathDefine::packedDataPath();
}

bool CUClientResState::Execute() {
    switch (state.load()) {
        // Nothing is removed yet; the wipe happens in Check, once it has found a reason.
        case State::RemoveClientRes: state = State::Check; break;
        case State::Check: {
            const bool noHeader =
                GameSetting::hotUpdateMode && !std::filesystem::exists(cuMar.ExternalFilePath / "localHeadFile.dat");
            // With an unchanged version, a missing header leads to a wipe in hot-update mode but
            // goes straight to Finish outside it.
            if (cuMar.appVersion != AppInfo::game_version || noHeader) {
                cuMar.RemoveAllData();
                state = State::HandleData;
            } else {
                state = State::Finish;
            }
            break;
        }
        case State::HandleData:
            CUTool::Log("解压Data.zip");
            Report(OutState::UnZipDataBegin);
            StartUnzip();
            break;
        case State::HandlingData: Report(OutState::UnZipDataIng); break;
        case State::HandleDataFinish:
            // Reported for a failed extraction too; UnZipDataFail then follows.
            Report(OutState::UnZipDataFinish);
            if (!oneZip || oneZip->state != CUUnOneZip::State::Success) {
                CUTool::Log("解压Data.zip失败");
                // In None, Execute does nothing and returns false, so the step stays unfinished
                // until its state is set anew, as Enter does.
                state = State::None;
                Report(OutState::UnZipDataFail);
            } else {
                // Recorded only after a successful extraction: recorded earlier, the version could
                // match at the next Check although the files are incomplete.
                cuMar.appVersion = AppInfo::game_version;
                cuMar.resVersion = 0;
                cuMar.SaveRecordText();
                state = State::Finish;
            }
            break;
        case State::NoDataZip:
            cuMar.appVersion = AppInfo::game_version;
            // With no archive to extract, the resource version is the package's own instead of 0.
            cuMar.resVersion = AppInfo::res_version;
            cuMar.SaveRecordText();
            state = State::Finish;
            CUTool::Log("没有Data.zip，无需解压");
            break;
        case State::Finish: Report(OutState::Finish); return true;
        case State::None: break;
    }
    return false;
}

void CUClientResState::StartUnzip() {
    accError = 0;
    // Keeps the next ticks from starting a second extraction before the worker has set
    // HandlingData.
    state = State::None;
    if (!StreamingAssets::Exists(ZipFileAndroidPath)) {
        state = State::NoDataZip;
        return;
    }
    oneZip = std::make_shared<CUUnOneZip>(dataZipPath, cuMar.ExternalFilePath, 0);
    oneZip->memberLimit = DataMemberLimit;
    // Set before queueing, so that IsExtracting is already true while the job waits for a worker.
    extracting = true;
    QueueUnzip();
}

void CUClientResState::QueueUnzip() {
    // The worker keeps the step and its job: a retry may replace the step meanwhile.
    ThreadManager::Instance().Run([self = WeakOf(this).lock(), job = oneZip] {
        self->state = State::HandlingData;
        job->BeginUnOneZip([&self](CUUnOneZip& done) {
            // With UN_ZIP_RETRY at 2, failures one and two raise accError to 1 and 2 and queue the
            // same job again; the third finds 2 < 2 false and ends in HandleDataFinish with the
            // job's failed state.
            if (done.state != CUUnOneZip::State::Success && self->accError < UN_ZIP_RETRY) {
                ++self->accError;
                self->QueueUnzip();
                return;
            }
            // The state comes first: whoever sees extracting turn false finds the outcome already
            // set.
            self->state = State::HandleDataFinish;
            self->extracting = false;
        });
    });
}

}  // namespace Corvane::HotUpdate
