// Step 1: after a package change (or, in hot-update mode, without an installed pack header) wipe the download root
// and extract the packaged data archive into it, on a worker, trying it three times.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Enum.h"
#include "engine/base/Files.h"
#include "hotupdate/archive/CUUnOneZip.h"
#include "hotupdate/update/CUBaseState.h"

namespace Corvane::HotUpdate {

class CUManager;

class CUClientResState : public CUBaseState {
public:
    enum class State {
        None = 0,
        RemoveClientRes = 1,
        Check = 2,
        HandleData = 3,
        HandlingData = 4,
        HandleDataFinish = 5,
        NoDataZip = 6,
        Finish = 7
    };
    friend NAME_ENUM(State, None, RemoveClientRes, Check, HandleData, HandlingData, HandleDataFinish, NoDataZip,
                     Finish);

    enum class OutState {
        Enter = 0,
        UnZipDataBegin = 1,
        UnZipDataIng = 2,
        UnZipDataFinish = 3,
        UnZipDataFail = 4,
        Finish = 5
    };
    friend NAME_ENUM(OutState, Enter, UnZipDataBegin, UnZipDataIng, UnZipDataFinish, UnZipDataFail, Finish);

    static constexpr int UN_ZIP_RETRY = 2;

    explicit CUClientResState(CUManager& manager) : cuMar(manager) {}

    std::string AndroidFloder = "Data";
    std::string AndroidFileName;
    std::string ZipFileAndroidPath;
    Engine::Path dataZipPath;
    std::atomic<State> state = State::None;
    // Handed to the worker; the main thread reads its result only after it has seen HandleDataFinish.
    std::shared_ptr<CUUnOneZip> oneZip;
    CUManager& cuMar;
    std::atomic<int> accError = 0;
    static inline std::function<void(OutState)> outState;

    void Enter() override;
    bool Execute() override;
    // From queueing the extraction until its last try has ended.
    bool IsExtracting() const { return extracting; }

private:
    void Report(OutState report);
    void StartUnzip();
    void QueueUnzip();

    std::atomic<bool> extracting = false;
};

}  // namespace Corvane::HotUpdate
