#include "hotupdate/update/CUResUpdateState.h"

#include <chrono>
#include <sstream>

#include "engine/base/Strings.h"
#include "framework/app/GameSetting.h"
#include "framework/logging/Logger.h"
#include "framework/threading/ThreadManager.h"
#include "hotupdate/cdn/RPKHeaderLoader.h"
#include "hotupdate/pack/HashUtils.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUTool.h"

namespace Corvane::HotUpdate {
namespace {

using RPK::RPKDict;
using RPK::RPKFileInfo;
using RPK::RPKHeader;

std::int64_t MillisecondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
}

// The journal's lines as written; a line cut by a kill is malformed and skipped by the merge.
std::vector<std::string> ReadLines(const Engine::Path& path) {
    const auto text = Engine::ReadTextFile(path);
    if (!text) throw Engine::FileError("read", path);
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

CUResUpdateState::~CUResUpdateState() { Unhook(); }

Engine::Path CUResUpdateState::localHeadFilePath() const { return cuMar.ExternalFilePath / "localHeadFile.dat"; }

Engine::Path CUResUpdateState::newHeadFilePath() const {
    return cuMar.ExternalFilePath / Engine::Format("newHeadFile{0}.dat", cuMar.version);
}

Engine::Path CUResUpdateState::mergeHeadFilePath() const {
    return cuMar.ExternalFilePath / Engine::Format("mergeHeadFile{0}.dat", cuMar.version);
}

Engine::Path CUResUpdateState::unzipFileListPath() const {
    return cuMar.ExternalFilePath / Engine::Format("unzipFileList{0}.dat", cuMar.version);
}

void CUResUpdateState::Send(OutState report, std::shared_ptr<BlockRangeListDownloader> downloader,
                            std::function<void()> action) {
    if (outState) outState(report, std::move(downloader), std::move(action));
}

void CUResUpdateState::Enter() {
    CUTool::Log("-----------步骤5 : 资源更新");
    state = State::CheckLocalRes;
    Send(OutState::Enter);
    Unhook();
    // After the manager's own handler, so that the manager's CDN is already the new one.
    unhookCdn = cuMar.CDNSwitcher->onChanged.Listen([weak = WeakOf(this)](const std::string& url) {
        if (const auto self = weak.lock()) self->OnCdnChanged(url);
    });
}

bool CUResUpdateState::Execute() {
    if (!GameSetting::hotUpdateMode) {
        CUTool::Log("非热更模式或开发模式，跳过检查更新");
        Send(OutState::Finish);
        return true;
    }
    switch (state.load()) {
        case State::None: Send(OutState::None); break;
        case State::CheckLocalRes:
            state = State::None;
            Queue(&CUResUpdateState::MergeJournal);
            break;
        case State::Check:
            Send(OutState::Check);
            state = cuMar.resVersion != cuMar.version ? State::DownHeadFile : State::Finish;
            break;
        case State::DownHeadFile: {
            Send(OutState::DownHeadFile);
            state = State::None;
            auto loaded = [weak = WeakOf(this)](std::shared_ptr<RPKHeader> remote) {
                const auto self = weak.lock();
                if (!self) return;
                self->header = std::move(remote);
                self->state = self->header ? State::Comparison : State::DownError;
            };
            headerLoader = std::make_shared<RPKHeaderLoader>(cuMar.requestUrl(), newHeadFilePath(), std::move(loaded),
                                                             false, cuMar.CDNSwitcher);
            headerLoader->StartLoad();
            break;
        }
        case State::Comparison:
            Send(OutState::Comparison);
            state = State::None;
            Queue(&CUResUpdateState::Compare);
            break;
        case State::AskForDown:
            if (cuMar.CarrierDataAllows([this] {
                    Send(OutState::AskForDown, downList, [weak = WeakOf(this)] {
                        if (const auto self = weak.lock()) self->AskToDownContinueState();
                    });
                })) {
                AskToDownContinueState();
            }
            break;
        case State::NoReachable:
            if (CUManager::NetworkBack()) state = State::DownContinue;
            break;
        case State::DownContinue: DownContinue(); break;
        case State::DownZips:
            Send(OutState::BeginDown);
            DownList();
            break;
        case State::DownLoading: Downloading(); break;
        case State::DownFinish:
            Send(OutState::DownFinish);
            DownsFinish();
            break;
        case State::DownError:
            // Once: the bridge answers it with a dialog, and the step waits for its retry.
            Send(OutState::DownError);
            state = State::None;
            break;
        case State::Error:
            Send(OutState::Error, downList, [weak = WeakOf(this)] {
                if (const auto self = weak.lock()) self->ChangeToDownContinueState();
            });
            break;
        case State::Finish:
            Send(OutState::Finish);
            CUTool::Log("更新完成");
            return true;
    }
    return false;
}

void CUResUpdateState::Queue(void (CUResUpdateState::*work)()) {
    ThreadManager::Instance().Run([self = std::static_pointer_cast<CUResUpdateState>(shared_from_this()), work] {
        try {
            ((*self).*work)();
        } catch (const std::exception& e) {
            // A damaged installed header or a full disk: the user is offered the retry.
            CUTool::LogError("资源更新出错 {0}", e.what());
            self->state = State::DownError;
        }
    });
}

void CUResUpdateState::MergeJournal() {
    const auto started = std::chrono::steady_clock::now();
    const Engine::Path journal = cuMar.ExtractRecord();
    if (!std::filesystem::exists(journal)) {
        state = State::Check;
        return;
    }
    localDict = ReadLocalHead();
    if (!localDict) return;
    const int hashLength = RPK::HashUtils::GetHashLength(localDict->hashMethod);
    for (const std::string& line : ReadLines(journal)) {
        // Paths may hold ":"; hashes never do.
        const auto colon = line.rfind(':');
        Engine::Bytes hash;
        if (colon != std::string::npos && colon > 0) {
            try {
                hash = RPK::HashUtils::HexStringToBytes(std::string_view(line).substr(colon + 1));
            } catch (const std::invalid_argument&) {
                hash.clear();
            }
        }
        if (std::ssize(hash) != hashLength) {
            CUTool::LogError("日志行无效 {0}", line);
            continue;
        }
        const std::string path = line.substr(0, colon);
        if (auto found = localDict->Dict.find(path); found != localDict->Dict.end()) {
            found.value().hash = std::move(hash);
        } else {
            RPKFileInfo entry(localDict->hashMethod);
            entry.file = path;
            entry.hash = std::move(hash);
            localDict->Add(entry);
        }
    }
    RPKHeader merged = localDict->ToRPKHeader();
    {
        Engine::FileStream out(mergeHeadFilePath(), Engine::FileStream::Mode::Create);
        merged.Write(out);
        out.Flush();
        out.Close();
    }
    // One rename over the old header: a kill leaves either the old or the new one.
    std::filesystem::rename(mergeHeadFilePath(), localHeadFilePath());
    std::filesystem::remove(journal);
    state = State::Check;
    Logger::LogWarningFormat("合并文件头耗时:{0}", MillisecondsSince(started));
}

void CUResUpdateState::Compare() {
    Logger::LogWarning("差异对比");
    const auto started = std::chrono::steady_clock::now();
    const RPK::Diff diff = CalDiff(*header);
    if (!localDict) return;  // No installed header: the retry extracts it again.
    Logger::LogWarningFormat("差异对比结束,总共对比了{0}个文件，差异{1}个，耗时={2}", header->fileCount,
                             diff.files.size(), MillisecondsSince(started));
    if (!diff.files.empty()) {
        downLoadBlock = BlockRangeListDownloader::GetBlockRanges(diff.files, header->headerLength);
    } else {
        Logger::LogWarning("没有差异，不需要更新。");
        downLoadBlock.clear();
    }
    state = State::DownZips;
}

RPK::Diff CUResUpdateState::CalDiff(const RPKHeader& remote) {
    const RPKDict remoteDict(remote);
    if (!localDict) localDict = ReadLocalHead();
    RPK::Diff diff;
    if (!localDict) return diff;
    for (const auto& [path, entry] : remoteDict.Dict) {
        RPKFileInfo mapped = entry;
        if (const auto slash = path.find('/'); slash != std::string::npos) {
            const std::string_view first = std::string_view(path).substr(0, slash);
            const bool isPlatform = std::ranges::any_of(CUManager::AllPlatformPaths, [&](std::string_view name) {
                return Engine::EqualsIgnoreCase(name, first);
            });
            if (isPlatform) {
                if (!Engine::EqualsIgnoreCase(first, CUManager::PlatformPath())) continue;
                mapped.file = path.substr(slash + 1);
            }
        }
        const auto installed = localDict->Dict.find(mapped.file);
        if (installed == localDict->Dict.end() || !RPK::HashUtils::Validate(installed->second.hash, mapped.hash)) {
            diff.files.push_back(std::move(mapped));
        }
    }
    return diff;
}

std::optional<RPKDict> CUResUpdateState::ReadLocalHead() {
    Logger::LogWarning("读取本地资源目录。");
    const Engine::Path path = localHeadFilePath();
    if (!std::filesystem::exists(path)) {
        // The retry starts at the first step, which extracts the packaged header again.
        CUTool::LogError("localHeader not exist! path={0}", path);
        state = State::DownError;
        return std::nullopt;
    }
    try {
        Engine::FileStream stream(path, Engine::FileStream::Mode::Read);
        RPKHeader installed;
        installed.Read(stream);
        return RPKDict(installed);
    } catch (const std::exception&) {
        // Deleted, so that the retry extracts a whole one.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw;
    }
}

void CUResUpdateState::DownList() {
    if (downLoadBlock.empty()) {
        FinishUpdate();
        return;
    }
    state = State::DownLoading;
    std::int64_t size = 0;
    for (const auto& block : downLoadBlock) size += block.Length();
    Logger::LogWarningFormat("需要下载大小：{0}, block={1}", size, downLoadBlock.size());
    downList = BlockRangeListDownloader::Create(downLoadBlock, cuMar.requestUrl(), cuMar.ExternalFilePath,
                                                cuMar.DownloadCache());
    downList->switcher = cuMar.CDNSwitcher;
    const auto weak = WeakOf(this);
    downList->Completed.Add([weak] {
        if (const auto self = weak.lock()) self->state = State::DownFinish;
    });
    downList->CompletedUnzipFile.Add([weak](const RPKFileInfo& entry) {
        if (const auto self = weak.lock()) self->Journal(entry);
    });
    downList->Start();
}

void CUResUpdateState::Downloading() {
    if (!downList) return;
    const int network = CUManager::netWorkState();
    if (network == 0) {
        downList->Pause();
        state = State::NoReachable;
        Send(OutState::NoReachable);
        return;
    }
    if (cuMar.MustAskForCarrierData(downList->info.needDownloadMegaSize())) {
        downList->Pause();
        state = cuMar.isAsk ? State::None : State::AskForDown;
        return;
    }
    downList->UpdateDownInfo();
    if (state == State::DownLoading) Send(OutState::DownLoading, downList);
}

void CUResUpdateState::DownsFinish() {
    using enum BlockRangeListDownloader::State;
    const auto outcome = downList ? downList->state : Error;
    switch (outcome) {
        case Success:
            CUTool::Log("下载列表成功");
            FinishUpdate();
            return;
        case Ask: state = State::AskForDown; return;
        case IOError:
            state = State::None;
            Send(OutState::DownIOError);
            break;
        case MD5Error:
            state = State::Error;
            Send(OutState::DownMD5Error);
            break;
        case NotReachable:
            state = State::NoReachable;
            Send(OutState::NoReachable);
            break;
        default:
            state = State::Error;
            Send(OutState::DownError);
            break;
    }
    CUTool::Log("下载列表出错 {0}", outcome);
}

void CUResUpdateState::FinishUpdate() {
    std::error_code ignored;
    std::filesystem::remove(newHeadFilePath(), ignored);
    cuMar.resVersion = cuMar.version;
    cuMar.SaveRecordText();
    state = State::Finish;
}

void CUResUpdateState::Journal(const RPKFileInfo& entry) {
    CUTool::Log("解压文件成功:{0}", entry.file);
    AppendJournal(cuMar.ExtractRecord(), entry);
}

void CUResUpdateState::AppendJournal(const Engine::Path& journal, const RPKFileInfo& entry) {
    try {
        Engine::FileStream out(journal, Engine::FileStream::Mode::Append);
        out.Write(
            Engine::AsBytes(Engine::Format("{0}:{1}\n", entry.file, RPK::HashUtils::BytesToHexString(entry.hash))));
        out.Close();
    } catch (const std::exception& e) {
        // The entry is in place; without its line the next run only fetches it again.
        CUTool::LogError("写入解压记录失败 {0}", e.what());
    }
}

void CUResUpdateState::AskToDownContinueState() {
    cuMar.is4GDown = true;
    state = State::DownContinue;
}

void CUResUpdateState::DownContinue() {
    state = State::DownLoading;
    if (downList) downList->Resume();
}

void CUResUpdateState::DownloadPause() {
    if (downList) downList->Pause();
    state = State::None;
}

void CUResUpdateState::OnCdnChanged(const std::string&) {
    if (headerLoader) headerLoader->SetUrl(cuMar.requestUrl());
    if (downList) downList->SetUrl(cuMar.requestUrl());
}

void CUResUpdateState::Exit() {
    if (downList) {
        header = nullptr;
        localDict.reset();
        downList->Pause();
        downList->state = BlockRangeListDownloader::State::Interrupted;
        downList->OnComplete();
    }
    Unhook();
}

void CUResUpdateState::Unhook() {
    if (unhookCdn) std::exchange(unhookCdn, {})();
}

}  // namespace Corvane::HotUpdate
