/*
 * Runs a small state machine, one case per tick: network check, connection, address request, then
 * a wait for the CDN selector. Connection and request go out as reports that carry a callback, and
 * Execute idles in None until OnConnect or OnRequest sets the next status. A good reply fills the
 * manager's res_url and starts the selector, whose choice ends the step through OnCdnChanged. The
 * callbacks hold the step weakly, so an answer that comes after the step was freed does nothing.
 */
#include "hotupdate/update/CUGetUrlState.h"

#include <fmt/ranges.h>

#include "engine/base/Strings.h"
#include "framework/app/GameSetting.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUTool.h"
#include "save/sync/ServerCtrl.h"

namespace Corvane::HotUpdate {

void CUGetUrlState::Report(OutState report, Callback callback) {
    if (outState) outState(report, std::move(callback));
}

void CUGetUrlState::Enter() {
    CUTool::Log("---------步骤2：请求资源服地址和CDN地址");
    m_curStatus = NoticeStatus::CheckNetwork;
    m_tryCount = 0;
    Report(OutState::Enter);
}

bool CUGetUrlState::Execute() {
    if (!GameSetting::hotUpdateMode) {
        Report(OutState::Finish);
        return true;
    }
    switch (m_curStatus) {
        case NoticeStatus::CheckNetwork:
            if (CUManager::netWorkState() != 0) {
                m_curStatus = NoticeStatus::Connect;
                return false;
            }
            CUTool::Log("没有网络");
            // Makes the manager end the machine after this tick instead of entering RequestList.
            isForceOverAndEnterGame = true;
            Report(OutState::NoNetwork);
            m_curStatus = NoticeStatus::None;
            return true;
        case NoticeStatus::Connect:
            // Set before the report, because a handler may answer inside the call; set afterwards,
            // None would overwrite the status OnConnect chose.
            m_curStatus = NoticeStatus::None;
            // With TYR_COUNT at 3, refusals of tries 1, 2 and 3 each lead back here; the fourth
            // pass reports ConnectFail and leaves the status at None.
            if (m_tryCount >= TYR_COUNT) {
                CUTool::LogError("连接服务器失败");
                Report(OutState::ConnectFail);
            } else {
                ++m_tryCount;
                CUTool::Log("尝试重新连接:{0}", m_tryCount);
                Report(OutState::Connet, [weak = WeakOf(this)](const std::any& result) {
                    if (const auto self = weak.lock()) self->OnConnect(result);
                });
            }
            CUTool::Log("连接服务器");
            return false;
        case NoticeStatus::RequestNotice:
            // Set by OnRequest when there is nothing to update from: the step ends without a
            // Finish report and without another request.
            if (isForceOverAndEnterGame) return true;
            CUTool::Log("请求资源服和CDN地址和公告信息");
            m_curStatus = NoticeStatus::None;
            if (tryRequestCount < TYR_COUNT) {
                ++tryRequestCount;
                Report(OutState::Request, [weak = WeakOf(this)](const std::any& result) {
                    if (const auto self = weak.lock()) self->OnRequest(result);
                });
            } else {
                CUTool::LogError("协议请求失败");
                Report(OutState::RequestFail);
            }
            return false;
        case NoticeStatus::Finish: Report(OutState::Finish); return true;
        case NoticeStatus::None:
        case NoticeStatus::WaitForEarlyForceUpdate: return false;
    }
    return false;
}

void CUGetUrlState::OnConnect(const std::any& result) {
    const bool* connected = std::any_cast<bool>(&result);
    if (!connected) {
        CUTool::LogError("类型转换失败");
        return;
    }
    m_curStatus = *connected ? NoticeStatus::RequestNotice : NoticeStatus::Connect;
}

void CUGetUrlState::OnRequest(const std::any& result) {
    const auto* backInfo = std::any_cast<RequestBackInfo>(&result);
    if (!backInfo) {
        CUTool::LogError("类型转换失败");
        return;
    }
    if (!backInfo->isSucess) {
        m_curStatus = NoticeStatus::RequestNotice;
        return;
    }
    cuMar.res_url = backInfo->resUrl;
    // Client version 5 against a forced 7 stops here if a package URL came along; without a URL
    // the update goes on as usual. Execute only idles in the waiting status, so the later steps
    // are not reached.
    if (cuMar.clientVersion < backInfo->forceUpdateVersions && !backInfo->channelUpdateUrl.empty()) {
        cuMar.client_pakeage_url = backInfo->channelUpdateUrl;
        Report(OutState::EarlyForceUpdate);
        m_curStatus = NoticeStatus::WaitForEarlyForceUpdate;
        return;
    }
    ServerCtrl::Instance().SetAnnounce(backInfo->announceText);
    const bool inReview = cuMar.isVersionInReview && cuMar.isVersionInReview();
    // A list whose first entry is empty counts as no servers. RequestNotice is set only so that
    // the next tick meets the flag and ends the step.
    if (inReview || cuMar.res_url.empty() || cuMar.res_url.front().empty()) {
        m_curStatus = NoticeStatus::RequestNotice;
        isForceOverAndEnterGame = true;
        return;
    }
    if (backInfo->cdnUrl.empty()) {
        CUTool::LogError("backInfo.cdnUrl == null || backInfo.cdnUrl.Count == 0");
        m_curStatus = NoticeStatus::RequestNotice;
        return;
    }
    auto& switcher = *cuMar.CDNSwitcher;
    switcher.SetupUrls(backInfo->cdnUrl);
    // A listener left from an earlier reply goes first, so at most one is hooked. The exchange
    // empties the member before the call, so the same hook is not run twice.
    if (unhookCdn) std::exchange(unhookCdn, {})();
    unhookCdn = switcher.onChanged.Listen([weak = WeakOf(this)](const std::string& url) {
        if (const auto self = weak.lock()) self->OnCdnChanged(url);
    });
    // Last, so that the listener is in place for a choice made at once.
    switcher.StartPing();
}

// Takes one choice only: unhooked first, so a later change cannot set the status again. The
// manager's own listener stays and keeps cdn_url current.
void CUGetUrlState::OnCdnChanged(const std::string& url) {
    if (unhookCdn) std::exchange(unhookCdn, {})();
    cuMar.cdn_url = url;
    CUTool::Log("资源列表地址={0} CDN地址={1}",
                Engine::EscapeControls(fmt::format("{}", fmt::join(cuMar.res_url, ","))), Engine::EscapeControls(url));
    m_curStatus = NoticeStatus::Finish;
}

void CUGetUrlState::Exit() {
    // A step left before the selector chose must not hear of it later.
    if (unhookCdn) std::exchange(unhookCdn, {})();
}

}  // namespace Corvane::HotUpdate
