// One request as libcurl performs it: its options, where its body goes and its outcome. Private to the web layer.
#pragma once

#include <curl/curl.h>

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/web/WebRequest.h"

namespace Platform {

// The outcome and the progress may be read, and Abort called, on any thread.
class Transfer {
public:
    explicit Transfer(WebRequest what);

    const std::string& Url() const { return request.url; }
    bool IsDone() const { return done; }
    bool Wait(std::chrono::milliseconds limit);
    void Abort() { Finish("Request aborted"); }

    std::atomic<std::int64_t> storedBytes = 0;
    std::atomic<std::int64_t> expectedBytes = 0;  // Not above zero while unknown.
    WebResponse response;                         // Holds still once the transfer is done.
    std::function<void()> released;               // Runs when its pool has let go of it.

private:
    friend class TransferPool;

    void Configure();
    std::size_t OnHeader(std::string_view line);
    std::size_t OnBody(Engine::ByteView chunk);
    std::string Store(Engine::ByteView chunk);
    std::string CheckRange();
    std::string HttpError() const;
    std::string TooLong() const;
    void Complete(CURLcode code);
    // The first outcome stays. An empty error is success.
    void Finish(std::string error);

    WebRequest request;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList{nullptr, curl_slist_free_all};
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> form{nullptr, curl_mime_free};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{nullptr, curl_easy_cleanup};

    std::mutex mutex;  // Held while the response or the sink is touched, so that an abort cuts cleanly.
    std::condition_variable finished;
    std::atomic<bool> done = false;
    std::ofstream file;
    std::string refusal;  // Why the body callback stopped the transfer.
};

// Transfers that one thread drives side by side, and the connections that they leave open for later ones.
class TransferPool {
public:
    TransferPool();
    ~TransferPool();

    void Add(std::shared_ptr<Transfer> transfer);
    // Moves every transfer on and lets go of those that are done.
    void Advance();
    // Sleeps until there is something to advance, Wake is called or a short while has passed.
    void AwaitActivity();
    // Safe on any thread.
    void Wake();

private:
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{nullptr, curl_multi_cleanup};
    std::map<CURL*, std::shared_ptr<Transfer>> transfers;
};

}  // namespace Platform
