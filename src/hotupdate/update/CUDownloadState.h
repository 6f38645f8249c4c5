// The download loop that the resource update step and the sub-package step share once they know which blocks to
// fetch: the block downloader over them, its watch every frame (without a network it pauses until there is one; over
// carrier data with more than the notice size left and not agreed to, it pauses and asks, once a process), its
// resumption, and the step's state and report for its outcome. Only the user's answer agrees to carrier data: a
// local network lets a paused download go on and agrees to nothing.
//
// A step derives from CUDownloadState<Step> and gives, for the loop to use: the enumerations `State` and `OutState`
// with the names below, an atomic `state`, a report handler `outState`, `requestUrl()`, `FinishUpdate()`,
// `FailedState(outcome)` (where an IOError, MD5Error or another failed download leaves it) and `overrideFile`
// (whether the download replaces files that exist). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/logging/Logger.h"
#include "hotupdate/download/BlockRangeListDownloader.h"
#include "hotupdate/pack/BlockRange.h"
#include "hotupdate/update/CUBaseState.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUTool.h"

namespace Corvane::HotUpdate {

// The part of the loop that does not depend on the step's states.
class CUDownloadLoop : public CUBaseState {
public:
    // What a step reports to: the report, the downloader or null, and an action for the host to offer or none.
    template <class OutState>
    using ReportHandler =
        std::function<void(OutState, std::shared_ptr<BlockRangeListDownloader>, std::function<void()>)>;

    std::shared_ptr<BlockRangeListDownloader> downList;  // Null until the download starts.
    std::vector<RPK::BlockRange> downLoadBlock;

    // Appends one installed entry's line to the journal, creating it when missing; the merge at the next start folds
    // the lines into the installed header.
    static void AppendJournal(const Engine::Path& journal, const RPK::RPKFileInfo& entry);

protected:
    // Makes and starts the downloader over downLoadBlock into the download root, journaling every installed entry.
    // `completed` runs when it ends, unless another downloader has replaced it by then.
    void StartDownloader(std::string url, bool overrideFile, std::function<void()> completed);
    // Ends a running download as interrupted, as a step does when it is left.
    void InterruptDownload();
    // Before a step finishes: what is left in the cache holds entries that are installed, and no later run would take
    // it up.
    static void ClearDownloadCache();
    static std::int64_t BlockBytes(const std::vector<RPK::BlockRange>& blocks);
};

template <class Step>
class CUDownloadState : public CUDownloadLoop {
public:
    // The user agreed to download over carrier data.
    void AskToDownContinueState() {
        CUManager::Instance().is4GDown = true;
        step().state = Step::State::DownContinue;
    }
    void DownContinue() {
        step().state = Step::State::DownLoading;
        if (downList) downList->Resume();
    }
    void DownloadResume() { step().state = Step::State::DownContinue; }
    void DownloadPause() {
        if (downList) downList->Pause();
        step().state = Step::State::None;
    }

protected:
    // To the step's handler, when one is installed.
    template <class OutState>
    void Report(OutState report, std::shared_ptr<BlockRangeListDownloader> downloader = nullptr,
                std::function<void()> action = {}) {
        if (const auto& handler = step().outState) handler(report, std::move(downloader), std::move(action));
    }

    // One tick in a state of the loop: None (waiting), AskForDown, NoReachable, DownContinue, DownZips, DownLoading,
    // DownFinish or Finish. True when the step is done.
    bool ExecuteDownload() {
        using State = typename Step::State;
        using OutState = typename Step::OutState;
        Step& self = step();
        switch (self.state.load()) {
            case State::None: Report(OutState::None); break;
            case State::AskForDown:
                if (CUManager::Instance().CarrierDataAllows([this] {
                        Report(OutState::AskForDown, downList, [weak = WeakOf(&step())] {
                            if (const auto kept = weak.lock()) kept->AskToDownContinueState();
                        });
                    })) {
                    self.state = State::DownContinue;
                }
                break;
            case State::NoReachable:
                if (CUManager::NetworkBack()) self.state = State::DownContinue;
                break;
            case State::DownContinue: DownContinue(); break;
            case State::DownZips:
                Report(OutState::BeginDown);
                DownList();
                break;
            case State::DownLoading: Downloading(); break;
            case State::DownFinish:
                Report(OutState::DownFinish);
                DownsFinish();
                break;
            case State::Finish:
                Report(OutState::Finish);
                CUTool::Log("更新完成");
                return true;
            default: break;
        }
        return false;
    }

    void DownList() {
        Step& self = step();
        if (downLoadBlock.empty()) {
            ClearDownloadCache();
            self.FinishUpdate();
            return;
        }
        self.state = Step::State::DownLoading;
        Logger::LogWarningFormat("需要下载大小：{0}, block={1}", BlockBytes(downLoadBlock), downLoadBlock.size());
        StartDownloader(self.requestUrl(), Step::overrideFile, [weak = WeakOf(&self)] {
            if (const auto kept = weak.lock()) kept->state = Step::State::DownFinish;
        });
    }

    // Every frame while downloading.
    void Downloading() {
        using State = typename Step::State;
        if (!downList) return;
        Step& self = step();
        CUManager& update = CUManager::Instance();
        if (CUManager::netWorkState() == 0) {
            downList->Pause();
            self.state = State::NoReachable;
            Report(Step::OutState::NoReachable);
            return;
        }
        if (update.MustAskForCarrierData(downList->info.needDownloadMegaSize())) {
            downList->Pause();
            // Once the question is open, its answer goes on.
            self.state = update.isAsk ? State::None : State::AskForDown;
            return;
        }
        downList->UpdateDownInfo();
        if (self.state == State::DownLoading) Report(Step::OutState::DownLoading, downList);
    }

    void DownsFinish() {
        using enum BlockRangeListDownloader::State;
        using OutState = typename Step::OutState;
        Step& self = step();
        const auto outcome = downList ? downList->state : Error;
        switch (outcome) {
            case Success:
                CUTool::Log("下载列表成功");
                ClearDownloadCache();
                self.FinishUpdate();
                return;
            case Ask: self.state = Step::State::AskForDown; return;
            case NotReachable:
                self.state = Step::State::NoReachable;
                Report(OutState::NoReachable);
                break;
            default:
                self.state = self.FailedState(outcome);
                Report(outcome == IOError    ? OutState::DownIOError
                       : outcome == MD5Error ? OutState::DownMD5Error
                                             : OutState::DownError);
                break;
        }
        CUTool::Log("下载列表出错 {0}", outcome);
    }

private:
    Step& step() { return static_cast<Step&>(*this); }
};

}  // namespace Corvane::HotUpdate
