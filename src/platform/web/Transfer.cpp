/*
 * Turns a WebRequest into a configured libcurl handle and lets a pool drive many of them on one
 * thread. Advance runs libcurl, which calls back into OnHeader and OnBody; Store then checks each
 * chunk against the range and size limits and passes it to the receiver, the file or memory.
 * Complete picks the outcome and Finish records it once. Abort only records an outcome from
 * whatever thread it is called on; the next callback or Advance sees the done flag and stops the
 * transfer.
 */
#include "platform/web/Transfer.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/base/Forever.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace Platform {
namespace {

constexpr long MaxRedirects = 32;
constexpr long MaxConnectionsPerHost = 100;
constexpr long ReceiveBufferBytes = 256 * 1024;
constexpr int BusyPollMilliseconds = 20;  // Bounds how late an abort flag is noticed.
constexpr int IdlePollMilliseconds = 60'000;

// A static local is initialised once even when threads race. Transfers and pools both call this,
// as either may be made first.
void InitLibrary() { [[maybe_unused]] static const CURLcode once = curl_global_init(CURL_GLOBAL_DEFAULT); }

// One cookie jar for the transfers that ask for cookies. libcurl does no locking of shared data
// itself, so it is given one mutex for each kind of data.
class CookieStore {
public:
    CookieStore() {
        // The named type turns the lambda into a plain function pointer, which a variadic C call
        // needs.
        const curl_lock_function lock = [](CURL*, curl_lock_data kind, curl_lock_access, void* self) {
            static_cast<CookieStore*>(self)->locks[kind].lock();
        };
        const curl_unlock_function unlock = [](CURL*, curl_lock_data kind, void* self) {
            static_cast<CookieStore*>(self)->locks[kind].unlock();
        };
        curl_share_setopt(share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(share, CURLSHOPT_LOCKFUNC, lock);
        curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, unlock);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }

    CURLSH* const share = curl_share_init();

private:
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;
};

// The range of "bytes 0-99/1234" when it is the one asked for, or as much of it as the file has.
std::optional<ByteRange> MatchContentRange(const std::string& header, ByteRange asked) {
    long long first = 0, last = 0, total = 0;  // The total may be "*".
    if (std::sscanf(header.c_str(), "bytes %18lld-%18lld/%18lld", &first, &last, &total) < 2) return std::nullopt;
    const ByteRange got{first, last};
    const bool endsWithFile = last + 1 == total;
    if (got.first != asked.first || got.last < got.first || got.last > asked.last) return std::nullopt;
    if (got.last < asked.last && !endsWithFile) return std::nullopt;
    return got;
}

bool HasLineBreak(const std::pair<std::string, std::string>& header) {
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
}

}  // namespace

// A bad header or a file that cannot be opened does not throw: the transfer is born finished, with
// its error set. It can still be added to a pool, which releases it without starting it.
Transfer::Transfer(WebRequest what) : request(std::move(what)) {
    InitLibrary();
    handle.reset(curl_easy_init());
    if (!handle) throw std::bad_alloc();
    Configure();
    if (std::ranges::any_of(request.headers, HasLineBreak)) {
        Finish("A request header holds a line break");
    } else if (!request.onData && !request.downloadFile.empty()) {
        // Opening happens before anything is sent, so a download that does not append empties the
        // old file even if the request fails later.
        file.open(request.downloadFile, std::ios::binary | (request.appendToFile ? std::ios::app : std::ios::trunc));
        if (!file) Finish(Engine::FileError("Cannot open", request.downloadFile).what());
    }
}

void Transfer::Configure() {
    // The value goes through a C variadic call, so its type must be exactly the one that the
    // option expects, such as long for plain numbers.
    const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(handle.get(), option, value); };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, MaxRedirects);
    set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);  // An abort must not wait for a hanging name lookup.
    set(CURLOPT_BUFFERSIZE, ReceiveBufferBytes);
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    // Both ends are inclusive: 0-99 asks for 100 bytes.
    if (request.range) set(CURLOPT_RANGE, fmt::format("{}-{}", request.range->first, request.range->last).c_str());
    if (request.useCookies) {
        set(CURLOPT_SHARE, Engine::Forever<CookieStore>().share);
        set(CURLOPT_COOKIEFILE, "");  // Reads no file, but without it cookies are neither kept nor sent.
    }
    if (const auto& upload = request.formFile) {
        // libcurl keeps pointers to the form, the header list and the post body. They are members
        // declared before the handle, so they are destroyed after it.
        form.reset(curl_mime_init(handle.get()));
        curl_mimepart* part = curl_mime_addpart(form.get());
        curl_mime_name(part, upload->field.c_str());
        curl_mime_filename(part, upload->fileName.c_str());
        curl_mime_type(part, upload->contentType.c_str());
        curl_mime_data(part, Engine::AsText(upload->content).data(), upload->content.size());  // Copies.
        set(CURLOPT_MIMEPOST, form.get());
    } else if (const auto& body = request.postBody) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        // With a null pointer libcurl would read the body from standard input.
        set(CURLOPT_POSTFIELDS, body->empty() ? "" : Engine::AsText(*body).data());
    }

    curl_slist* list = curl_slist_append(nullptr, "Expect:");  // Bodies go out without waiting for a 100 Continue.
    for (const auto& [name, value] : request.headers) {
        // libcurl reads "Name;" as a header with an empty value, whereas "Name:" would remove the
        // header.
        list = curl_slist_append(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
    }
    headerList.reset(list);
    set(CURLOPT_HTTPHEADER, list);

    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_HEADERFUNCTION, curl_write_callback{[](char* data, std::size_t, std::size_t size, void* self) {
            // The element size that is skipped here is always 1, so the second number is the
            // length.
            return static_cast<Transfer*>(self)->OnHeader({data, size});
        }});
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_WRITEFUNCTION, curl_write_callback{[](char* data, std::size_t, std::size_t size, void* self) {
            return static_cast<Transfer*>(self)->OnBody(Engine::AsBytes({data, size}));
        }});
}

std::size_t Transfer::OnHeader(std::string_view line) {
    const std::lock_guard lock(mutex);
    // Returning anything but the length taken makes libcurl end the transfer, which is how an
    // abort reaches it.
    if (done) return CURL_WRITEFUNC_ERROR;
    if (line.starts_with("HTTP/")) {
        // Each redirect starts a new reply.
        long status = 0;
        curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        response.headers.emplace_back(line.substr(0, colon), Engine::Trim(line.substr(colon + 1)));
    }
    return line.size();
}

std::size_t Transfer::OnBody(Engine::ByteView chunk) {
    const std::lock_guard lock(mutex);
    if (done) return CURL_WRITEFUNC_ERROR;
    // Nothing may be thrown through libcurl.
    if (!Engine::Guard([&] { refusal = Store(chunk); })) refusal = "The body could not be stored";
    return refusal.empty() ? chunk.size() : CURL_WRITEFUNC_ERROR;
}

// Returns the error, if there is one.
std::string Transfer::Store(Engine::ByteView chunk) {
    // An error page goes to memory, never to the file or the receiver, and does not count as
    // stored bytes.
    if (response.IsHttpError()) {
        if (std::ssize(response.body) + std::ssize(chunk) > ErrorPageBytes) return HttpError();
        response.body.insert(response.body.end(), chunk.begin(), chunk.end());
        return {};
    }
    const std::int64_t limit = request.maxBodyBytes;
    // The length and range are checked before the first byte reaches its destination, so a wrong
    // reply leaves nothing there.
    if (storedBytes == 0) {
        curl_off_t length = 0;
        curl_easy_getinfo(handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        expectedBytes = length;
        if (auto error = CheckRange(); !error.empty()) return error;
        if (limit > 0 && expectedBytes > limit) return TooLong();
    }
    if (request.range && storedBytes + std::ssize(chunk) > expectedBytes) return "The reply is longer than its range";
    // This also covers a reply of unknown length, which the check on the first chunk cannot catch.
    if (limit > 0 && storedBytes + std::ssize(chunk) > limit) return TooLong();

    if (request.onData) {
        // The receiver runs with the mutex held, so it must not call Abort or Wait on this
        // transfer. It stops the transfer by returning false.
        if (!request.onData(chunk)) return "The receiver refused the body";
    } else if (file.is_open()) {
        // Flushing each chunk brings a write failure to light before the chunk is counted.
        if (!file.write(Engine::AsText(chunk).data(), std::ssize(chunk)).flush()) {
            return Engine::FileError("Cannot write", request.downloadFile).what();
        }
    } else {
        response.body.insert(response.body.end(), chunk.begin(), chunk.end());
    }
    storedBytes += std::ssize(chunk);
    return {};
}

std::string Transfer::HttpError() const { return fmt::format("HTTP error {}", response.status); }

std::string Transfer::TooLong() const { return fmt::format("The reply is longer than {} bytes", request.maxBodyBytes); }

// Relies on expectedBytes holding the Content-Length, and narrows it to the range's length for a
// partial reply. For a request of 0-99, a plain 200 reply of 60 bytes passes, as 59 is within the
// range; a request starting at 10 needs a 206.
std::string Transfer::CheckRange() {
    if (!request.range) return {};
    if (response.status == 206) {
        if (const auto got = MatchContentRange(response.Header("Content-Range").value_or(""), *request.range)) {
            expectedBytes = got->last - got->first + 1;
            return {};
        }
    }
    // A server may answer with the whole file when the range covers it.
    const bool coversFile = request.range->first == 0 && expectedBytes > 0 && expectedBytes - 1 <= request.range->last;
    return response.status == 200 && coversFile ? "" : "The reply is not the requested range";
}

// The most telling reason wins. After a refusal libcurl would report only a write error, and an
// HTTP error status counts as success to it.
void Transfer::Complete(CURLcode code) {
    if (!refusal.empty()) return Finish(refusal);
    if (response.IsHttpError()) return Finish(HttpError());
    if (code == CURLE_OPERATION_TIMEDOUT) return Finish("Request timeout");
    if (code != CURLE_OK) return Finish(curl_easy_strerror(code));
    // Without a body Store never runs and the range is never checked. Both counts are then zero
    // and would match, hence the separate test for zero.
    const bool isCut = request.range && (storedBytes == 0 || storedBytes != expectedBytes);
    Finish(isCut ? "The reply is shorter than its range" : "");
}

// The file is closed and the error set before done turns true, because other threads read the
// response without the lock once they see the flag.
void Transfer::Finish(std::string error) {
    const std::lock_guard lock(mutex);
    if (done) return;
    if (file.is_open()) file.close();
    response.error = std::move(error);
    done = true;
    finished.notify_all();
}

// Only waits, so another thread must be advancing the pool. False means that the limit passed
// first.
bool Transfer::Wait(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return finished.wait_for(lock, limit, [this] { return IsDone(); });
}

TransferPool::TransferPool() {
    InitLibrary();
    multi.reset(curl_multi_init());
    if (!multi) throw std::bad_alloc();
    curl_multi_setopt(multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, MaxConnectionsPerHost);
    // By default the cache shrinks with the number of running transfers and would close connections between them.
    curl_multi_setopt(multi.get(), CURLMOPT_MAXCONNECTS, MaxConnectionsPerHost);
}

// The handles must leave the multi handle before it is cleaned up. Aborting makes every transfer
// done, so one Advance detaches them all and runs their released callbacks.
TransferPool::~TransferPool() {
    for (const auto& [handle, transfer] : transfers) transfer->Abort();
    Advance();
}

void TransferPool::Add(std::shared_ptr<Transfer> transfer) {
    CURL* const handle = transfer->handle.get();
    if (!transfer->IsDone()) {
        const CURLMcode code = curl_multi_add_handle(multi.get(), handle);
        if (code != CURLM_OK) transfer->Finish(curl_multi_strerror(code));
    }
    // A transfer that is already done is kept too, so that the next Advance calls its released
    // callback.
    transfers.emplace(handle, std::move(transfer));
}

void TransferPool::Advance() {
    int count = 0;
    curl_multi_perform(multi.get(), &count);
    while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
        if (message->msg == CURLMSG_DONE) transfers.at(message->easy_handle)->Complete(message->data.result);
    }
    // A separate pass is needed because aborted transfers, and those that never started, produce
    // no message from libcurl.
    for (auto next = transfers.begin(); next != transfers.end();) {
        // This copies the shared pointer, which keeps the transfer alive after it is erased from
        // the map.
        const auto [handle, transfer] = *next;
        if (!transfer->IsDone()) {
            ++next;
            continue;
        }
        curl_multi_remove_handle(multi.get(), handle);
        transfer->handle.reset();
        next = transfers.erase(next);
        // By now the map no longer holds the transfer and the iterator has moved on, so the
        // callback may add new ones. The exchange makes it run once and frees what it captured.
        if (const auto released = std::exchange(transfer->released, nullptr)) released();
    }
}

void TransferPool::AwaitActivity() {
    curl_multi_poll(multi.get(), nullptr, 0, transfers.empty() ? IdlePollMilliseconds : BusyPollMilliseconds, nullptr);
}

// A wake-up sent while nobody sleeps is not lost: the next poll returns at once.
void TransferPool::Wake() { curl_multi_wakeup(multi.get()); }

}  // namespace Platform
