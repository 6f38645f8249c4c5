// The one step of the sub-package machine: compares the sub-package's header with the files on the device and has the
// block downloader fetch what is missing. A file that exists counts as current, whatever it holds, and is never
// replaced. Over carrier data it pauses and asks while more than the notice size is left; without a network it waits.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Enum.h"
#include "hotupdate/pack/RPKHeader.h"
#include "hotupdate/update/CUDownloadState.h"

namespace Corvane::HotUpdate {

class CUAllSubPackageManager;

class CUSPResUpdateState : public CUDownloadState<CUSPResUpdateState> {
public:
    enum class State {
        None = 0,
        Check = 1,
        DownHeadFile = 2,
        Comparison = 3,
        AskForDown = 4,
        NoReachable = 5,
        DownContinue = 6,
        DownZips = 7,
        DownLoading = 8,
        DownFinish = 9,
        DownError = 10,
        Finish = 11
    };
    friend NAME_ENUM(State, None, Check, DownHeadFile, Comparison, AskForDown, NoReachable, DownContinue, DownZips,
                     DownLoading, DownFinish, DownError, Finish);

    enum class OutState {
        Enter = 0,
        Check = 1,
        DownHeadFile = 2,
        Comparison = 3,
        AskForDown = 4,
        NoReachable = 5,
        BeginDown = 6,
        DownLoading = 7,
        DownFinish = 8,
        Finish = 9,
        DownIOError = 10,
        DownMD5Error = 11,
        DownError = 12,
        UnZipError = 13,
        None = 14
    };
    friend NAME_ENUM(OutState, Enter, Check, DownHeadFile, Comparison, AskForDown, NoReachable, BeginDown, DownLoading,
                     DownFinish, Finish, DownIOError, DownMD5Error, DownError, UnZipError, None);

    // The downloader comes with AskForDown, DownLoading and DownError, and so does the action that goes on.
    using OutStateHandler = ReportHandler<OutState>;

    explicit CUSPResUpdateState(CUAllSubPackageManager& manager) : manager(manager) {}

    std::atomic<State> state = State::None;  // Workers set it too.
    CUAllSubPackageManager& manager;
    OutStateHandler outState;  // Nobody installs one unless a host does; without one, reports are skipped.

    void Enter() override;
    bool Execute() override;
    void Exit() override;

    // The entries of the header that are neither below `root` nor among the packaged files, in header order.
    static std::vector<RPK::RPKFileInfo> MissingEntries(const RPK::RPKHeader& header, const std::string& root);
    // Where a sub-package entry lies among the packaged files.
    static std::string PackagedPath(const std::string& entryPath);

private:
    friend class CUDownloadState<CUSPResUpdateState>;
    static constexpr bool overrideFile = false;  // A file that exists counts as current.

    std::string requestUrl() const;
    // Every failed download waits in DownError, whose report offers to go on.
    static State FailedState(BlockRangeListDownloader::State) { return State::DownError; }
    void LoadHeader();
    void StartComparison();
    void FinishUpdate();
    void OnCdnChanged(const std::string& url);

    Engine::Action unhookCdn;
    int run = 0;  // Of the latest Enter; answers that come for an earlier one change nothing.
};

}  // namespace Corvane::HotUpdate
