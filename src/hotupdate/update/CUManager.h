// Brings the installed resources to the latest resource version before the game is entered. Start-up ticks this
// machine of seven steps once a frame until it reports done: extract the packaged data, learn the resource servers
// and CDNs from the game server, ask a resource server for the latest version, offer a new package, download the
// changed pack entries, and check the sub-packages. Every step reports through a static callback of its class, which
// the application's bridge installs. Main thread only, but for the fields marked otherwise.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Enum.h"
#include "engine/base/Files.h"
#include "framework/core/Singleton.h"
#include "hotupdate/cdn/CDNSwitcher.h"
#include "hotupdate/update/CUBaseState.h"

namespace Corvane::HotUpdate {

class CUManager : public Singleton<CUManager> {
public:
    enum class CUState {
        ClientRes = 0,
        GetUrl = 1,
        RequestList = 2,
        NewAppDown = 3,
        ResUpdate = 4,
        CheckSubPackage = 5,
        CheckSubPackageSilent = 6
    };
    friend NAME_ENUM(CUState, ClientRes, GetUrl, RequestList, NewAppDown, ResUpdate, CheckSubPackage,
                     CheckSubPackageSilent);

    enum class eClientUpdateType { None = 0, Force = 1, Option = 2 };
    friend NAME_ENUM(eClientUpdateType, None, Force, Option);

    // Makes a fresh step object each time the machine is built.
    using StepMaker = std::function<std::shared_ptr<CUBaseState>()>;

    static constexpr std::array<std::string_view, 3> AllPlatformPaths = {"Android", "iOS", "PC"};

    CUManager();

    Engine::Path WebBasePath;       // The persistent data folder.
    Engine::Path ExternalFilePath;  // The download root, "http_res" in it.
    std::map<CUState, std::shared_ptr<CUBaseState>> m_statusMechine;
    std::shared_ptr<CUBaseState> m_curStatusMechine;
    CUState m_curStatus = CUState::ClientRes;
    // Installed versions, of the version record. Workers read them.
    std::atomic<int> appVersion = 0;
    std::atomic<std::int64_t> resVersion = 0;
    std::atomic<bool> isLog = false;
    std::vector<std::string> res_url;
    std::string cdn_url;
    std::shared_ptr<Corvane::HotUpdate::CDNSwitcher> CDNSwitcher;  // Made with the manager.
    std::string client_pakeage_url;
    std::string relative_path;  // Of the remote pack, below the CDN's base.
    std::int64_t version = 0;   // The latest resource version.
    eClientUpdateType update_type = eClientUpdateType::None;
    // 0 not reachable, 1 through carrier data, 2 through a local network. The platform's answer unless set.
    static inline std::function<int()> netWorkStateFunc;
    bool isAsk = false;     // The carrier-data question was put, once for the process.
    bool is4GDown = false;  // And accepted.
    int channelId = 0;
    // Set by start-up: the client's version number, and whether a store is reviewing it (then nothing updates).
    int clientVersion = 0;
    std::function<bool()> isVersionInReview;
    // Start-up gives the sub-package checks (steps 5 and 6) and the reset of their manager, which lie elsewhere.
    // Without a maker a step is done at once.
    std::array<StepMaker, 7> stepMakers;
    std::function<void()> resetSubPackages;

    std::string requestUrl() const;
    Engine::Path LogFilePath() const { return WebBasePath / "update_log.txt"; }
    Engine::Path ExtractRecord() const { return ExternalFilePath / "ExtractRecord.dat"; }
    Engine::Path DownloadCache() const { return ExternalFilePath / "DownloadCache"; }
    Engine::Path SubPackageRecord() const { return WebBasePath / "subPackageRecord.txt"; }
    static std::string PlatformPath() { return "Android"; }
    static int netWorkState();
    // A download paused for carrier data may go on once a local network is back or the user has agreed. The
    // question is put once a process: `ask` puts it, and its answer sets is4GDown.
    bool CarrierDataAllows(const std::function<void()>& ask);
    // A running download stops to ask when more than the notice size is left over carrier data not yet agreed to.
    bool MustAskForCarrierData(std::int64_t megabytesLeft) const;
    // A download paused without a network may go on once there is one.
    static bool NetworkBack();
    static std::int64_t CheckAvailableSpace();

    void Init();
    // One tick; true once the machine has ended.
    bool UpdateStateMachine();
    // Starts again from the first step, with new step objects.
    void TryAgain();
    void DoDestroy();
    static void SetNetWorkStateFunc(std::function<int()> func) { netWorkStateFunc = std::move(func); }
    void Clear();
    void ReadRecordText();
    void SaveRecordText();
    // Deletes the version record, the sub-package record and the download root, and forgets the installed versions.
    void RemoveAllData();
    // For an installed file that cannot be read, once a process: the installed data goes as after a package change,
    // so that the package's own files serve until the first step has extracted the archive again; a machine that is
    // past that step starts again at its next tick. False when nothing was done: the first step is extracting already
    // (and replaces the file), or this ran before.
    bool RepairInstalledData();
    void CDNSwitcher_onChanged(const std::string& url);

    // Grows whenever the machine is built or ended, so that a late answer to an old dialog can tell.
    int Generation() const { return generation; }

    // The step of an id while the machine runs; null otherwise.
    template <class T>
    std::shared_ptr<T> Step(CUState id) const {
        const auto found = m_statusMechine.find(id);
        return found == m_statusMechine.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }

private:
    void InitStateMachine();
    void UnhookSwitcher();

    Engine::Action unhookSwitcher;
    int generation = 0;
    bool repaired = false;
    bool restartForRepair = false;
};

}  // namespace Corvane::HotUpdate
