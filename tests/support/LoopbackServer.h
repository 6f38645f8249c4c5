// An HTTP server on a free loopback port for as long as the object lives. Handlers run on the server's threads.
//
//     Testing::LoopbackServer server([](httplib::Server& http) { http.Get("/hello", ...); });
//     Platform::Fetch({.url = server.Url("/hello")});
//
// As a member, declare it after everything that its handlers use.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Testing {

class LoopbackServer {
public:
    // `addRoutes` runs before the server starts to listen.
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& addRoutes);
    ~LoopbackServer();

    int Port() const { return port; }
    std::string Url(std::string_view path = "") const;

    // For a handler that must not answer yet: blocks until Release or the end of the server.
    void Stall();
    void Release();

private:
    httplib::Server http;
    int port = 0;
    std::thread thread;

    std::mutex mutex;
    std::condition_variable released;
    int releases = 0;
    bool ending = false;
};

// Replies that a hostile server sends. Zeros, announced in the Content-Length or sent in chunks without one; and a
// body of `count` bytes, one each `interval`. Both end early when the client goes.
void StreamZeros(httplib::Response& reply, std::int64_t count, bool announced = true);
void Drip(httplib::Response& reply, int count, std::chrono::milliseconds interval);

// A loopback port on which nothing listens.
int ClosedPort();
inline std::string DeadUrl(const std::string& path = "") {
    return "http://127.0.0.1:" + std::to_string(ClosedPort()) + path;
}

}  // namespace Testing
