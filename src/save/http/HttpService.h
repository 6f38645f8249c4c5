// The client through which the game posts to its servers. One worker performs the queued posts strictly in order, and
// Update hands the results to their callbacks. At the shutdown the queue gets five seconds to empty, so that an upload
// made on quitting still goes out. Main thread only.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "framework/core/Singleton.h"
#include "save/http/ByteArray.h"

class HttpService : public Corvane::Singleton<HttpService> {
public:
    // The reply is empty after a failure, which includes every status from 400 up and a reply longer than
    // Platform::MessageReplyBytes.
    using TextResponse = std::function<void(bool success, const std::string& reply)>;
    using ByteResponse = std::function<void(bool success, ByteArray& reply)>;

    // For the whole of a post, from connecting to the last byte of the reply, so that a server that answers slowly
    // cannot hold up the posts behind it. Read when a post is queued.
    std::chrono::milliseconds mTimeout{5000};

    // Starts the worker unless it is running.
    void Init();
    // Fails the post in flight and ends the worker. Both queues stay for the next Init and Update.
    void Close();
    // Delivers the results, and raises OnNetTypeChange when the reachability has changed. May run twice in a frame.
    void Update();

    // Queues the unread bytes of `postData`, also before Init. Without a url or a body nothing happens, and no
    // callback follows.
    void HttpPost(std::string url, const std::optional<ByteArray>& postData, TextResponse response);
    void HttpPost(std::string url, const std::optional<ByteArray>& postData, ByteResponse response);

    // Blocks, for 100 s at most, and keeps cookies between calls. Throws std::runtime_error on failure. Safe on any
    // thread.
    std::string HttpGet(const std::string& url, const std::string& queryData = "");

private:
    struct RequestData {
        std::string url;
        Engine::Bytes data;
        TextResponse responseString;
        ByteResponse responseByte;
        std::chrono::milliseconds timeout{};
        bool isSuccess = false;
        std::string responseResult;
        ByteArray responseBuffer;
    };

    void Enqueue(RequestData request, const std::optional<ByteArray>& postData);
    void ActionQueue();
    std::optional<RequestData> AwaitRequest();
    void DoHttpPost(RequestData& request);
    std::optional<RequestData> TakeResult();
    void SampleReachability();
    void FinishQueuedAndClose();

    std::thread mThread;
    std::atomic<bool> stopping = false;  // Also aborts the post in flight.

    std::mutex requestMutex;
    std::condition_variable requestsChanged;
    std::deque<RequestData> mRequestQueue;
    bool isPosting = false;

    std::mutex responseMutex;
    std::deque<RequestData> mResponseQueue;

    bool lastConnect = true;
    float netCheckTimer = 0;
    std::int64_t sampledFrame = -1;
};
