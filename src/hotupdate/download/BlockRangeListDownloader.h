// Fetches chosen entries of a remote pack without the rest of it: the entries are merged into blocks of at most
// 2 MiB, up to three blocks are requested at once with a Range header over kept-alive connections, each block goes
// to a cache file that a later run resumes, and a worker installs its entries into the target folder, each only once
// its hash matches. Installed entries and the outcome are reported on the main thread.
//
// A run that was killed leaves cache files for blocks that a later run, having installed some of their entries, would
// merge otherwise. So a run keeps the entries that lie inside a cache file's block in that block, and resumes it.
//
// Owned through a shared_ptr (Create), so that replies and routines that come after the owner let go do nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Enum.h"
#include "engine/base/Files.h"
#include "engine/scene/Routine.h"
#include "hotupdate/download/BlockRangeRequest.h"
#include "hotupdate/pack/BlockRange.h"

namespace Corvane::HotUpdate {

class CDNSwitcher;

class BlockRangeListDownloader : public std::enable_shared_from_this<BlockRangeListDownloader> {
public:
    enum class State {
        None,
        Downloading,
        Pause,
        Interrupted,
        Success,
        NotReachable,
        Error,
        MD5Error,
        IOError,
        UnzipError,
        Ask
    };
    friend NAME_ENUM(State, None, Downloading, Pause, Interrupted, Success, NotReachable, Error, MD5Error, IOError,
                     UnzipError, Ask);

    struct DownInfo {
        int haveDownCount = 0;  // Blocks downloaded; one whose unpack fails is taken off again.
        std::int64_t haveDownSize = 0;
        float needDownTime = 0;  // Seconds.
        float downSpeed = 0;     // Bytes a second.
        int count = 0;
        std::int64_t size = 0;
        std::int64_t finishedSize = 0;

        float downProgress() const { return size > 0 ? static_cast<float>(haveDownSize) / size : 0; }
        std::int64_t needDownloadMegaSize() const { return (size - haveDownSize) / (1 << 20); }
    };

    static constexpr int MaxConcurrentRequests = 3;
    static constexpr std::int64_t MaxRangeSize = 2'097'152;
    // What unpacking leaves free beyond what the rest of the download needs: room for the start that follows to
    // journal the entries, merge a header of up to 16 MiB beside the old one, and save the record.
    static constexpr std::int64_t UnpackMargin = 64 << 20;
    static constexpr float CHECK_PER_TIMES = 1;
    static constexpr float CHECK_SIZE_INTERVAL = 10;
    // A request that brings fewer bytes than this in a window of running time fails as a lost connection does.
    static constexpr std::int64_t FloorBytes = 10 << 10;
    static constexpr float FloorSeconds = 10;

    // Sorts copies of the entries by start and merges them into blocks, rewriting each copy's offsets to count from
    // its block. Adjacent entries share a block while it stays within MaxRangeSize; a gap starts a new one. The
    // entries come from a remote header, so overlapping or reversed ranges throw Engine::FormatError.
    static std::vector<RPK::BlockRange> GetBlockRanges(std::vector<RPK::RPKFileInfo> infos, int headerLength);

    // `cacheFolder` keeps the blocks between runs: the download root's "DownloadCache".
    static std::shared_ptr<BlockRangeListDownloader> Create(std::vector<RPK::BlockRange> blocks, std::string url,
                                                            Engine::Path distDirectory, Engine::Path cacheFolder);

    int RetryCount = 3;
    std::string m_Url;  // Every new request uses the current value.
    int m_Timeout = 0;  // Seconds for each request, 0 for none; in synchronous mode also for the whole run.
    bool SyncWait = false;
    bool overrideFile = true;
    State state = State::None;
    DownInfo info;
    bool IsDone = false;  // The outcome of this run has been reported.
    // Told the download speed, and asked for the next CDN when this one answers with an HTTP error.
    std::weak_ptr<CDNSwitcher> switcher;

    Engine::Event<> Completed;
    // Handlers present when a block's unpack starts see its entries.
    Engine::Event<const RPK::RPKFileInfo&> CompletedUnzipFile;

    void SetTimeout(int seconds) { m_Timeout = seconds; }
    void SetUrl(std::string url) { m_Url = std::move(url); }

    void Start();
    // Puts the blocks in flight back at the head of the pending list; downloaded ones go on unpacking.
    void Pause();
    void Resume();
    void Abort();
    void OnInterrupt();
    void OnComplete();
    // Once a frame from the owner while downloading: progress, speed, the stall check and the speed floor.
    void UpdateDownInfo();

    float GetProgress() const { return info.downProgress(); }
    std::int64_t ElapsedMilliseconds() const;
    std::string GetDownCount() const;
    std::string GetDownSize() const;
    std::string NeedDownTime() const;
    std::string GetSpeed() const;
    std::string GetDownInfo() const;
    // Blocks still to request, the next first.
    const std::deque<RPK::BlockRange>& Pending() const { return m_PendingToDownload; }

private:
    struct Stopwatch {
        double accumulated = 0;
        std::optional<double> startedAt;

        void Start();
        void Stop();
        double Seconds() const;
    };

    BlockRangeListDownloader(std::vector<RPK::BlockRange> blocks, std::string url, Engine::Path distDirectory,
                             Engine::Path cacheFolder);

    // Entries with absolute offsets, sorted and not overlapping, into blocks; an entry that lies inside one of the
    // `cached` blocks (sorted, not overlapping) goes into that block.
    static std::vector<RPK::BlockRange> Merge(std::vector<RPK::RPKFileInfo> entries,
                                              const std::vector<RPK::BlockRange>& cached);
    void SetBlocks(std::vector<RPK::BlockRange> blocks);
    // Regroups the blocks around the cache files that earlier runs left.
    void ResumeCachedBlocks();
    void DownloadNext();
    void Begin(const RPK::BlockRange& block);
    void OnRequestCompleted(const std::shared_ptr<BlockRangeRequest>& request);
    // A request that is no longer in flight failed: it is tried again, or the run ends.
    void OnRequestFailed(const std::shared_ptr<BlockRangeRequest>& request, const std::string& url,
                         const std::string& error, int status);
    void BeginUnzip(const std::shared_ptr<BlockRangeRequest>& request);
    void OnUnzipCompleted(BlockRangeRequest& request);
    bool NothingLeft() const;
    void StartEventRoutine();
    static Engine::Routine EventRoutine(std::weak_ptr<BlockRangeListDownloader> weak);

    std::vector<RPK::BlockRange> m_Blocks;
    Engine::Path m_DistDirectory;
    Engine::Path m_CacheFolder;
    int m_Retries = 0;
    int m_RetryUnzip = 0;
    // The starts of the blocks whose bytes earlier runs left. Those bytes may be another pack's, so the first failed
    // unpack of each is fetched again without counting as a retry.
    std::vector<std::int64_t> m_CachedStarts;
    std::deque<RPK::BlockRange> m_PendingToDownload;
    std::vector<std::shared_ptr<BlockRangeRequest>> m_DownloadingOperations;
    std::vector<std::shared_ptr<BlockRangeRequest>> m_UnzipingRequests;
    Stopwatch stopwatch;
    std::int64_t oldDownSize = 0;
    float accCheckTime = 0;
    std::int64_t lastCheckSize = 0;
    float sizeCheckTime = CHECK_SIZE_INTERVAL;
};

}  // namespace Corvane::HotUpdate
