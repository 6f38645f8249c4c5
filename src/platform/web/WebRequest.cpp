/*
 * Performs web requests over two routes that share the Transfer type. Fetch drives a transfer on
 * the calling thread, in a pool which that thread keeps, and returns the response by value.
 * WebOperation::Send hands its transfer to one background thread, which admits it to a pool of its
 * own and advances it there; the transfer's `released` callback then posts the completion to the
 * main thread. The remaining functions decode reply text, encode forms and take hosts out of URLs.
 */
#include "platform/web/WebRequest.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <thread>

#include "engine/Application.h"
#include "engine/base/Forever.h"
#include "engine/base/MainThread.h"
#include "engine/base/Strings.h"
#include "platform/web/Transfer.h"

namespace Platform {
namespace {

// The thread behind every WebOperation.
class BackgroundTransfers {
public:
    BackgroundTransfers() {
        Engine::Application::AtShutdown([this] { Stop(); });
    }

    void Add(std::shared_ptr<Transfer> transfer) {
        const std::lock_guard lock(mutex);
        // Once `stopping` is set the pool may be gone, so a late transfer is aborted and its
        // callback run here instead. Taking `released` out of the transfer also breaks the
        // ownership cycle that Send builds: transfer, callback, operation, transfer.
        if (stopping) {
            transfer->Abort();
            return std::exchange(transfer->released, nullptr)();
        }
        arrivals.push_back(std::move(transfer));
        pool->Wake();
    }

private:
    void Run() {
        while (AdmitArrivals()) {
            pool->Advance();
            pool->AwaitActivity();
        }
    }

    bool AdmitArrivals() {
        const std::lock_guard lock(mutex);
        // Arrivals move on even in the pass that sees `stopping`, so none is left in the vector
        // when Stop destroys the pool.
        for (auto& transfer : std::exchange(arrivals, {})) pool->Add(std::move(transfer));
        return !stopping;
    }

    void Stop() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
            pool->Wake();
        }
        // Joined outside the lock, because the worker needs the mutex in AdmitArrivals to see
        // `stopping`. The pool goes only after the worker has stopped using it.
        thread.join();
        pool.reset();
    }

    std::mutex mutex;
    std::vector<std::shared_ptr<Transfer>> arrivals;
    bool stopping = false;
    std::optional<TransferPool> pool{std::in_place};
    // Must stay the last member: the thread starts during member initialisation and uses the ones
    // above at once.
    std::thread thread{[this] { Run(); }};
};

std::string DecodeUtf16(Engine::ByteView bytes, bool bigEndian) {
    std::u16string units;
    // Takes two bytes per unit and drops an odd last byte. The bytes 20 AC, read big-endian, give
    // 0x20AC, the euro sign.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units += static_cast<char16_t>(bigEndian ? bytes[i] << 8 | bytes[i + 1] : bytes[i + 1] << 8 | bytes[i]);
    }
    return Engine::FromUtf16(units);
}

std::string Escape(const std::string& text) {
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())), curl_free);
    if (!escaped) throw std::bad_alloc();
    return escaped.get();
}

}  // namespace

std::string WebResponse::Text() const {
    const auto text = Engine::AsText(body);
    const bool bigEndian = text.starts_with("\xFE\xFF");
    if (bigEndian || text.starts_with("\xFF\xFE")) return DecodeUtf16(Engine::ByteView(body).subspan(2), bigEndian);
    return std::string(Engine::SkipByteOrderMark(text));
}

std::optional<std::string> WebResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (Engine::EqualsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

WebResponse Fetch(WebRequest request, const std::atomic<bool>* abort) {
    thread_local TransferPool pool;
    const auto transfer = std::make_shared<Transfer>(std::move(request));
    pool.Add(transfer);
    while (true) {
        if (abort && *abort) transfer->Abort();
        pool.Advance();
        // Checked before waiting, so that a finished transfer does not block in AwaitActivity.
        if (transfer->IsDone()) return std::move(transfer->response);
        pool.AwaitActivity();
    }
}

std::string EncodeForm(const NamedTexts& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
        if (!form.empty()) form += '&';
        // The fields a = "x y" and b = "1&2" become a=x%20y&b=1%262. Order and repeated names are
        // kept.
        form += Escape(name) + '=' + Escape(value);
    }
    return form;
}

std::optional<std::string> HostOf(std::string_view url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    char* host = nullptr;
    if (!parsed ||
        curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        return std::nullopt;
    }
    std::string text = host;
    curl_free(host);
    // curl returns an IPv6 host in its brackets, which inet_pton in IsNumericAddress would reject.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    return text;
}

bool IsNumericAddress(std::string_view host) {
    const std::string text(host);
    // Large enough for either family; only the result of inet_pton matters, not the bytes it
    // stores.
    in6_addr address;
    return inet_pton(AF_INET, text.c_str(), &address) == 1 || inet_pton(AF_INET6, text.c_str(), &address) == 1;
}

std::shared_ptr<WebOperation> WebOperation::Send(WebRequest request, Completion completed) {
    const auto transfer = std::make_shared<Transfer>(std::move(request));
    auto operation = std::make_shared<WebOperation>(transfer);
    // The captures move on to the main thread, so that what the caller's callbacks own is released there.
    transfer->released = [operation, completed = std::move(completed)]() mutable {
        Engine::MainThread::Post([operation = std::move(operation), completed = std::exchange(completed, nullptr)] {
            if (completed) completed(*operation);
        });
    };
    // `released` has to be set by now, since the background thread may finish the transfer before
    // Add returns.
    Engine::Forever<BackgroundTransfers>().Add(transfer);
    return operation;
}

bool WebOperation::IsDone() const { return transfer->IsDone(); }

float WebOperation::Progress() const {
    // A failed operation also counts as 1. Before that, 300 of 1200 expected bytes give 0.25, and
    // an unknown length gives 0.
    if (IsDone()) return 1;
    const std::int64_t expected = transfer->expectedBytes;
    return expected > 0 ? static_cast<float>(DownloadedBytes()) / static_cast<float>(expected) : 0;
}

std::int64_t WebOperation::DownloadedBytes() const { return transfer->storedBytes; }
const std::string& WebOperation::Url() const { return transfer->Url(); }

const WebResponse& WebOperation::Response() const {
    if (!IsDone()) throw std::logic_error("The web request has not finished");
    return transfer->response;
}

bool WebOperation::Wait(std::chrono::milliseconds limit) const { return transfer->Wait(limit); }
void WebOperation::Abort() { transfer->Abort(); }

}  // namespace Platform
