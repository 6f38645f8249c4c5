/*
 * Decides by version whether the sub-package is needed and drives its download. The recorded
 * version is compared with the build's; when they differ, a machine with the single step ResUpdate
 * is built and entered at once. It advances only through UpdateStateMachine, called once a frame
 * either by the forced start-up check or by the silent routine. DoDestory ends both the machine
 * and the routine, and has to come before a new start so that the running step gets its Exit.
 */
#include "hotupdate/subpackage/CUAllSubPackageManager.h"

#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "framework/app/AppInfo.h"
#include "framework/app/GameSetting.h"
#include "framework/logging/Logger.h"
#include "framework/threading/RoutineRunner.h"
#include "framework/util/FileUtil.h"
#include "hotupdate/cdn/RPKHeaderLoader.h"
#include "hotupdate/subpackage/CUCheckSubPackageState.h"
#include "hotupdate/subpackage/CUSPResUpdateState.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUTool.h"

namespace Corvane::HotUpdate {

CUAllSubPackageManager::CUAllSubPackageManager() : resUpdateState(std::make_shared<CUSPResUpdateState>(*this)) {}

void CUAllSubPackageManager::HookInto(CUManager& update) {
    using enum CUManager::CUState;
    // The steps are made when the update manager calls these functions, not here. The enum value
    // is the index, and `at` throws if the table has no such place.
    update.stepMakers.at(static_cast<std::size_t>(CheckSubPackage)) = [] {
        return std::make_shared<CUCheckSubPackageState>(Instance());
    };
    update.stepMakers.at(static_cast<std::size_t>(CheckSubPackageSilent)) = [] {
        return std::make_shared<CUCheckSubPackageSilentState>(Instance());
    };
    update.resetSubPackages = [] { Instance().Restart(); };
}

void CUAllSubPackageManager::Restart() {
    DoDestory();
    Init();
}

void CUAllSubPackageManager::Init() {
    ReadRecordText();
    // Building the machine also enters its step, so this already starts the work. Without a record
    // resVersion is 0: a build version of 3 starts the step, a build version of 0 does not.
    if (resVersion != version()) InitStateMachine();
}

void CUAllSubPackageManager::ReadRecordText() {
    // Set first, so that a missing, empty or damaged record counts as version 0 and not as the
    // value read earlier.
    resVersion = 0;
    // The version takes some thirty bytes; a file of kilobytes is no record of ours, and downloads the sub-package
    // again as a damaged one does.
    constexpr std::uintmax_t MaxRecordBytes = 4 << 10;
    const auto text = FileUtil::ReadAllText(RecordFilePath(), MaxRecordBytes);
    if (text && !text->empty()) {
        const auto record = Engine::TryParseJson(*text).value_or(Engine::Json());
        if (record.is_object()) resVersion = AppInfo::GetIntDataByJson(RES_VERSION_KEY, record);
    } else if (!text && FileUtil::IsFile(RecordFilePath())) {
        // It holds no version that could be read, and the download writes it anew.
        std::error_code ignored;
        std::filesystem::remove(RecordFilePath(), ignored);
    }
    CUTool::Log("===========读取记录  分包版本 {0}", resVersion);
}

void CUAllSubPackageManager::SaveRecordText() {
    // The number is stored as text, 7 as "7". resVersion must hold the new version before the
    // call.
    const Engine::Json record = {{RES_VERSION_KEY, std::to_string(resVersion)}};
    FileUtil::WriteAllText(RecordFilePath(), record.dump());
    CUTool::Log("===========保存记录 resVersion {0}", resVersion);
}

// Equality, not order: with record 5 and build version 4 the sub-package counts as incomplete.
bool CUAllSubPackageManager::IsAllDownFinish() const { return resVersion == version(); }

// Does not call Exit on a step that is still running; callers do that first, through DoDestory or
// as TryAgain does.
void CUAllSubPackageManager::InitStateMachine() {
    m_statusMechine.clear();
    m_curStatus = CUState::ResUpdate;
    m_statusMechine[CUState::ResUpdate] = resUpdateState;
    m_curStatusMechine = resUpdateState;
    m_curStatusMechine->Enter();
}

bool CUAllSubPackageManager::UpdateStateMachine() {
    if (!m_curStatusMechine) return true;
    const auto current = m_curStatusMechine;  // Execute may destroy the machine.
    if (!current->Execute()) return false;
    // Execute has dropped or replaced the step, so its Exit is not called from here. If DoDestory
    // ran inside it, no step is left and the result is true.
    if (current != m_curStatusMechine) return !m_curStatusMechine;
    current->Exit();
    m_curStatusMechine = nullptr;
    // ResUpdate is 0, so the next value is 1, which the map does not hold: the machine is taken
    // down and the tick reports the end. The step pointer was cleared above, so DoDestory does not
    // call Exit a second time.
    m_curStatus = static_cast<CUState>(static_cast<int>(m_curStatus) + 1);
    if (const auto next = m_statusMechine.find(m_curStatus); next != m_statusMechine.end()) {
        m_curStatusMechine = next->second;
        m_curStatusMechine->Enter();
        return false;
    }
    DoDestory();
    return true;
}

void CUAllSubPackageManager::LoadHeader(std::function<void(std::shared_ptr<RPK::RPKHeader>)> action, bool synchronous) {
    const auto switcher = CUManager::Instance().CDNSwitcher;
    // Hooked until the loader answers, so that its later attempts go to the CDN that is current then.
    auto unhook = std::make_shared<Engine::Action>();
    auto loader = std::make_shared<RPKHeaderLoader>(
        requestUrl(), HeadFilePath(),
        [this, unhook, action = std::move(action)](std::shared_ptr<RPK::RPKHeader> header) {
            if (const auto stop = std::exchange(*unhook, nullptr)) stop();
            if (header) Header = header;  // A failed load keeps what an earlier one got.
            if (action) action(std::move(header));
        },
        synchronous, switcher);
    if (switcher) {
        *unhook = switcher->onChanged.Listen([weak = std::weak_ptr(loader)](const std::string& base) {
            if (const auto kept = weak.lock()) kept->SetUrl(requestUrl(base));
        });
    }
    // Started only after the listener is hooked: a synchronous load answers inside this call and
    // must find the hook to remove.
    loader->StartLoad();
}

void CUAllSubPackageManager::StartSilentDownload() {
    if (resVersion == version()) return;
    DoDestory();
    InitStateMachine();
    // Set after DoDestory, which clears it, and before the routine starts, whose loop ends when it
    // is false.
    m_SilentDownloading = true;
    CUTool::Log("启动静默分包更新...");
    silentRoutine = RoutineRunner::Run(SilentDownload());
}

Engine::Routine CUAllSubPackageManager::SilentDownload() {
    auto& manager = Instance();
    while (manager.m_SilentDownloading) {
        if (manager.UpdateStateMachine()) co_return;
        co_await Engine::NextFrame{};
    }
}

void CUAllSubPackageManager::DoDestory() {
    // The pointer is cleared before Exit runs, so a nested call finds no step and cannot exit it
    // twice. resVersion and Header stay as they are.
    if (const auto current = std::exchange(m_curStatusMechine, nullptr)) current->Exit();
    m_statusMechine.clear();
    m_SilentDownloading = false;
    RoutineRunner::Stop(std::exchange(silentRoutine, {}));
}

void CUAllSubPackageManager::TryAgain() {
    // Unlike DoDestory, this leaves the silent routine and its flag alone, so a running silent
    // download goes on with the rebuilt machine.
    if (const auto current = std::exchange(m_curStatusMechine, nullptr)) current->Exit();
    CUTool::Log("=========================更新失败，重试");
    InitStateMachine();
}

void CUAllSubPackageManager::DownloadStop() { resUpdateState->DownloadPause(); }

void CUAllSubPackageManager::DownloadResume() { resUpdateState->DownloadResume(); }

void CUAllSubPackageManager::DownloadRun() {
    auto& update = CUManager::Instance();
    if (CUManager::netWorkState() == 1 && update.isAsk && !update.is4GDown) update.isAsk = false;
    resUpdateState->DownloadResume();
}

void CUAllSubPackageManager::SetForceDownSubPackage(bool value) {
    // Stops a silent download before the mode changes, so that the routine and the forced check do
    // not both tick the machine. No machine is left until the next start builds one.
    DoDestory();
    StaticVariable::IsForceDownSubPackage = value;
}

bool CUAllSubPackageManager::ForceDownSubPackage() {
    if (IsAllDownFinish()) return false;
    Logger::LogError("调用强制下载提示框");
    return true;
}

void CUAllSubPackageManager::FinishUpdate() {
    CUTool::Log("分包全部下载完毕");
    std::error_code error;
    std::filesystem::remove(HeadFilePath(), error);
    // A header file that is already gone is not an error for `remove`; only a real failure is
    // logged.
    if (error) Logger::LogErrorFormat("删除文件失败 {0}", error.message());
}

Engine::Path CUAllSubPackageManager::RecordFilePath() const { return CUManager::Instance().SubPackageRecord(); }

Engine::Path CUAllSubPackageManager::ExternalFilePath() const { return CUManager::Instance().ExternalFilePath; }

int CUAllSubPackageManager::version() { return GameSetting::dwpVersion; }

std::string CUAllSubPackageManager::requestUrl() const { return requestUrl(CUManager::Instance().cdn_url); }

std::string CUAllSubPackageManager::requestUrl(const std::string& cdnBase) {
    // The base comes without a closing slash. Version 3 gives "/while_playing_update/3/3.rpk"
    // after it.
    return Engine::Format("{0}/while_playing_update/{1}/{1}.rpk", cdnBase, version());
}

Engine::Path CUAllSubPackageManager::HeadFilePath() const {
    // With the version in the name, a header kept for version 3 is not taken for that of version
    // 4.
    return Engine::Format("{0}/subPackageHeadFile{1}.dat", ExternalFilePath().string(), version());
}

}  // namespace Corvane::HotUpdate
