/*
 * Drives the sub-package update one state per tick: check, header, comparison, then the download
 * loop that ExecuteDownload runs. Slow work leaves the state at None and sets the next one when
 * its answer comes. Such answers hold the step weakly or compare the run number they were started
 * with, so that a replaced or re-entered step is not moved by them. Enter hooks the CDN switcher
 * and Exit unhooks it.
 */
#include "hotupdate/subpackage/CUSPResUpdateState.h"

#include <chrono>

#include "assets/StreamingAssets.h"
#include "audio/WAudioManager.h"
#include "engine/base/MainThread.h"
#include "framework/app/GameSetting.h"
#include "framework/logging/Logger.h"
#include "framework/threading/ThreadManager.h"
#include "hotupdate/download/BlockRangeListDownloader.h"
#include "hotupdate/pack/RPKDict.h"
#include "hotupdate/subpackage/CUAllSubPackageManager.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUTool.h"

namespace Corvane::HotUpdate {
void CUSPResUpdateState::Enter() {
    // Counted up first: header and comparison answers that still carry the old number are dropped
    // from here on.
    ++run;
    downList = nullptr;
    downLoadBlock.clear();
    CUTool::Log("-----------分包资源更新");
    state = State::Check;
    Report(OutState::Enter);
    // Entering again without Exit would otherwise leave two listeners on the switcher.
    if (unhookCdn) unhookCdn();
    if (const auto& switcher = CUManager::Instance().CDNSwitcher) {
        unhookCdn = switcher->onChanged.Listen([weak = WeakOf(this)](const std::string& base) {
            if (const auto self = weak.lock()) self->OnCdnChanged(base);
        });
    }
}

bool CUSPResUpdateState::Execute() {
    // Without a sub-package build the step is done on its first tick and no state is looked at.
    if (!GameSetting::dwpBuildPackage) {
        Report(OutState::Finish);
        return true;
    }
    switch (state.load()) {
        case State::Check:
            Report(OutState::Check);
            state = manager.IsAllDownFinish() ? State::Finish : State::DownHeadFile;
            break;
        case State::DownHeadFile:
            Report(OutState::DownHeadFile);
            // A header that the manager already holds is compared on the next tick; otherwise the
            // state goes to None until LoadHeader's callback sets Comparison or DownError.
            if (manager.Header) {
                state = State::Comparison;
            } else {
                LoadHeader();
            }
            break;
        case State::Comparison:
            Report(OutState::Comparison);
            StartComparison();
            break;
        case State::DownError:
            // The state stays DownError, so the report is repeated each tick until something moves
            // the step on. The action holds the step weakly, as a host may keep it for longer than
            // the step lives.
            Report(OutState::DownError, downList, [weak = WeakOf(this)] {
                if (const auto self = weak.lock()) self->DownloadResume();
            });
            break;
        default: return ExecuteDownload();  // The states of the download loop.
    }
    return false;
}

void CUSPResUpdateState::Exit() {
    InterruptDownload();
    // The exchange empties the member before the call, so a later Enter or Exit does not unhook a
    // second time.
    if (const auto unhook = std::exchange(unhookCdn, nullptr)) unhook();
}

std::string CUSPResUpdateState::requestUrl() const { return manager.requestUrl(); }

void CUSPResUpdateState::LoadHeader() {
    // Set before the call: a callback that ran within LoadHeader would otherwise have its state
    // overwritten.
    state = State::None;
    manager.LoadHeader(
        [weak = WeakOf(this), run = run](std::shared_ptr<RPK::RPKHeader> header) {
            const auto self = weak.lock();
            if (!self || self->run != run) return;
            self->state = header ? State::Comparison : State::DownError;
        },
        false);
}

void CUSPResUpdateState::StartComparison() {
    state = State::None;
    const std::string root = manager.ExternalFilePath().string();
    // The worker gets the header and the root as captured values and so does not read the manager
    // while the main thread may change it.
    ThreadManager::Instance().Run([weak = WeakOf(this), run = run, header = manager.Header, root] {
        const auto self = weak.lock();
        if (!self) return;
        std::vector<RPK::BlockRange> blocks;
        try {
            Logger::LogWarning("读取本地资源目录。");
            Logger::LogWarning("差异对比");
            const auto started = std::chrono::steady_clock::now();
            const auto missing = MissingEntries(*header, root);
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
            Logger::LogWarningFormat("差异对比结束,总共对比了{0}个文件，差异{1}个，耗时={2}", header->fileCount,
                                     missing.size(), elapsed.count());
            // With nothing missing, blocks stays empty and the step still goes on to DownZips.
            if (missing.empty()) {
                Logger::LogWarning("没有差异，不需要更新。");
            } else {
                blocks = BlockRangeListDownloader::GetBlockRanges(missing, header->headerLength);
            }
        } catch (const std::exception& e) {
            // A header whose ranges cannot be fetched: the step offers a retry instead of waiting for ever.
            Logger::LogException(e);
            // The run is compared on the main thread, where the state is set, because Enter may
            // have been called again while the worker was busy.
            Engine::MainThread::Post([self, run] {
                if (self->run == run) self->state = State::DownError;
            });
            return;
        }
        // Mutable, because the captured list is moved out; in a const closure the move would
        // become a copy.
        Engine::MainThread::Post([self, run, blocks = std::move(blocks)]() mutable {
            if (self->run != run) return;
            self->downLoadBlock = std::move(blocks);
            self->state = State::DownZips;
        });
    });
}

void CUSPResUpdateState::FinishUpdate() {
    // The version has to be set before SaveRecordText, or the record would keep the old one.
    manager.resVersion = CUAllSubPackageManager::version();
    manager.SaveRecordText();
    state = State::Finish;
    manager.FinishUpdate();
}

void CUSPResUpdateState::OnCdnChanged(const std::string& url) {
    if (downList) downList->SetUrl(CUAllSubPackageManager::requestUrl(url));
}

std::vector<RPK::RPKFileInfo> CUSPResUpdateState::MissingEntries(const RPK::RPKHeader& header,
                                                                 const std::string& root) {
    const RPK::RPKDict dict(header);
    std::vector<RPK::RPKFileInfo> missing;
    for (const auto& [path, entry] : dict.Dict) {
        std::error_code ignored;
        // A lookup that fails with an error yields false, so such an entry counts as missing
        // unless it is packaged.
        if (!std::filesystem::exists(root + "/" + path, ignored) && !StreamingAssets::Exists(PackagedPath(path))) {
            missing.push_back(entry);
        }
    }
    return missing;
}

std::string CUSPResUpdateState::PackagedPath(const std::string& entryPath) {
    const auto slash = entryPath.find('/');
    // The whole first folder has to match. If the persist base were "a" and the streaming base
    // "b/c", "a/x.bnk" would become "b/c/x.bnk", while "ab/x.bnk" and a bare "x.bnk" stay as they
    // are.
    if (slash == std::string::npos || entryPath.substr(0, slash) != WAudioManager::GetPersistBasePath()) {
        return entryPath;
    }
    return WAudioManager::GetStreamingBasePath() + entryPath.substr(slash);
}

}  // namespace Corvane::HotUpdate
