/*
 * Owns the update steps and moves through them in the order of their CUState numbers: a step whose
 * Execute returns true is left, and the next one entered, until no number follows or the step asks
 * to go straight to the game. The steps share their findings through the manager's fields, which
 * Clear resets at each build of the machine. Init must run before the first tick, since it sets
 * the folders, the log, the version record and the first step. A retry or a repair rebuilds the
 * machine with new steps.
 */
#include "hotupdate/update/CUManager.h"

#include <fmt/format.h>

#include "assets/AssetPathDefine.h"
#include "assets/StreamingAssets.h"
#include "engine/base/Strings.h"
#include "framework/app/AppInfo.h"
#include "framework/app/GameSetting.h"
#include "framework/logging/Logger.h"
#include "framework/time/DateTime.h"
#include "hotupdate/update/CUClientResState.h"
#include "hotupdate/update/CUGetUrlState.h"
#include "hotupdate/update/CUNewAppDownState.h"
#include "hotupdate/update/CURequestListState.h"
#include "hotupdate/update/CUResUpdateState.h"
#include "hotupdate/update/CUTool.h"
#include "platform/Device.h"

namespace Corvane::HotUpdate {

// The member CDNSwitcher hides the class of the same name, hence the qualified name in
// make_shared.
CUManager::CUManager()
    : WebBasePath(AssetPathDefine::webBasePath()),
      ExternalFilePath(AssetPathDefine::externalFilePath()),
      CDNSwitcher(std::make_shared<HotUpdate::CDNSwitcher>()) {
    CDNSwitcher->m_AvgSpeedCalculateCount = 10;
    CDNSwitcher->m_MinimunSpeed = 300;
    CDNSwitcher->m_MaxCDNNoWorkCount = 5;
}

std::string CUManager::requestUrl() const { return fmt::format("{}/{}", cdn_url, relative_path); }

// The cast relies on the platform's enumeration using the numbers 0, 1 and 2 in the sense given at
// netWorkStateFunc.
int CUManager::netWorkState() {
    if (netWorkStateFunc) return netWorkStateFunc();
    return static_cast<int>(Platform::Device::Reachability());
}

// On carrier data the first call puts the question and returns false; later calls return the
// answer so far, false until the user agrees. Without a network the question is not used up, and a
// local network leaves both flags as they are.
bool CUManager::CarrierDataAllows(const std::function<void()>& ask) {
    switch (netWorkState()) {
        case 2: CUTool::Log("从4G恢复到Wifi网络，继续下载"); return true;
        case 1:
            if (isAsk) return is4GDown;
            isAsk = true;
            CUTool::Log("当前是4G网络，询问是否继续下载");
            ask();
            return false;
        default: return false;
    }
}

// The limit itself does not ask: with a notice size of 50, 50 left goes on and 51 asks.
bool CUManager::MustAskForCarrierData(std::int64_t megabytesLeft) const {
    return netWorkState() == 1 && megabytesLeft > GameSetting::downloadNoticeSize && !is4GDown;
}

// Carrier data counts as well; the download loop checks the consent again once it is running.
bool CUManager::NetworkBack() {
    if (netWorkState() == 0) return false;
    CUTool::Log("从恢复网络，继续下载");
    return true;
}

std::int64_t CUManager::CheckAvailableSpace() { return Platform::Device::FreeMegabytes(); }

void CUManager::Init() {
    // The folders follow the settings, which a host may have changed since the manager was made.
    WebBasePath = AssetPathDefine::webBasePath();
    ExternalFilePath = AssetPathDefine::externalFilePath();
    AppInfo::Init();
    // After the folders are refreshed, because the log file lies in WebBasePath, and before the
    // first log line.
    CUTool::Init(LogFilePath());
    const std::string row(73, '=');
    CUTool::Log("\n\n{0}", row);
    CUTool::Log(row);
    CUTool::Log("path {0}", WebBasePath);
    CUTool::Log("游戏进入更新状态  时间 {0}", DateTime::Now().ToString());
    CUTool::Log("包体 GameVersion {0} ResVersion {1} DebugMode {2} UpdateMode {3} Encrypt {4}", AppInfo::game_version,
                AppInfo::res_version, false, GameSetting::hotUpdateMode, GameSetting::encrypt);
    // Needs AppInfo::Init above, whose versions it copies.
    ReadRecordText();
    InitStateMachine();
    // A second Init would otherwise leave two listeners on the switcher.
    UnhookSwitcher();
    unhookSwitcher = CDNSwitcher->onChanged.Listen([this](const std::string& url) { CDNSwitcher_onChanged(url); });
    if (resetSubPackages) resetSubPackages();
    StreamingAssets::Initialize();
}

void CUManager::InitStateMachine() {
    // Forgets the servers' answers only; isAsk, is4GDown and repaired outlive a retry, as they
    // count for the process.
    Clear();
    m_statusMechine.clear();
    m_curStatus = CUState::ClientRes;
    m_statusMechine[CUState::ClientRes] = std::make_shared<CUClientResState>(*this);
    m_statusMechine[CUState::GetUrl] = std::make_shared<CUGetUrlState>(*this);
    m_statusMechine[CUState::RequestList] = std::make_shared<CURequestListState>(*this);
    m_statusMechine[CUState::NewAppDown] = std::make_shared<CUNewAppDownState>(*this);
    m_statusMechine[CUState::ResUpdate] = std::make_shared<CUResUpdateState>(*this);
    for (const CUState id : {CUState::CheckSubPackage, CUState::CheckSubPackageSilent}) {
        const auto& maker = stepMakers.at(static_cast<std::size_t>(id));
        auto step = maker ? maker() : nullptr;
        m_statusMechine[id] = step ? std::move(step) : std::make_shared<CUBaseState>();
    }
    // Raised before Enter, so that whatever the first step opens already belongs to the new
    // machine.
    ++generation;
    m_curStatusMechine = m_statusMechine.at(m_curStatus);
    m_curStatusMechine->Enter();
}

bool CUManager::UpdateStateMachine() {
    // Done between ticks, so no step is replaced in the middle of its own Execute. The flag is
    // cleared first, giving one restart per request.
    if (std::exchange(restartForRepair, false)) TryAgain();
    // Held: a step may end the machine from inside its own tick.
    const auto current = m_curStatusMechine;
    if (!current) return true;
    if (!current->Execute()) return false;
    // Going on would call Exit on a step that was already left and skip one of the new machine.
    // The result is true if the machine ended, false if another step took over.
    if (current != m_curStatusMechine) return !m_curStatusMechine;  // Replaced or ended meanwhile.
    current->Exit();
    if (!current->IsForceOverAndEnterGame()) {
        // After CheckSubPackageSilent, 6, comes 7, which the map lacks, so the current step
        // becomes null and the machine ends below.
        m_curStatus = static_cast<CUState>(static_cast<int>(m_curStatus) + 1);
        const auto next = m_statusMechine.find(m_curStatus);
        m_curStatusMechine = next == m_statusMechine.end() ? nullptr : next->second;
        if (m_curStatusMechine) {
            m_curStatusMechine->Enter();
            return false;
        }
    }
    DoDestroy();
    return true;
}

void CUManager::TryAgain() {
    if (m_statusMechine.empty()) return;  // The machine has ended; a late retry button changes nothing.
    // Lets the old step drop its hooks before its replacement is built.
    if (const auto current = m_curStatusMechine) current->Exit();
    CUTool::Log("=========================更新失败，重试");
    InitStateMachine();
}

// After a forced end the current step has already had its Exit and gets it again here, so a step's
// Exit must bear two calls. The switcher's listener holds a plain pointer to the manager and is
// dropped here too.
void CUManager::DoDestroy() {
    CUTool::Log("退出热更状态机");
    if (const auto current = m_curStatusMechine) current->Exit();
    UnhookSwitcher();
    m_statusMechine.clear();
    m_curStatusMechine = nullptr;
    ++generation;
}

void CUManager::UnhookSwitcher() {
    if (unhookSwitcher) std::exchange(unhookSwitcher, {})();
}

void CUManager::Clear() {
    res_url.clear();
    cdn_url.clear();
    client_pakeage_url.clear();
    version = 0;
    update_type = eClientUpdateType::None;
}

void CUManager::ReadRecordText() {
    appVersion = AppInfo::appVersion;
    resVersion = AppInfo::resVersion;
    CUTool::Log("===========读取记录 appVersion {0} resVersion {1}", appVersion.load(), resVersion.load());
}

void CUManager::SaveRecordText() {
    AppInfo::SaveAll(appVersion, resVersion);
    CUTool::Log("===========保存记录 appVersion {0} resVersion {1}", appVersion.load(), resVersion.load());
}

void CUManager::RemoveAllData() {
    AppInfo::DelRecord();
    AppInfo::Init();
    // Else a retry after a failed extraction would take the half-filled root for an installed one.
    appVersion = 0;
    resVersion = 0;
    try {
        // The sub-package files go with the root, so their record must not call them complete.
        std::filesystem::remove(SubPackageRecord());
        if (std::filesystem::exists(ExternalFilePath)) std::filesystem::remove_all(ExternalFilePath);
    } catch (const std::exception& e) {
        CUTool::LogError("删除文件失败 {0}", Engine::EscapeControls(e.what()));
    }
    if (resetSubPackages) resetSubPackages();
}

bool CUManager::RepairInstalledData() {
    const auto first = Step<CUClientResState>(CUState::ClientRes);
    const bool inFirstStep = first && m_curStatusMechine == first;
    // A refusal during extraction leaves `repaired` unset, so a later call may still repair.
    if (repaired || (inFirstStep && first->IsExtracting())) return false;
    repaired = true;
    Logger::LogWarning("已安装的数据无法读取，删除后重新解压");
    // The call may come before Init, so the folders are refreshed here too.
    WebBasePath = AssetPathDefine::webBasePath();
    ExternalFilePath = AssetPathDefine::externalFilePath();
    RemoveAllData();
    // Dereferences `first`, so it may run only when the first step is current; the order of the
    // conditions below sees to that.
    const auto checked = [&] {
        const auto state = first->state.load();
        return state != CUClientResState::State::RemoveClientRes && state != CUClientResState::State::Check;
    };
    // A later step, or the first once it has looked at the installed data, would go on with what was just removed.
    restartForRepair = !m_statusMechine.empty() && (!inFirstStep || checked());
    return true;
}

// Runs at each choice of the selector, so a requestUrl() built afterwards uses the new CDN.
void CUManager::CDNSwitcher_onChanged(const std::string& url) { cdn_url = url; }

}  // namespace Corvane::HotUpdate
