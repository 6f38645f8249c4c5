// One ranged request for one block of a remote pack: the block's cache file, which survives a restart and is resumed
// from its length, and the unpack of the block's entries on a worker into the target folder.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/base/Enum.h"
#include "engine/base/Files.h"
#include "engine/base/Stream.h"
#include "hotupdate/pack/BlockRange.h"
#include "platform/web/WebRequest.h"

namespace Corvane::HotUpdate {

class BlockRangeRequest {
public:
    // Set only by an entry that fails; the last failure wins.
    enum class State { Success, Error, MD5Error, IOError };
    friend NAME_ENUM(State, Success, Error, MD5Error, IOError);

    // Creates the cache folder.
    BlockRangeRequest(RPK::BlockRange block, Engine::Path distDirectory, const Engine::Path& cacheFolder);

    RPK::BlockRange m_Range;
    Engine::Path distDirectory;
    Engine::Path filePath;  // "<cache folder>/Range<start>-<end>"
    std::atomic<State> state = State::Success;
    std::atomic<bool> IsDoneUnzip = false;
    std::int64_t m_ContinuedLength = 0;  // What the cache file held when the request resumed it.
    // Set with `state` by a failure that fetching the block again cannot mend: an entry without room on the disk, or
    // one whose path the update refuses.
    std::atomic<bool> lasting = false;
    // The free bytes that the unpack leaves for the rest of the download and a margin; set before it is queued.
    std::int64_t roomToLeave = 0;
    std::shared_ptr<Platform::WebOperation> operation;
    // The downloader's speed floor: when the current window ends, in its running seconds, and the bytes at its start.
    double floorCheckAt = 0;
    std::int64_t floorCheckBytes = 0;

    // Worker-side reports, run on the main thread by DispatchEvents: each entry installed, then the end of the unpack.
    std::function<void(const RPK::RPKFileInfo&)> CompletedUnzipFile;
    std::function<void(BlockRangeRequest&)> CompletedUnzipRequest;

    // The GET for the block. With `acceptContinued` a cache file shorter than the block is resumed from its end;
    // any other cache file is deleted and the whole block asked for. Sets m_ContinuedLength.
    Platform::WebRequest CreateDownloadHandler(const std::string& url, int timeoutSeconds, bool acceptContinued);
    // After a failure: a resumed cache file is deleted so that the next try fetches the whole block, since what it
    // holds may be the cause; a whole-block file stays, so that the next try resumes it.
    void Cleanup();
    std::int64_t GetDownloadedBytes() const;

    // On a worker: installs the block's entries from the cache file and deletes it. Always ends with the
    // CompletedUnzipRequest report.
    void Unzip(bool overrideFile);
    // Main thread.
    void DispatchEvents();

    // The path without a leading platform folder ("Android", "iOS" or "PC" in any case).
    static std::string_view ProcessPlatformFolder(std::string_view path);
    // The files that the update keeps in the folder it installs into, for a path out of the platform folder. An entry
    // that replaced one, or made a folder of its name, would break the next start, so none may. Compared ignoring
    // case, as some storage does.
    static bool IsUpdateOwnFile(std::string_view relative);
    // Copies the entry out of the block into `tempPath`, checks its hash and renames it over the target. False, with
    // `state` set, when it could not be installed: IOError also when it would grow beyond what its payload may unpack
    // to, or leave fewer than `reserve` bytes free (which also sets `lasting`).
    bool UnzipOneFileFromStream(Engine::Stream& blockStream, const Engine::Path& tempPath, const Engine::Path& target,
                                const RPK::RPKFileInfo& entry, bool overrideFile, std::int64_t reserve);

private:
    void Enqueue(std::function<void()> action);

    std::mutex queueLock;
    std::deque<std::function<void()>> m_EventQueue;
};

}  // namespace Corvane::HotUpdate
