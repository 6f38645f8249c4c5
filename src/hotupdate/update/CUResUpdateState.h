// Step 5: bring the installed resources to the latest version. The journal of an interrupted run is merged into the
// installed header first; then the remote pack's header is fetched, compared entry by entry with the installed one,
// and only new or changed entries are downloaded, verified and installed, each journaled at once. Over carrier data
// it asks once before a large download; without a network it waits for one.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Enum.h"
#include "engine/base/Files.h"
#include "hotupdate/download/BlockRangeListDownloader.h"
#include "hotupdate/pack/HashUtils.h"
#include "hotupdate/pack/RPKDict.h"
#include "hotupdate/pack/RPKHeader.h"
#include "hotupdate/update/CUDownloadState.h"

namespace Corvane::HotUpdate {

class CUManager;
class RPKHeaderLoader;

class CUResUpdateState : public CUDownloadState<CUResUpdateState> {
public:
    enum class State {
        None = 0,
        CheckLocalRes = 1,
        Check = 2,
        DownHeadFile = 3,
        Comparison = 4,
        AskForDown = 5,
        NoReachable = 6,
        DownContinue = 7,
        DownZips = 8,
        DownLoading = 9,
        DownFinish = 10,
        DownError = 11,
        Error = 12,
        Finish = 13
    };
    friend NAME_ENUM(State, None, CheckLocalRes, Check, DownHeadFile, Comparison, AskForDown, NoReachable, DownContinue,
                     DownZips, DownLoading, DownFinish, DownError, Error, Finish);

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
        UnZipError = 13,  // Never reported.
        Error = 14,
        None = 15
    };
    friend NAME_ENUM(OutState, Enter, Check, DownHeadFile, Comparison, AskForDown, NoReachable, BeginDown, DownLoading,
                     DownFinish, Finish, DownIOError, DownMD5Error, DownError, UnZipError, Error, None);

    using OutStateHandler = ReportHandler<OutState>;

    // A run journals each entry that it installs once, for the update's pack and then for a sub-package's, and a line
    // (a path and a hash in hex) is at most two bytes longer than the entry in the pack's body, where the hash is raw
    // beside a length and two offsets. No run writes a journal beyond these; one beyond is dropped.
    static constexpr int JournaledPacks = 2;
    static constexpr std::ptrdiff_t MaxJournalLines = std::ptrdiff_t{JournaledPacks} * RPK::RPKHeader::MaxFileCount;
    static constexpr std::int64_t LineBeyondEntry =
        (1 + 2 * RPK::HashUtils::LongestHashLength + 1) - (4 + RPK::HashUtils::LongestHashLength + 16);
    static constexpr std::uintmax_t MaxJournalBytes =
        JournaledPacks * (RPK::RPKHeader::MaxBodyLength + RPK::RPKHeader::MaxFileCount * LineBeyondEntry);

    explicit CUResUpdateState(CUManager& manager) : cuMar(manager) {}
    ~CUResUpdateState() override;

    std::atomic<State> state = State::None;
    CUManager& cuMar;
    std::shared_ptr<RPKHeaderLoader> headerLoader;
    static inline OutStateHandler outState;
    // Written by the workers before they set the state; read on the main thread after it has seen that state. So is
    // downLoadBlock.
    std::shared_ptr<RPK::RPKHeader> header;
    std::optional<RPK::RPKDict> localDict;

    Engine::Path localHeadFilePath() const;
    Engine::Path newHeadFilePath() const;
    Engine::Path unzipFileListPath() const;
    // Once a release is in place: the headers of releases whose runs were killed before they finished, and the merges
    // of earlier versions of the game.
    void RemoveReleaseHeaders() const;

    void Enter() override;
    bool Execute() override;
    void Exit() override;

    void ChangeToDownContinueState() { state = State::DownContinue; }

    // The entries of the remote header that are missing from or differ from the installed ones, their paths mapped
    // out of the platform folder; entries of another platform's folder are left out.
    RPK::Diff CalDiff(const RPK::RPKHeader& remote);

private:
    friend class CUDownloadState<CUResUpdateState>;
    static constexpr bool overrideFile = true;

    std::string requestUrl() const;
    // Where a failed download waits for the retry: in None after a write error, in Error after any other.
    static State FailedState(BlockRangeListDownloader::State outcome);
    void Queue(void (CUResUpdateState::*work)());
    void MergeJournal();
    // The journal's entries into the installed header, written over the installed header file.
    void MergeInto(RPK::RPKDict& installed, std::string_view text, const Engine::Path& journal);
    void Compare();
    // Null, after the Error report, when there is none or it cannot be read.
    std::optional<RPK::RPKDict> ReadLocalHead();
    void FinishUpdate();
    void OnCdnChanged(const std::string& url);
    void Unhook();

    Engine::Action unhookCdn;
};

}  // namespace Corvane::HotUpdate
