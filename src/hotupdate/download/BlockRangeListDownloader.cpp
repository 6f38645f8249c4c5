/*
 * Moves blocks through three lists: pending, downloading and unpacking. Start fills up to three
 * request slots, a finished reply hands its block to a worker and asks for the next one, and a
 * failed block is either requested again or put back at the head of the pending list. The workers'
 * reports come in through EventRoutine, which runs until the outcome is reported, and the unpack
 * that leaves all three lists empty ends the run as a success. The member state says why a run
 * stopped and must be set before OnComplete, which reports once until Start or Resume clears
 * IsDone. The owner's calls to UpdateDownInfo drive the speed figures and end stalled or trickling
 * requests.
 */
#include "hotupdate/download/BlockRangeListDownloader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Parse.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "framework/threading/RoutineRunner.h"
#include "framework/threading/ThreadManager.h"
#include "hotupdate/cdn/CDNSwitcher.h"
#include "hotupdate/update/CUManager.h"
#include "platform/Device.h"

namespace Corvane::HotUpdate {
namespace {

using RPK::BlockRange;
using RPK::RPKFileInfo;

// The comparisons are strict, so a value right at a limit keeps the smaller unit: 1,024 gives
// "1024B" and 1,048,576 gives "1024.0KB".
std::string SizeText(std::int64_t bytes) {
    if (bytes > 1'048'576) return fmt::format("{:.1f}M", static_cast<double>(bytes) / 1'048'576);
    if (bytes > 1'024) return fmt::format("{:.1f}KB", static_cast<double>(bytes) / 1'024);
    return fmt::format("{}B", bytes);
}

}  // namespace

// Does nothing while running, so Resume can call it on a run that was never paused without losing
// the time since the start.
void BlockRangeListDownloader::Stopwatch::Start() {
    if (!startedAt) startedAt = Engine::Clock::RealTime();
}

// Clearing startedAt in the same step makes a second Stop add nothing, as when Abort goes through
// Pause and then OnComplete.
void BlockRangeListDownloader::Stopwatch::Stop() {
    if (startedAt) accumulated += Engine::Clock::RealTime() - *std::exchange(startedAt, std::nullopt);
}

double BlockRangeListDownloader::Stopwatch::Seconds() const {
    return accumulated + (startedAt ? Engine::Clock::RealTime() - *startedAt : 0);
}

// Offsets in the entries count from the end of the header, and range ends are inclusive. With a
// header of 100 bytes, the entries 0-49 and 50-79 become 100-149 and 150-179 and form one block
// 100-179, in which the second entry has the offsets 50-79.
std::vector<BlockRange> BlockRangeListDownloader::GetBlockRanges(std::vector<RPKFileInfo> infos, int headerLength) {
    if (headerLength < 0) throw Engine::FormatError(fmt::format("a header length of {}", headerLength));
    std::ranges::sort(infos, {}, &RPKFileInfo::start);
    std::int64_t previousEnd = -1;
    for (auto& info : infos) {
        // The upper limit is tested by subtraction before the header length is added, since the
        // addition itself could overflow.
        if (info.start < 0 || info.end < info.start ||
            info.end > std::numeric_limits<std::int64_t>::max() - headerLength) {
            throw Engine::FormatError(
                fmt::format("the range {}-{} of {}", info.start, info.end, Engine::EscapeControls(info.file)));
        }
        info.start += headerLength;
        info.end += headerLength;
        // Ends are inclusive, so an entry that starts right at the previous end already shares a
        // byte with it. The initial -1 lets a first entry start at 0.
        if (info.start <= previousEnd) {
            throw Engine::FormatError(
                fmt::format("{} overlaps the entry before it", Engine::EscapeControls(info.file)));
        }
        previousEnd = info.end;
    }
    return Merge(std::move(infos), {});
}

// A single pass over two sorted lists: `kept` only moves forward, past cached blocks that end
// before the current entry. A cached block that holds none of the entries yields no block. An
// entry longer than MaxRangeSize is not split; it gets a block to itself, because adding anything
// to it would exceed the limit.
std::vector<BlockRange> BlockRangeListDownloader::Merge(std::vector<RPKFileInfo> entries,
                                                        const std::vector<BlockRange>& cached) {
    std::vector<BlockRange> blocks;
    auto kept = cached.begin();
    bool inKept = false;  // The last block is a cached one.
    for (auto& entry : entries) {
        const std::int64_t a = entry.start;
        const std::int64_t b = entry.end;
        while (kept != cached.end() && kept->end < a) ++kept;
        // The entry must lie wholly inside the cached block; one that sticks out is merged by the
        // usual rules. The block takes the cached range in full, even where no entry covers it,
        // because the cache file is named after that range.
        if (kept != cached.end() && kept->start <= a && b <= kept->end) {
            if (!inKept || blocks.back().start != kept->start)
                blocks.push_back({.start = kept->start, .end = kept->end});
            inKept = true;
        } else if (blocks.empty() || inKept || blocks.back().Length() + entry.Length() > MaxRangeSize ||
                   blocks.back().end + 1 < a) {
            // A cached block is never extended, as a new end would no longer match its file.
            // Otherwise a new block starts when the size limit would be passed or bytes lie
            // between: after an end of 149, an entry at 150 joins and one at 151 does not.
            blocks.push_back({.start = a, .end = b});
            inKept = false;
        } else {
            blocks.back().end = b;
        }
        // Offsets become relative to the block only now that its start is settled.
        // ResumeCachedBlocks adds the start back before it merges again.
        entry.start = a - blocks.back().start;
        entry.end = b - blocks.back().start;
        blocks.back().files.push_back(std::move(entry));
    }
    return blocks;
}

std::shared_ptr<BlockRangeListDownloader> BlockRangeListDownloader::Create(std::vector<BlockRange> blocks,
                                                                           std::string url, Engine::Path distDirectory,
                                                                           Engine::Path cacheFolder) {
    // The constructor is private, so std::make_shared cannot reach it. The shared_ptr has to exist
    // before Start, which relies on shared_from_this.
    return std::shared_ptr<BlockRangeListDownloader>(new BlockRangeListDownloader(
        std::move(blocks), std::move(url), std::move(distDirectory), std::move(cacheFolder)));
}

BlockRangeListDownloader::BlockRangeListDownloader(std::vector<BlockRange> blocks, std::string url,
                                                   Engine::Path distDirectory, Engine::Path cacheFolder)
    : m_Url(std::move(url)), m_DistDirectory(std::move(distDirectory)), m_CacheFolder(std::move(cacheFolder)) {
    SetBlocks(std::move(blocks));
}

// Replaces the pending list as well, so it must not run while blocks are in flight. m_Blocks keeps
// the full list with its entries, from which ResumeCachedBlocks can regroup.
void BlockRangeListDownloader::SetBlocks(std::vector<BlockRange> blocks) {
    m_Blocks = std::move(blocks);
    m_PendingToDownload.assign(m_Blocks.begin(), m_Blocks.end());
    info.count = static_cast<int>(m_Blocks.size());
    info.size = 0;
    for (const auto& block : m_Blocks) info.size = RPK::AddLength(info.size, block.Length());
}

void BlockRangeListDownloader::ResumeCachedBlocks() {
    // The cache files that hold part of their block, by the names that requests give them.
    std::vector<BlockRange> partial;
    // A folder that is missing or can't be read sets `error`, which ends the loop; the blocks then
    // stay as they were.
    std::error_code error;
    for (auto file = std::filesystem::directory_iterator(m_CacheFolder, error);
         !error && file != std::filesystem::directory_iterator(); file.increment(error)) {
        const std::string name = file->path().filename().string();
        const auto dash = name.find('-');
        if (!name.starts_with("Range") || dash == std::string::npos) continue;
        const auto start = Engine::TryParse<std::int64_t>(std::string_view(name).substr(5, dash - 5));
        const auto end = Engine::TryParse<std::int64_t>(std::string_view(name).substr(dash + 1));
        // Writing the numbers out again must give the same name, so "Range0100-200" is passed
        // over: a request for that block would look for "Range100-200".
        if (!start || !end || *start < 0 || *end < *start || fmt::format("Range{}-{}", *start, *end) != name) continue;
        const BlockRange block{.start = *start, .end = *end};
        std::error_code unknown;
        const auto have = static_cast<std::int64_t>(file->file_size(unknown));
        if (!unknown && have > 0 && have < block.Length()) partial.push_back(block);
    }
    const auto name = [](const BlockRange& block) { return std::pair(block.start, block.end); };
    std::ranges::sort(partial, {}, name);
    // A block longer than MaxRangeSize holds a single entry, and forms the same block in every run. The others are
    // taken in order, each only when it starts after the last one taken.
    std::vector<BlockRange> cached;
    for (const auto& block : partial) {
        if (block.Length() > MaxRangeSize || (!cached.empty() && block.start <= cached.back().end)) continue;
        cached.push_back(block);
    }
    if (!cached.empty()) {
        std::vector<RPKFileInfo> entries;
        // Turns the offsets back into absolute ones, as Merge expects: the entry 50-79 of a block
        // that starts at 100 becomes 150-179. The entries come out sorted as long as the blocks
        // are. They are moved out of m_Blocks, which SetBlocks then replaces.
        for (auto& block : m_Blocks) {
            for (auto& entry : block.files) {
                entry.start += block.start;
                entry.end += block.start;
                entries.push_back(std::move(entry));
            }
        }
        SetBlocks(Merge(std::move(entries), cached));
    }
    // Start and end must both match a cache file. The search uses `partial` rather than `cached`,
    // so blocks longer than MaxRangeSize are found too.
    for (const auto& block : m_Blocks) {
        if (std::ranges::binary_search(partial, name(block), {}, name)) m_CachedStarts.push_back(block.start);
    }
}

// The stopwatch and both retry counters begin anew, and cache files are looked for in asynchronous
// mode only. With nothing pending, success is reported before this returns and no event routine is
// started.
void BlockRangeListDownloader::Start() {
    IsDone = false;
    m_Retries = 0;
    m_RetryUnzip = 0;
    stopwatch = {};
    stopwatch.Start();
    state = State::Downloading;
    if (!SyncWait) ResumeCachedBlocks();
    if (m_PendingToDownload.empty()) {
        state = State::Success;
        OnComplete();
        return;
    }
    const auto self = shared_from_this();  // A handler of Completed may let go of the downloader.
    // In synchronous mode the first call already works through the pending list, since each
    // finished block asks for the next before returning. The check stops the loop once a failure
    // has ended the run.
    for (int i = 0; i < MaxConcurrentRequests; ++i) {
        if (SyncWait && IsDone) break;
        DownloadNext();
    }
    // Without this routine no unpack result would arrive, so the run could not reach Success.
    StartEventRoutine();
}

void BlockRangeListDownloader::StartEventRoutine() {
    if (SyncWait) {
        RoutineRunner::Wait(EventRoutine(weak_from_this()));
    } else {
        RoutineRunner::Run(EventRoutine(weak_from_this()));
    }
}

// Takes a weak pointer and locks it for the length of one round. The inner scope lets go of it
// before the wait for the next frame, so the routine does not keep an abandoned downloader alive.
Engine::Routine BlockRangeListDownloader::EventRoutine(std::weak_ptr<BlockRangeListDownloader> weak) {
    while (true) {
        {
            const auto self = weak.lock();
            if (!self || self->IsDone) co_return;
            // From the last to the first, on a copy: reports take requests off the list and may end the run.
            const auto requests = self->m_UnzipingRequests;
            for (auto request = requests.rbegin(); request != requests.rend(); ++request) (*request)->DispatchEvents();
            if (self->IsDone) co_return;
            // Waiting in place gives the workers no frames to wait for, only the processor.
            if (self->SyncWait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        co_await Engine::NextFrame{};
    }
}

void BlockRangeListDownloader::DownloadNext() {
    if (state != State::Downloading || m_PendingToDownload.empty()) return;
    if (std::ssize(m_DownloadingOperations) >= MaxConcurrentRequests) return;
    // Taken off the list before Begin, which may put the block back at the head.
    const BlockRange block = std::move(m_PendingToDownload.front());
    m_PendingToDownload.pop_front();
    Begin(block);
}

// Also called directly for retries, past the checks in DownloadNext; the failed request has left
// its list by then, so its slot is free.
void BlockRangeListDownloader::Begin(const BlockRange& block) {
    // Asks for twice the block's size, as the cache file and the entries unpacked from it take up
    // space together. On failure the block returns to the head of the list, so a later Resume
    // starts with it.
    if (Platform::Device::FreeMegabytes() < 2 * block.MegaSize()) {
        m_PendingToDownload.push_front(block);
        state = State::IOError;
        OnComplete();
        return;
    }
    const auto request = std::make_shared<BlockRangeRequest>(block, m_DistDirectory, m_CacheFolder);
    auto web = request->CreateDownloadHandler(m_Url, m_Timeout, !SyncWait);
    m_DownloadingOperations.push_back(request);
    if (!SyncWait) {
        // Opens the request's first window for the speed floor. Bytes it already counts at this
        // point are the baseline and do not help it over the floor.
        request->floorCheckAt = stopwatch.Seconds() + FloorSeconds;
        request->floorCheckBytes = request->GetDownloadedBytes();
        request->operation = Platform::WebOperation::Send(std::move(web), [weak = weak_from_this(), request](auto&) {
            if (const auto self = weak.lock()) self->OnRequestCompleted(request);
        });
        return;
    }
    request->operation = Platform::WebOperation::Send(std::move(web));
    while (!request->operation->Wait(std::chrono::milliseconds(20))) {
        // The stopwatch covers the whole run, not this request: with a timeout of 15, a block
        // begun at second 14 has one second left.
        if (m_Timeout > 0 && stopwatch.Seconds() > m_Timeout) {
            request->operation->Abort();
            std::erase(m_DownloadingOperations, request);
            m_PendingToDownload.push_front(block);
            state = State::Interrupted;
            OnComplete();
            Logger::LogErrorFormat("超时中断:Elapsed={0},Timeout={1}", stopwatch.Seconds(), m_Timeout);
            return;
        }
    }
    // Calls nest here in synchronous mode: OnRequestCompleted goes through DownloadNext into Begin
    // for the next block, until none is pending or the run stops.
    OnRequestCompleted(request);
}

void BlockRangeListDownloader::OnRequestCompleted(const std::shared_ptr<BlockRangeRequest>& request) {
    // Paused or aborted after it was sent: its block is pending again already.
    if (std::erase(m_DownloadingOperations, request) == 0) return;
    // A Completed handler reached from here may drop the last outside reference, so the object is
    // held until the method returns.
    const auto self = shared_from_this();
    const Platform::WebResponse& response = request->operation->Response();
    if (response.Succeeded()) {
        // The counter is shared by all requests, so a success of one block gives the others their
        // full number of retries again.
        m_Retries = 0;
        ++info.haveDownCount;
        info.finishedSize += request->GetDownloadedBytes();
        // Comes before DownloadNext, so that the block is listed as unpacking, and its worker
        // started, before the next request begins.
        BeginUnzip(request);
        DownloadNext();
        return;
    }
    OnRequestFailed(request, request->operation->Url(), response.error, response.status);
}

// The request must already be off m_DownloadingOperations. The URL is the one it was sent with:
// when two requests fail with an HTTP error on the same CDN, the first switch changes m_Url, and
// the second failure no longer matches it and does not switch again. A status of 0, as for a slow
// request, reports zero speed but forces no switch.
void BlockRangeListDownloader::OnRequestFailed(const std::shared_ptr<BlockRangeRequest>& request,
                                               const std::string& url, const std::string& error, int status) {
    const auto cdns = switcher.lock();
    if (cdns && CUManager::netWorkState() != 0) cdns->CheckDownloadSpeed(0);
    // With RetryCount at 3, the fourth failure without a success in between ends the run,
    // whichever blocks the failures hit.
    if (state == State::Downloading && m_Retries < RetryCount) {
        request->Cleanup();
        // The CDN's change handler in the owning step gives this downloader the next CDN's URL.
        if (cdns && status >= 400 && url == m_Url) cdns->ForceSwitch();
        ++m_Retries;
        Logger::LogErrorFormat("Web request {0}({1}) failed with error '{2}', responseCode={3}, retrying ({4}/{5})...",
                               Engine::EscapeControls(url), request->m_Range.ToString(), Engine::EscapeControls(error),
                               status, m_Retries, RetryCount);
        Begin(request->m_Range);
        return;
    }
    m_PendingToDownload.push_front(request->m_Range);
    const std::string message =
        Engine::Format("unable to load from url {0}({1}), error='{2}', responseCode={3}.", Engine::EscapeControls(url),
                       request->m_Range.ToString(), Engine::EscapeControls(error), status);
    // A paused run reports no outcome, since Resume is expected to carry on with the block just
    // put back.
    if (state == State::Interrupted) {
        Logger::Log(message);
        OnComplete();
    } else if (state == State::Pause) {
        Logger::Log(message);
    } else {
        Logger::LogError(message);
        state = State::Interrupted;
        OnComplete();
    }
}

// The request being unpacked is in neither m_DownloadingOperations nor m_UnzipingRequests while
// the sum is made, so its own size is not part of the room to leave. With two blocks of 2 MiB
// pending and one in flight, the sum is 64 + 6 = 70 MiB.
void BlockRangeListDownloader::BeginUnzip(const std::shared_ptr<BlockRangeRequest>& request) {
    const auto weak = weak_from_this();
    request->CompletedUnzipRequest = [weak](BlockRangeRequest& done) {
        if (const auto self = weak.lock()) self->OnUnzipCompleted(done);
    };
    if (CompletedUnzipFile.Count() > 0) {
        request->CompletedUnzipFile = [weak](const RPKFileInfo& entry) {
            if (const auto self = weak.lock()) self->CompletedUnzipFile.RaiseGuarded(entry);
        };
    }
    // The blocks still to fetch or to unpack will want at least their own size on the disk.
    std::int64_t rest = UnpackMargin;
    for (const auto& block : m_PendingToDownload) rest = RPK::AddLength(rest, block.Length());
    for (const auto& other : m_DownloadingOperations) rest = RPK::AddLength(rest, other->m_Range.Length());
    for (const auto& other : m_UnzipingRequests) rest = RPK::AddLength(rest, other->m_Range.Length());
    // Set before the worker starts, because the unpack runs on another thread from then on.
    request->roomToLeave = rest;
    m_UnzipingRequests.push_back(request);
    // The task holds the request and a copy of overrideFile, so the worker touches nothing of the
    // downloader, which may be gone by then.
    ThreadManager::Instance().Run([request, overrideFile = overrideFile] { request->Unzip(overrideFile); });
}

void BlockRangeListDownloader::OnUnzipCompleted(BlockRangeRequest& request) {
    // Looks the request up by address. One that is no longer listed has been dealt with, and its
    // report is ignored.
    const auto kept = std::ranges::find(m_UnzipingRequests, &request, &std::shared_ptr<BlockRangeRequest>::get);
    if (kept == m_UnzipingRequests.end()) return;
    // Keeps the request alive after the erase, which may drop the last other reference to it.
    const auto done = *kept;
    m_UnzipingRequests.erase(kept);
    const auto self = shared_from_this();
    const auto requestState = done->state.load();
    if (requestState == BlockRangeRequest::State::Success) {
        m_RetryUnzip = 0;
        if (NothingLeft()) {
            state = State::Success;
            OnComplete();
        }
        return;
    }
    // Takes back what OnRequestCompleted added, so that a second download of the block is not
    // counted twice.
    --info.haveDownCount;
    info.finishedSize -= done->m_Range.Length();
    // Erasing the start uses up the free attempt. With RetryCount at 3 and no other unpacks in
    // between, a block resumed from a cache file can fail four times and still be fetched again, a
    // fresh one three times. A failure marked `lasting` ends the run at once.
    const bool cached = std::erase(m_CachedStarts, done->m_Range.start) > 0;
    if (!done->lasting && (cached || m_RetryUnzip < RetryCount)) {
        if (!cached) ++m_RetryUnzip;
        Logger::LogErrorFormat("Unzip({0}) failed with error '{1}', retrying ({2}/{3})...", done->m_Range.ToString(),
                               requestState, m_RetryUnzip, RetryCount);
        // The unpack deleted the cache file, so the whole block comes again.
        Begin(done->m_Range);
        return;
    }
    m_PendingToDownload.push_front(done->m_Range);
    using enum BlockRangeRequest::State;
    state = requestState == IOError ? State::IOError : requestState == MD5Error ? State::MD5Error : State::Error;
    OnComplete();
}

bool BlockRangeListDownloader::NothingLeft() const {
    return m_PendingToDownload.empty() && m_DownloadingOperations.empty() && m_UnzipingRequests.empty();
}

// Leaves IsDone alone, so the event routine goes on and blocks already downloaded still report. If
// they were the last ones, the run ends in Success although it was paused.
void BlockRangeListDownloader::Pause() {
    state = State::Pause;
    stopwatch.Stop();
    // The list is emptied before the aborts, so a completion that an abort sets off finds no entry
    // and can't queue its block twice. Requests A, B and C end up at the head as C, B, A.
    for (const auto& request : std::exchange(m_DownloadingOperations, {})) {
        m_PendingToDownload.push_front(request->m_Range);
        request->operation->Abort();
    }
}

// Continues a paused run or reopens one that has ended. Unlike Start, it keeps the elapsed time
// and both retry counters.
void BlockRangeListDownloader::Resume() {
    stopwatch.Start();
    if (state == State::Downloading) return;
    const auto self = shared_from_this();
    const bool restart = IsDone;
    // Cleared before any request is made, as OnComplete would otherwise swallow a failure that
    // happens inside the loop.
    IsDone = false;
    state = State::Downloading;
    // The state is checked again in each round because Begin can end the run, for instance when
    // the disk is too full.
    while (std::ssize(m_DownloadingOperations) < MaxConcurrentRequests && !m_PendingToDownload.empty() &&
           state == State::Downloading) {
        DownloadNext();
    }
    // With all blocks installed, no further report would come to end the run, so it ends here.
    if (state == State::Downloading && NothingLeft()) {
        state = State::Success;
        OnComplete();
    }
    // A paused run still has its event routine; after an outcome the old one stops, so a new one
    // is needed.
    if (restart && !IsDone) StartEventRoutine();
}

void BlockRangeListDownloader::Abort() {
    Pause();
    state = State::Interrupted;
    OnComplete();
}

// Unlike Abort, this leaves the requests in flight running and does not return their blocks to the
// pending list.
void BlockRangeListDownloader::OnInterrupt() {
    state = State::Interrupted;
    OnComplete();
}

void BlockRangeListDownloader::OnComplete() {
    if (IsDone) return;
    // Set before the handlers run, so a call back into this method from one of them does not
    // report again.
    IsDone = true;
    stopwatch.Stop();
    Logger::LogWarningFormat("OnComplete:{0},Elapsed:{1}", state, ElapsedMilliseconds());
    const auto self = weak_from_this().lock();  // Kept while the handlers run, whatever they let go of.
    Completed.RaiseGuarded();
}

// All checks go by the stopwatch, which stands still during a pause, so paused time counts neither
// as a stall nor as slowness.
void BlockRangeListDownloader::UpdateDownInfo() {
    std::int64_t inFlight = 0;
    for (const auto& request : m_DownloadingOperations) inFlight += request->GetDownloadedBytes();
    info.haveDownSize = info.finishedSize + inFlight;
    const double t = stopwatch.Seconds();
    if (accCheckTime < t) {
        // The bytes gained since the last check, at least a second ago, stand for the speed. With
        // 2,000,000 gained and 6,000,000 left, the remaining time is 3 seconds; a speed of 0 gives
        // 0 instead of a division by zero.
        info.downSpeed = static_cast<float>(info.haveDownSize - oldDownSize);
        if (const auto cdns = switcher.lock()) cdns->CheckDownloadSpeed(info.downSpeed);
        info.needDownTime =
            info.downSpeed != 0 ? static_cast<float>(info.size - info.haveDownSize) / info.downSpeed : 0;
        accCheckTime = static_cast<float>(t) + CHECK_PER_TIMES;
        oldDownSize = info.haveDownSize;
    }
    if (info.haveDownSize < info.size && t > sizeCheckTime) {
        // Compares the totals of two checks about ten seconds apart. lastCheckSize begins at 0, so
        // a run that has received nothing by the first check is stopped there.
        if (info.haveDownSize == lastCheckSize) {
            Logger::LogError("下载失败：没有进度");
            // Pause sets its own state, so Interrupted has to be assigned after it and before
            // OnComplete.
            Pause();
            state = State::Interrupted;
            OnComplete();
        }
        lastCheckSize = info.haveDownSize;
        sizeCheckTime = static_cast<float>(t) + CHECK_SIZE_INTERVAL;
    }
    if (state != State::Downloading) return;
    // A CDN that trickles would hold the progress for as long as it likes.
    for (auto request = m_DownloadingOperations.begin(); request != m_DownloadingOperations.end(); ++request) {
        const auto bytes = (*request)->GetDownloadedBytes();
        // A finished operation is left to its completion callback, even if it was slow.
        if (t <= (*request)->floorCheckAt || (*request)->operation->IsDone()) continue;
        // The floor is 10,240 bytes in ten seconds. A request that reaches it gets a new window
        // from now on, so an early burst can't make up for a later trickle.
        if (bytes - (*request)->floorCheckBytes >= FloorBytes) {
            (*request)->floorCheckAt = t + FloorSeconds;
            (*request)->floorCheckBytes = bytes;
            continue;
        }
        const auto self = shared_from_this();
        const auto slow = *request;
        // Off the list before the abort, as in Pause, so the abort's completion is ignored and the
        // failure is handled once, below. `slow` is copied first because the erase invalidates the
        // iterator.
        m_DownloadingOperations.erase(request);
        slow->operation->Abort();
        OnRequestFailed(slow, slow->operation->Url(),
                        fmt::format("fewer than {} bytes in {} s", FloorBytes, FloorSeconds), 0);
        return;  // The list has changed; another slow request fails in the next frame.
    }
}

std::int64_t BlockRangeListDownloader::ElapsedMilliseconds() const {
    return static_cast<std::int64_t>(stopwatch.Seconds() * 1000);
}

std::string BlockRangeListDownloader::GetDownCount() const {
    return fmt::format("{}/{}", info.haveDownCount, info.count);
}

std::string BlockRangeListDownloader::GetDownSize() const {
    return fmt::format("{}/{}", SizeText(info.haveDownSize), SizeText(info.size));
}

std::string BlockRangeListDownloader::NeedDownTime() const {
    // The fraction is cut off, but the comparison uses the uncut value: 125.9 gives "2分5秒", 60
    // gives "60秒" and 60.5 gives "1分0秒".
    const auto seconds = static_cast<std::int64_t>(info.needDownTime);
    if (info.needDownTime > 60) return fmt::format("{}分{}秒", seconds / 60, seconds % 60);
    return fmt::format("{}秒", seconds);
}

std::string BlockRangeListDownloader::GetSpeed() const {
    // Halves go to the even number in the default rounding mode: 1,536 bytes a second gives
    // "2KB/s", and so does 2,560.
    return fmt::format("{}KB/s", static_cast<std::int64_t>(std::nearbyint(info.downSpeed / 1024)));
}

std::string BlockRangeListDownloader::GetDownInfo() const {
    return fmt::format("{} {} {} {}", GetDownCount(), GetDownSize(), NeedDownTime(), GetSpeed());
}

}  // namespace Corvane::HotUpdate
