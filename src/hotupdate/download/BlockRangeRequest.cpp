/*
 * Fetches one block of a pack into a cache file and installs the entries it holds.
 * CreateDownloadHandler builds the request and records how much of the file it resumes, which
 * Cleanup and GetDownloadedBytes then rely on. Unzip takes each entry through a temporary file, a
 * hash check and a rename. Its failures are not thrown to the caller but left in `state` and
 * `lasting`. The worker's reports wait in a locked queue until DispatchEvents runs them.
 */
#include "hotupdate/download/BlockRangeRequest.h"

#include <array>

#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "hotupdate/pack/ResourcesPacker.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUTool.h"
#include "platform/Device.h"

namespace Corvane::HotUpdate {
namespace {

// Both types are needed: the engine's streams throw the first, the std::filesystem calls the
// second. NoRoom derives from FileError, so a full disk counts as a file error too.
bool IsFileError(const std::exception& error) {
    return dynamic_cast<const Engine::FileError*>(&error) ||
           dynamic_cast<const std::filesystem::filesystem_error*>(&error);
}

// The disk lacks the room that an entry needs. Fetching the entry again finds no more of it.
class NoRoom : public Engine::FileError {
public:
    using FileError::FileError;
};

// Writes to the file while the disk keeps `reserve` bytes free beside it. Other blocks unpack at the same time, so
// the system is asked again every mebibyte; a quota that does not shrink as the file grows counts the file's bytes.
class RoomKeeper : public Engine::Stream {
public:
    // With less than `reserve` bytes free, `room` starts negative, so even the first write asks
    // the system again and then throws.
    RoomKeeper(Engine::Stream& file, const Engine::Path& path, std::int64_t reserve)
        : file(file), path(path), reserve(reserve), freeAtStart(Platform::Device::FreeBytes()) {
        room = freeAtStart - reserve;
    }

    void Write(Engine::ByteView bytes) override {
        const auto size = std::ssize(bytes);
        if (size > room || written >= nextCheck) {
            // The smaller of two estimates counts. With 10 MiB free at the start, 2 MiB written
            // and a reserve of 4 MiB, a system that still reports 10 MiB gives min(10, 8) - 4 = 4
            // MiB of room.
            room = std::min(Platform::Device::FreeBytes(), freeAtStart - written) - reserve;
            nextCheck = written + CheckInterval;
            if (size > room) {
                throw NoRoom(
                    fmt::format("no room to write {}: the update keeps {} bytes free", path.string(), reserve));
            }
        }
        file.Write(bytes);
        written += size;
        room -= size;
    }
    void Flush() override { file.Flush(); }

private:
    static constexpr std::int64_t CheckInterval = 1 << 20;

    Engine::Stream& file;
    const Engine::Path& path;
    std::int64_t reserve;
    std::int64_t freeAtStart;
    std::int64_t room;
    std::int64_t written = 0;
    std::int64_t nextCheck = CheckInterval;
};

}  // namespace

// The name is built from m_Range, because `block` has been moved from by then. This relies on
// m_Range being declared before filePath. A block from 1000 to 1999 gets "Range1000-1999".
BlockRangeRequest::BlockRangeRequest(RPK::BlockRange block, Engine::Path distDirectory, const Engine::Path& cacheFolder)
    : m_Range(std::move(block)),
      distDirectory(std::move(distDirectory)),
      filePath(cacheFolder / fmt::format("Range{}-{}", m_Range.start, m_Range.end)) {
    std::error_code ignored;  // A folder that cannot be made fails the request when its file is opened.
    std::filesystem::create_directories(cacheFolder, ignored);
}

Platform::WebRequest BlockRangeRequest::CreateDownloadHandler(const std::string& url, int timeoutSeconds,
                                                              bool acceptContinued) {
    Platform::WebRequest request{.url = url, .timeout = std::chrono::seconds(timeoutSeconds)};
    request.downloadFile = filePath;
    m_ContinuedLength = 0;
    std::error_code missing;
    const auto have = static_cast<std::int64_t>(std::filesystem::file_size(filePath, missing));
    // For a block 1000-1999 with 400 bytes in the file, the request asks for 1400-1999 and
    // appends. A file of the full length is not resumed, since its range would start past the
    // block's end. An empty file passes with m_ContinuedLength 0, which asks for the whole block.
    if (!missing && acceptContinued && have < m_Range.Length()) {
        m_ContinuedLength = have;
        CUTool::Log("断点续传: path={0}, ({1}/{2})", Engine::EscapeControls(filePath.string()), have, m_Range.Length());
        request.range = Platform::ByteRange{m_Range.start + have, m_Range.end};
        request.appendToFile = true;
        return request;
    }
    if (!missing) std::filesystem::remove(filePath, missing);
    CUTool::Log("create:{0}", Engine::EscapeControls(filePath.string()));
    request.range = Platform::ByteRange{m_Range.start, m_Range.end};
    return request;
}

void BlockRangeRequest::Cleanup() {
    // Zero means that the last request asked for the whole block. The value is reset by the next
    // CreateDownloadHandler, not here.
    if (m_ContinuedLength == 0) return;
    std::error_code ignored;
    std::filesystem::remove(filePath, ignored);
}

std::int64_t BlockRangeRequest::GetDownloadedBytes() const {
    return m_ContinuedLength + (operation ? operation->DownloadedBytes() : 0);
}

bool BlockRangeRequest::IsUpdateOwnFile(std::string_view relative) {
    // Normalising comes first, so that "x/../DownloadCache/a" is recognised as well. Only the
    // first component counts: "sub/localheadfile.dat" is an ordinary entry.
    const auto first = Engine::ToLower(Engine::Path(relative).lexically_normal().begin()->string());
    return first == "localheadfile.dat" || first == "extractrecord.dat" || first == "downloadcache" ||
           first.starts_with("newheadfile") || first.starts_with("mergeheadfile") ||
           first.starts_with("subpackageheadfile");
}

// Strips one folder at most: "Android/PC/a.bin" becomes "PC/a.bin". The result points into `path`,
// whose characters must outlive it.
std::string_view BlockRangeRequest::ProcessPlatformFolder(std::string_view path) {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) return path;
    const auto first = path.substr(0, slash);
    const bool isPlatform = std::ranges::any_of(CUManager::AllPlatformPaths, [&](std::string_view platform) {
        return Engine::EqualsIgnoreCase(platform, first);
    });
    return isPlatform ? path.substr(slash + 1) : path;
}

// A failing entry does not stop the loop, so the others are still installed. An exception that
// reaches this method, as from opening the cache file or making a folder, ends it for the
// remaining entries.
void BlockRangeRequest::Unzip(bool overrideFile) {
    IsDoneUnzip = false;
    try {
        Engine::FileStream block(filePath, Engine::FileStream::Mode::Read);
        // The entries of this block that are still to come need room as well.
        std::int64_t rest = 0;
        for (const auto& entry : m_Range.files) rest += entry.Length();
        for (const auto& entry : m_Range.files) {
            // Taken off before the checks, so that a skipped entry stops counting too. Lengths of
            // 100, 50 and 30 give a rest of 80, 30 and 0.
            rest -= entry.Length();
            // Paths come from the remote header: one that leaves the folder or names a file of the update's own
            // fails the block.
            const auto relative = ProcessPlatformFolder(entry.file);
            // Both checks take the path without its platform folder, because that is where the
            // entry would land: "Android/localheadfile.dat" would become the update's own file.
            const auto target = Engine::JoinInside(distDirectory, relative);
            if (!target) {
                Logger::LogErrorFormat("A pack entry leaves its folder: {0}", Engine::EscapeControls(entry.file));
                state = State::Error;
                lasting = true;
                continue;
            }
            if (IsUpdateOwnFile(relative)) {
                Logger::LogErrorFormat("A pack entry would replace a file of the update: {0}",
                                       Engine::EscapeControls(entry.file));
                state = State::Error;
                lasting = true;
                continue;
            }
            // A file that is already there is left alone, without a CompletedUnzipFile report and
            // without a change of `state`.
            if (!overrideFile && std::filesystem::exists(*target)) continue;
            std::filesystem::create_directories(target->parent_path());
            const bool installed = UnzipOneFileFromStream(block, Engine::EntryTemporary(*target), *target, entry,
                                                          overrideFile, RPK::AddLength(roomToLeave, rest));
            // The entry is copied into the action, while `this` is not, so the request must live
            // until its queue is drained. The callback is tested here on the worker, so it has to
            // be set before the unpack starts.
            if (installed && CompletedUnzipFile) Enqueue([this, entry] { CompletedUnzipFile(entry); });
        }
    } catch (const std::exception& error) {
        // The cache file cannot be read; the block is fetched again.
        Logger::LogException(error);
        state = State::IOError;
    }
    std::error_code ignored;
    // The stream on the cache file was closed with the try block, which matters where an open file
    // cannot be deleted. The file goes after a failure as well, so a new try fetches the whole
    // block.
    std::filesystem::remove(filePath, ignored);
    // Set before the report is queued, so a thread that polls the flag may see it before
    // CompletedUnzipRequest has run. Queued last, that report follows those of the entries.
    IsDoneUnzip = true;
    Enqueue([this] {
        if (CompletedUnzipRequest) CompletedUnzipRequest(*this);
    });
}

bool BlockRangeRequest::UnzipOneFileFromStream(Engine::Stream& blockStream, const Engine::Path& tempPath,
                                               const Engine::Path& target, const RPK::RPKFileInfo& entry,
                                               bool overrideFile, std::int64_t reserve) {
    try {
        {
            std::array<std::uint8_t, 4096> buffer;
            // This stream's scope ends before the hash check opens the file again, so the hash is
            // taken from what was written to the file.
            Engine::FileStream content(tempPath, Engine::FileStream::Mode::Create);
            RoomKeeper kept(content, tempPath, reserve);
            RPK::ResourcesPacker::UnPack(blockStream, kept, buffer, entry.start, entry.end);
            content.Close();
        }
        Engine::Bytes newHash;
        // The lambda closes the reading stream before the file is removed or renamed, which some
        // platforms refuse for an open file.
        const bool matches = [&] {
            Engine::FileStream content(tempPath, Engine::FileStream::Mode::Read);
            return entry.Validate(content, newHash);
        }();
        if (!matches) {
            std::filesystem::remove(tempPath);
            state = State::MD5Error;
            Logger::LogErrorFormat("哈希校验失败 {0}  {1}-{2} start-end {3}-{4}",
                                   Engine::EscapeControls(target.string()), RPK::HashUtils::BytesToHexString(newHash),
                                   RPK::HashUtils::BytesToHexString(entry.hash), entry.start, entry.end);
            return false;
        }
        // Asked again because the target may have appeared since Unzip looked. The existing file
        // then wins, and the entry still counts as installed.
        if (!overrideFile && std::filesystem::exists(target)) {
            std::filesystem::remove(tempPath);
        } else {
            std::filesystem::rename(tempPath, target);  // One step, so that a kill leaves the old file or the new.
        }
        return true;
    } catch (const std::exception& error) {
        // A full disk, a cut entry or a damaged one: what was written of it is of no use, and may be gigabytes.
        std::error_code ignored;
        std::filesystem::remove(tempPath, ignored);
        state = IsFileError(error) ? State::IOError : State::Error;
        if (dynamic_cast<const NoRoom*>(&error)) lasting = true;
        Logger::LogException(error);
        return false;
    }
}

void BlockRangeRequest::Enqueue(std::function<void()> action) {
    const std::lock_guard lock(queueLock);
    m_EventQueue.push_back(std::move(action));
}

// Runs the actions in the order they were queued until none is left, including those added
// meanwhile.
void BlockRangeRequest::DispatchEvents() {
    while (true) {
        std::function<void()> action;
        {
            const std::lock_guard lock(queueLock);
            if (m_EventQueue.empty()) return;
            action = std::move(m_EventQueue.front());
            m_EventQueue.pop_front();
        }
        // Runs outside the lock, so that the worker can queue more in the meantime. The loop goes
        // back to the queue afterwards, so an action must not destroy the request.
        action();
    }
}

}  // namespace Corvane::HotUpdate
