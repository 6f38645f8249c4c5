// Step 2: with a network, ask the game server (through the bridge) for the resource servers and CDNs, and let the CDN
// selector choose a CDN. Without a network, in review mode or without resource servers the update ends here.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Enum.h"
#include "hotupdate/update/CUBaseState.h"

namespace Corvane::HotUpdate {

class CUManager;

class CUGetUrlState : public CUBaseState {
public:
    enum class NoticeStatus {
        None = 0,
        CheckNetwork = 1,
        Connect = 2,
        RequestNotice = 3,
        Finish = 4,
        WaitForEarlyForceUpdate = 5
    };
    friend NAME_ENUM(NoticeStatus, None, CheckNetwork, Connect, RequestNotice, Finish, WaitForEarlyForceUpdate);

    enum class OutState {
        Enter = 0,
        NoNetwork = 1,
        Connet = 2,
        Request = 3,
        Finish = 4,
        ConnectFail = 5,
        RequestFail = 6,
        EarlyForceUpdate = 7
    };
    friend NAME_ENUM(OutState, Enter, NoNetwork, Connet, Request, Finish, ConnectFail, RequestFail, EarlyForceUpdate);

    // What the bridge hands back for a Request report.
    struct RequestBackInfo {
        bool isSucess = false;
        std::vector<std::string> resUrl;
        std::vector<std::string> cdnUrl;
        std::string channelUpdateUrl;
        int forceUpdateVersions = 0;
        std::string announceText;
    };

    // The game server's reply to the address request, as the bridge reads it.
    struct RequestResUrlBackInfo {
        struct OutVO {
            std::string resourceClientGameAddress;  // ";" between URLs.
            std::string resourceCdnAddress;         // ";" between URLs.
            std::string reviewVersionsSwitch;       // "<version>_<true or false>".
            std::string channelUpdateUrl;
            int forceUpdateVersions = 0;
            std::string announceTexts;
        };
        int code = 0;
        std::optional<OutVO> outVO;
    };

    // Takes a bool for Connet and a RequestBackInfo for Request; anything else is refused.
    using Callback = std::function<void(const std::any&)>;

    static constexpr int TYR_COUNT = 3;

    explicit CUGetUrlState(CUManager& manager) : cuMar(manager) {}

    NoticeStatus m_curStatus = NoticeStatus::Connect;
    CUManager& cuMar;
    int m_tryCount = 0;
    int tryRequestCount = 0;
    static inline std::function<void(OutState, Callback)> outState;
    bool isForceOverAndEnterGame = false;

    void Enter() override;
    bool Execute() override;
    void Exit() override;
    bool IsForceOverAndEnterGame() override { return isForceOverAndEnterGame; }

private:
    void Report(OutState report, Callback callback = {});
    void OnConnect(const std::any& result);
    void OnRequest(const std::any& result);
    void OnCdnChanged(const std::string& url);

    Engine::Action unhookCdn;
};

}  // namespace Corvane::HotUpdate
