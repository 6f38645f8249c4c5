#include "hotupdate/update/CUResUpdateState.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "engine/base/Parse.h"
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

// "newHeadFile<version>.dat", and "mergeHeadFile<version>.dat", which earlier versions of the game wrote.
bool IsReleaseHeader(std::string_view name) {
    for (const std::string_view prefix : {"newHeadFile", "mergeHeadFile"}) {
        if (!name.starts_with(prefix) || !name.ends_with(".dat")) continue;
        const std::string_view version = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        return !version.empty() && std::ranges::all_of(version, [](char c) { return c >= '0' && c <= '9'; });
    }
    return false;
}

// The journal as written, whose lines a kill may have cut, read as text where it lies, since it may take a hundred
// megabytes; nothing, after an error line, for a journal that no run can have written.
std::optional<Engine::Bytes> ReadJournal(const Engine::Path& path) {
    std::optional<Engine::Bytes> bytes;
    try {
        bytes = Engine::ReadFile(path, CUResUpdateState::MaxJournalBytes);
    } catch (const Engine::FileError& e) {
        CUTool::LogError("解压记录无效 {0}", Engine::EscapeControls(e.what()));
        return std::nullopt;
    }
    if (!bytes) throw Engine::FileError("read", path);
    if (std::ranges::count(*bytes, '\n') > CUResUpdateState::MaxJournalLines) {
        CUTool::LogError("解压记录无效 {0}: more than {1} lines", Engine::EscapeControls(path.string()),
                         CUResUpdateState::MaxJournalLines);
        return std::nullopt;
    }
    return bytes;
}

// The installed header that installing the changed entries would make: every installed entry and the new ones.
// The hashes only need their length, which is the installed header's.
RPKHeader UnionWith(const RPKDict& installed, const RPK::Diff& diff) {
    RPKHeader merged = installed.ToRPKHeader();
    const auto hashLength = static_cast<std::size_t>(merged.HashLength());
    for (const auto& entry : diff.files) {
        if (installed.Dict.contains(entry.file)) continue;
        merged.files.push_back(entry.file);
        Engine::Bytes hash = entry.hash;
        hash.resize(hashLength);
        merged.hashes.insert(merged.hashes.end(), hash.begin(), hash.end());
        merged.offsets.insert(merged.offsets.end(), {0, 0});
        ++merged.fileCount;
    }
    return merged;
}

}  // namespace

CUResUpdateState::~CUResUpdateState() { Unhook(); }

Engine::Path CUResUpdateState::localHeadFilePath() const { return cuMar.ExternalFilePath / "localHeadFile.dat"; }

Engine::Path CUResUpdateState::newHeadFilePath() const {
    return cuMar.ExternalFilePath / Engine::Format("newHeadFile{0}.dat", cuMar.version);
}

Engine::Path CUResUpdateState::unzipFileListPath() const {
    return cuMar.ExternalFilePath / Engine::Format("unzipFileList{0}.dat", cuMar.version);
}

std::string CUResUpdateState::requestUrl() const { return cuMar.requestUrl(); }

CUResUpdateState::State CUResUpdateState::FailedState(BlockRangeListDownloader::State outcome) {
    return outcome == BlockRangeListDownloader::State::IOError ? State::None : State::Error;
}

void CUResUpdateState::Enter() {
    CUTool::Log("-----------步骤5 : 资源更新");
    state = State::CheckLocalRes;
    Report(OutState::Enter);
    Unhook();
    // After the manager's own handler, so that the manager's CDN is already the new one.
    unhookCdn = cuMar.CDNSwitcher->onChanged.Listen([weak = WeakOf(this)](const std::string& url) {
        if (const auto self = weak.lock()) self->OnCdnChanged(url);
    });
}

bool CUResUpdateState::Execute() {
    if (!GameSetting::hotUpdateMode) {
        CUTool::Log("非热更模式或开发模式，跳过检查更新");
        Report(OutState::Finish);
        return true;
    }
    switch (state.load()) {
        case State::CheckLocalRes:
            state = State::None;
            Queue(&CUResUpdateState::MergeJournal);
            break;
        case State::Check:
            Report(OutState::Check);
            if (cuMar.resVersion == cuMar.version) {
                RemoveReleaseHeaders();
                state = State::Finish;
            } else {
                state = State::DownHeadFile;
            }
            break;
        case State::DownHeadFile: {
            Report(OutState::DownHeadFile);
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
            Report(OutState::Comparison);
            state = State::None;
            Queue(&CUResUpdateState::Compare);
            break;
        case State::DownError:
            // Once: the bridge answers it with a dialog, and the step waits for its retry.
            Report(OutState::DownError);
            state = State::None;
            break;
        case State::Error:
            Report(OutState::Error, downList, [weak = WeakOf(this)] {
                if (const auto self = weak.lock()) self->ChangeToDownContinueState();
            });
            break;
        default: return ExecuteDownload();  // The states of the download loop.
    }
    return false;
}

void CUResUpdateState::Queue(void (CUResUpdateState::*work)()) {
    ThreadManager::Instance().Run([self = std::static_pointer_cast<CUResUpdateState>(shared_from_this()), work] {
        try {
            ((*self).*work)();
        } catch (const std::exception& e) {
            // A damaged installed header or a full disk: the user is offered the retry.
            CUTool::LogError("资源更新出错 {0}", Engine::EscapeControls(e.what()));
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
    const auto bytes = ReadJournal(journal);
    if (!bytes) {
        // Without the journal the entries that it names are only fetched again.
        std::filesystem::remove(journal);
        state = State::Check;
        return;
    }
    localDict = ReadLocalHead();
    if (!localDict) return;
    try {
        MergeInto(*localDict, Engine::SkipByteOrderMark(Engine::AsText(*bytes)), journal);
    } catch (const std::exception& error) {
        localDict.reset();
        // A merge that no header can hold would fail again at every start, so the installed header goes as a damaged
        // one does, and the retry extracts the packaged data again. A write that failed, as on a full disk, keeps the
        // header and the journal for the retry.
        std::error_code ignored;
        if (dynamic_cast<const std::length_error*>(&error)) std::filesystem::remove(localHeadFilePath(), ignored);
        throw;
    }
    state = State::Check;
    Logger::LogWarningFormat("合并文件头耗时:{0}", MillisecondsSince(started));
}

void CUResUpdateState::MergeInto(RPKDict& installed, std::string_view text, const Engine::Path& journal) {
    const int hashLength = RPK::HashUtils::GetHashLength(installed.hashMethod);
    // A kill cuts a line; where many more are malformed, a count stands for the rest, so that they cannot flood the
    // log.
    constexpr int LoggedMalformedLines = 10;
    int malformed = 0;
    while (!text.empty()) {
        std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        // Paths may hold ":"; hashes never do.
        const auto colon = line.rfind(':');
        Engine::Bytes hash;
        if (colon != std::string::npos && colon > 0) {
            try {
                hash = RPK::HashUtils::HexStringToBytes(line.substr(colon + 1));
            } catch (const std::invalid_argument&) {
                hash.clear();
            }
        }
        if (std::ssize(hash) != hashLength) {
            if (++malformed <= LoggedMalformedLines) CUTool::LogError("日志行无效 {0}", Engine::EscapeControls(line));
            continue;
        }
        const std::string path(line.substr(0, colon));
        if (auto found = installed.Dict.find(path); found != installed.Dict.end()) {
            found.value().hash = std::move(hash);
        } else {
            // Beyond what a header holds the merge cannot be written, so it stops before it takes more memory.
            if (std::ssize(installed.Dict) >= RPKHeader::MaxFileCount) {
                throw std::length_error("Too many entries for a pack");
            }
            RPKFileInfo entry(installed.hashMethod);
            entry.file = path;
            entry.hash = std::move(hash);
            installed.Add(entry);
        }
    }
    if (malformed > LoggedMalformedLines) {
        CUTool::LogError("日志行无效 and {0} more", malformed - LoggedMalformedLines);
    }
    RPKHeader merged = installed.ToRPKHeader();
    Engine::MemoryStream out;
    merged.Write(out);
    // One rename over the old header: a kill leaves either the old or the new one, and a temporary that the next start
    // removes.
    Engine::WriteFileAtomically(localHeadFilePath(), out.bytes);
    std::filesystem::remove(journal);
}

void CUResUpdateState::Compare() {
    Logger::LogWarning("差异对比");
    const auto started = std::chrono::steady_clock::now();
    const RPK::Diff diff = CalDiff(*header);
    if (!localDict) return;  // No installed header: the retry extracts it again.
    Logger::LogWarningFormat("差异对比结束,总共对比了{0}个文件，差异{1}个，耗时={2}", header->fileCount,
                             diff.files.size(), MillisecondsSince(started));
    if (!diff.files.empty()) {
        // The installed header grows into the union of every release, and the next start writes it. A union that no
        // header can hold would stop every later start, so the pack is refused before any entry of it is fetched;
        // its header goes, so that the retry fetches the CDN's again.
        try {
            UnionWith(*localDict, diff).WrittenLength();
        } catch (const std::length_error& error) {
            std::error_code ignored;
            std::filesystem::remove(newHeadFilePath(), ignored);
            throw Engine::FormatError(
                fmt::format("The installed resources cannot take this pack in: {}", error.what()));
        }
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
        CUTool::LogError("localHeader not exist! path={0}", Engine::EscapeControls(path.string()));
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

void CUResUpdateState::RemoveReleaseHeaders() const {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(cuMar.ExternalFilePath, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        std::error_code ignored;
        if (IsReleaseHeader(name) && entry->symlink_status(ignored).type() == std::filesystem::file_type::regular) {
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

void CUResUpdateState::FinishUpdate() {
    RemoveReleaseHeaders();
    cuMar.resVersion = cuMar.version;
    cuMar.SaveRecordText();
    state = State::Finish;
}

void CUResUpdateState::OnCdnChanged(const std::string&) {
    if (headerLoader) headerLoader->SetUrl(cuMar.requestUrl());
    if (downList) downList->SetUrl(cuMar.requestUrl());
}

void CUResUpdateState::Exit() {
    if (downList) {
        header = nullptr;
        localDict.reset();
    }
    InterruptDownload();
    Unhook();
}

void CUResUpdateState::Unhook() {
    if (unhookCdn) std::exchange(unhookCdn, {})();
}

}  // namespace Corvane::HotUpdate
