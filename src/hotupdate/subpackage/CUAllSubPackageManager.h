// The sub-package: resources that a build leaves out of the installed package and publishes as a pack of their own,
// with a version of its own. This manager fetches the entries of that pack that the device lacks, either inside the
// start-up update (when the download is forced) or silently while the game is played, and records the version once
// everything is in place. Governed by the run flags dwpBuildPackage, dwpSilentDown and dwpVersion, which are off by
// default, so that nothing is fetched. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/base/Enum.h"
#include "engine/base/Files.h"
#include "engine/scene/Routine.h"
#include "framework/core/Singleton.h"
#include "hotupdate/pack/RPKHeader.h"
#include "hotupdate/subpackage/SupplymentDownloader.h"

namespace Corvane::HotUpdate {

class CUBaseState;
class CUManager;
class CUSPResUpdateState;

// Whether the start-up update must wait for the sub-package.
struct StaticVariable {
    static inline bool IsForceDownSubPackage = false;
};

class CUAllSubPackageManager : public Singleton<CUAllSubPackageManager> {
public:
    enum class CUState { ResUpdate = 0 };
    friend NAME_ENUM(CUState, ResUpdate);

    static constexpr const char* RES_VERSION_KEY = "res_version";

    CUAllSubPackageManager();

    // Gives the update manager its last two steps, the forced and the silent sub-package check, and the restart of
    // this manager at every update start and after a wipe of the download root. Before CUManager::Init.
    static void HookInto(CUManager& update);

    int resVersion = -1;  // The installed sub-package version; below 0 until the record is read.
    std::map<CUState, std::shared_ptr<CUBaseState>> m_statusMechine;
    std::shared_ptr<CUBaseState> m_curStatusMechine;
    CUState m_curStatus = CUState::ResUpdate;
    std::shared_ptr<CUSPResUpdateState> resUpdateState;  // The one step, made with the manager and reused.
    std::shared_ptr<RPK::RPKHeader> Header;              // Of the sub-package's pack; null until loaded.
    SupplymentDownloader Supplyment;
    bool m_SilentDownloading = false;

    // The update's start: DoDestory, then Init. Also after the download root and the record have been wiped, so that
    // the manager forgets what it had read.
    void Restart();
    // Reads the record and, when it differs from dwpVersion, builds the machine.
    void Init();
    void ReadRecordText();
    void SaveRecordText();
    bool IsAllDownFinish() const;
    void InitStateMachine();
    // One tick; true when the machine has finished or there is none.
    bool UpdateStateMachine();
    // `action` gets the header, or null when none could be had; it runs before this returns when `synchronous`.
    void LoadHeader(std::function<void(std::shared_ptr<RPK::RPKHeader>)> action, bool synchronous);
    void StartSilentDownload();
    void DoDestory();
    void TryAgain();
    void DownloadStop();
    void DownloadResume();
    // Continues the download, and over carrier data asks again when the question was put but not accepted.
    void DownloadRun();
    static bool IsForceDownSubPackage() { return StaticVariable::IsForceDownSubPackage; }
    void SetForceDownSubPackage(bool value);
    // True, after an error line, when the sub-package is incomplete: a request to the host to offer a forced download.
    bool ForceDownSubPackage();
    // Forgets the header cache file once everything is in (the download loop clears the block cache before).
    void FinishUpdate();

    Engine::Path RecordFilePath() const;
    Engine::Path ExternalFilePath() const;
    static int version();
    // The pack's address on the current CDN, or on the one given.
    std::string requestUrl() const;
    static std::string requestUrl(const std::string& cdnBase);
    Engine::Path HeadFilePath() const;

private:
    static Engine::Routine SilentDownload();

    Engine::RoutineHandle silentRoutine;
};

}  // namespace Corvane::HotUpdate
