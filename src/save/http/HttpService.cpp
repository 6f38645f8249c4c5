/*
 * Sends queued posts from a single worker thread and returns their results to the thread that
 * calls Update. HttpPost copies the body into a request and queues it; the worker takes requests
 * one by one, performs each with Platform::Fetch and moves it, result included, to a second queue,
 * from which Update runs the callbacks. Each queue has its own mutex, and one condition variable
 * serves both the idle worker and the shutdown that waits for it. HttpGet bypasses all this and
 * blocks its caller.
 */
#include "save/http/HttpService.h"

#include "engine/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "framework/events/EventManager.h"
#include "platform/Device.h"
#include "platform/web/WebRequest.h"

namespace {

using namespace std::chrono_literals;

constexpr auto PauseBetweenPosts = 10ms;
constexpr auto QuitGrace = 5s;
constexpr auto GetTimeout = 100s;
constexpr float netCheckInterval = 10;

}  // namespace

void HttpService::Init() {
    if (mThread.joinable()) return;
    // Close leaves the flag set, and a worker started with it would end at once.
    stopping = false;
    mThread = std::thread(&HttpService::ActionQueue, this);
    Engine::Application::AtShutdown([this] { FinishQueuedAndClose(); });
}

void HttpService::Close() {
    if (!mThread.joinable()) return;
    {
        const std::lock_guard lock(requestMutex);
        // Set under the mutex although it is atomic: otherwise the worker could test its
        // condition, miss the notification and then sleep on, and the join would never return.
        stopping = true;
    }
    requestsChanged.notify_all();
    mThread.join();
}

void HttpService::FinishQueuedAndClose() {
    if (mThread.joinable()) {
        std::unique_lock lock(requestMutex);
        // An empty queue is not enough, since the post in flight has already left it. The wait
        // releases the mutex, so the worker can go on, and the scope ends before Close locks it
        // again.
        requestsChanged.wait_for(lock, QuitGrace, [this] { return mRequestQueue.empty() && !isPosting; });
    }
    Close();
}

void HttpService::HttpPost(std::string url, const std::optional<ByteArray>& postData, TextResponse response) {
    Enqueue({.url = std::move(url), .responseString = std::move(response)}, postData);
}

void HttpService::HttpPost(std::string url, const std::optional<ByteArray>& postData, ByteResponse response) {
    Enqueue({.url = std::move(url), .responseByte = std::move(response)}, postData);
}

void HttpService::Enqueue(RequestData request, const std::optional<ByteArray>& postData) {
    // An empty ByteArray still goes out, as a post without content; only a missing one is dropped.
    if (request.url.empty() || !postData) return;
    const auto body = postData->Unread();
    request.data.assign(body.begin(), body.end());
    request.timeout = mTimeout;
    const std::lock_guard lock(requestMutex);
    mRequestQueue.push_back(std::move(request));
    // Wakes all waiters, because a single wake-up could reach FinishQueuedAndClose instead of the
    // worker.
    requestsChanged.notify_all();
}

void HttpService::ActionQueue() {
    while (auto request = AwaitRequest()) {
        Engine::Guard([&] { DoHttpPost(*request); });
        {
            const std::lock_guard lock(responseMutex);
            // Failed posts are queued as well, with `isSuccess` still false, so that their
            // callbacks hear of the failure.
            mResponseQueue.push_back(std::move(*request));
        }
        std::this_thread::sleep_for(PauseBetweenPosts);
    }
}

std::optional<HttpService::RequestData> HttpService::AwaitRequest() {
    std::unique_lock lock(requestMutex);
    // The previous result has reached the response queue by now, so a waiting shutdown may see the
    // worker as idle.
    isPosting = false;
    requestsChanged.notify_all();
    requestsChanged.wait(lock, [this] { return stopping || !mRequestQueue.empty(); });
    // Stopping comes before the queue, so requests still waiting stay there for a later Init.
    if (stopping) return std::nullopt;
    // Changes under the same lock as the removal below, so that nobody sees an empty queue and an
    // idle worker while a request is being taken.
    isPosting = true;
    auto request = std::move(mRequestQueue.front());
    mRequestQueue.pop_front();
    return request;
}

void HttpService::DoHttpPost(RequestData& request) {
    // The servers expect this content type whatever the body holds.
    auto response = Platform::Fetch({.url = request.url,
                                     .postBody = std::move(request.data),
                                     .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                                     .maxBodyBytes = Platform::MessageReplyBytes,
                                     .timeout = request.timeout},
                                    &stopping);
    if (!response.Succeeded()) return;
    // The text callback selects the form of the reply; HttpPost sets just one of the two.
    if (request.responseString) {
        request.responseResult = response.Text();
    } else {
        request.responseBuffer.SetBuffer(std::move(response.body));
    }
    // Set last, so that an exception while the reply is being converted leaves the request marked
    // as failed.
    request.isSuccess = true;
}

std::optional<HttpService::RequestData> HttpService::TakeResult() {
    const std::lock_guard lock(responseMutex);
    if (mResponseQueue.empty()) return std::nullopt;
    auto result = std::move(mResponseQueue.front());
    mResponseQueue.pop_front();
    return result;
}

void HttpService::Update() {
    // No lock is held during a callback, which may post again or close the service.
    while (auto result = TakeResult()) {
        Engine::Guard([&] {
            if (result->responseString) result->responseString(result->isSuccess, result->responseResult);
            if (result->responseByte) result->responseByte(result->isSuccess, result->responseBuffer);
        });
    }
    SampleReachability();
}

void HttpService::SampleReachability() {
    // Update may run twice in a frame; the second call ends here, or the frame's delta would be
    // added twice.
    if (std::exchange(sampledFrame, Engine::Time::FrameCount()) == Engine::Time::FrameCount()) return;
    netCheckTimer += Engine::Time::Delta();
    if (netCheckTimer < netCheckInterval) return;
    netCheckTimer = 0;
    const bool reachable = Platform::Device::Reachability() != Platform::NetworkReachability::NotReachable;
    // `lastConnect` starts as true, so the first sample raises the event only when the network is
    // unreachable.
    if (std::exchange(lastConnect, reachable) == reachable) return;
    Corvane::EventManager::Instance().NotifyEvent(EventDefine::OnNetTypeChange, {reachable});
}

std::string HttpService::HttpGet(const std::string& url, const std::string& queryData) {
    // The query is appended as it is: it must already be encoded, and `url` must not contain a "?"
    // of its own.
    const auto response = Platform::Fetch({.url = queryData.empty() ? url : url + "?" + queryData,
                                           .headers = {{"Content-Type", "text/html;charset=UTF-8"}},
                                           .maxBodyBytes = Platform::MessageReplyBytes,
                                           .useCookies = true,
                                           .timeout = GetTimeout});
    if (!response.Succeeded()) throw std::runtime_error(response.error);
    return response.Text();
}
