// HTTP and HTTPS requests, either blocking (Fetch) or in the background (WebOperation). Redirects are followed,
// certificates are validated, connections are kept alive, and any other URL scheme fails.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Files.h"
#include "engine/scene/Routine.h"

namespace Platform {

using NamedTexts = std::vector<std::pair<std::string, std::string>>;

// Room for any reply that the game's servers send as one message, JSON or protobuf, to be read whole.
inline constexpr std::int64_t MessageReplyBytes = 4 << 20;
// What an error status may bring along; a longer page ends the request early, with the same error.
inline constexpr std::int64_t ErrorPageBytes = 64 << 10;

// Both ends count, as in a Range header.
struct ByteRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

// The one file of a multipart form, as a browser uploads it.
struct FormFile {
    std::string field;
    std::string fileName;
    std::string contentType;
    Engine::Bytes content;
};

struct WebRequest {
    std::string url;
    std::optional<Engine::Bytes> postBody;  // A POST when set, otherwise a GET.
    std::optional<FormFile> formFile;       // A multipart POST when set; `postBody` is then left out.
    NamedTexts headers;
    // Any reply but this range, cut short at most by the end of the file, fails before a byte of it is stored, and
    // one that runs on past the range fails there.
    std::optional<ByteRange> range;
    // A body that announces more, or brings more, fails the request before the excess is stored. Zero means no limit.
    std::int64_t maxBodyBytes = 0;
    bool useCookies = false;  // The process has one cookie store, in memory.

    // For the whole request, from connecting to the last byte, in real time; zero means no limit.
    std::chrono::milliseconds timeout{0};

    // The body goes to `onData` when that is set, else to `downloadFile` when that is set, else to WebResponse::body.
    // The body of an error status always goes to WebResponse::body.
    std::function<bool(Engine::ByteView)> onData;  // Runs on the transferring thread; false fails the request.
    Engine::Path downloadFile;                     // Opened at the start; what arrived stays after a failure.
    bool appendToFile = false;
};

struct WebResponse {
    int status = 0;     // Zero when no reply came.
    std::string error;  // Empty exactly when the request succeeded.
    NamedTexts headers;
    Engine::Bytes body;

    bool Succeeded() const { return error.empty(); }
    bool IsHttpError() const { return status >= 400; }
    // Every other failure: no connection, a time-out, an abort, a wrong range, a file that cannot be written.
    bool IsNetworkError() const { return !Succeeded() && !IsHttpError(); }

    // The body in UTF-8, decoded as its byte-order mark says and without that mark.
    std::string Text() const;
    std::optional<std::string> Header(std::string_view name) const;
};

// Performs the request on the calling thread. Another thread may set `abort` to end it within a few milliseconds.
WebResponse Fetch(WebRequest request, const std::atomic<bool>* abort = nullptr);

// The body of an application/x-www-form-urlencoded post, or a query string.
std::string EncodeForm(const NamedTexts& fields);

// The host of an HTTP or HTTPS URL, without port or brackets: a name, or a numeric IPv4 or IPv6 address. Nothing for
// a URL that does not parse.
std::optional<std::string> HostOf(std::string_view url);
// Whether the text is a numeric IPv4 or IPv6 address rather than a name.
bool IsNumericAddress(std::string_view host);

class Transfer;

// A request that makes progress on a background thread, whatever the frames do. It runs to its end even when nobody
// keeps it; the shutdown aborts it. A routine may await it.
class WebOperation : public Engine::AsyncOperation {
public:
    using Completion = std::function<void(WebOperation&)>;

    // `completed` runs once, on the main thread in a later frame, also after an abort.
    static std::shared_ptr<WebOperation> Send(WebRequest request, Completion completed = nullptr);

    explicit WebOperation(std::shared_ptr<Transfer> started) : transfer(std::move(started)) {}

    // Needs no frame to become true. By then the download file is closed.
    bool IsDone() const override;
    float Progress() const override;
    // The bytes of the body that have been stored so far; an error page does not count.
    std::int64_t DownloadedBytes() const;
    const std::string& Url() const;
    // Throws std::logic_error until the operation is done.
    const WebResponse& Response() const;

    // Blocks until the operation is done, or for that long. True when it is done.
    bool Wait(std::chrono::milliseconds limit) const;
    // Fails an unfinished operation at once: nothing is stored after this returns. Not for use inside `onData`.
    void Abort();

private:
    std::shared_ptr<Transfer> transfer;
};

}  // namespace Platform
