#include "support/LoopbackServer.h"

#include <arpa/inet.h>

namespace Testing {
namespace {

sockaddr_in LocalAddress(int descriptor) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    return address;
}

// The server waits for its idle connections to time out before it stops, and it has no call that drops them.
void DropConnectionsTo(int port) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::stoi(entry.path().filename());
        const auto local = LocalAddress(descriptor);
        if (local.sin_family == AF_INET && ntohs(local.sin_port) == port) shutdown(descriptor, SHUT_RDWR);
    }
}

}  // namespace

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&)>& addRoutes) {
    // Without the default address reuse, two tests that run side by side cannot be given one port.
    http.set_socket_options([](int) {});
    http.set_tcp_nodelay(true);
    http.set_keep_alive_max_count(1'000'000);
    addRoutes(http);
    port = http.bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("No loopback port is free");
    thread = std::thread([this] { http.listen_after_bind(); });
    // A stop that came before this would be lost.
    while (!http.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    {
        const std::lock_guard lock(mutex);
        ending = true;
    }
    released.notify_all();
    http.stop();
    DropConnectionsTo(port);
    thread.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", port, path);
}

void LoopbackServer::Stall() {
    std::unique_lock lock(mutex);
    released.wait(lock, [this, before = releases] { return ending || releases != before; });
}

void LoopbackServer::Release() {
    const std::lock_guard lock(mutex);
    ++releases;
    released.notify_all();
}

void StreamZeros(httplib::Response& reply, std::int64_t count, bool announced) {
    static const std::string zeros(64 << 10, '\0');
    const auto size = static_cast<std::size_t>(count);
    if (announced) {
        reply.set_content_provider(size, "application/octet-stream",
                                   [](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                       return sink.write(zeros.data(), std::min(length, zeros.size()));
                                   });
        return;
    }
    reply.set_chunked_content_provider("application/octet-stream", [size](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= size) {
            sink.done();
            return true;
        }
        return sink.write(zeros.data(), std::min(size - offset, zeros.size()));
    });
}

void Drip(httplib::Response& reply, int count, std::chrono::milliseconds interval) {
    reply.set_content_provider(static_cast<std::size_t>(count), "application/json",
                               [interval](std::size_t, std::size_t, httplib::DataSink& sink) {
                                   std::this_thread::sleep_for(interval);
                                   return sink.write(" ", 1);
                               });
}

int ClosedPort() {
    // Bound for the rest of the process, so that nobody else gets the port, but never listening.
    static const int port = [] {
        const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in any{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (bind(descriptor, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
            throw std::runtime_error("No loopback port is free");
        }
        return ntohs(LocalAddress(descriptor).sin_port);
    }();
    return port;
}

}  // namespace Testing

// The server's library is built without the thread sanitizer, which therefore misses the guards of its static
// variables and takes two first requests at once for a race.
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\n"; }
