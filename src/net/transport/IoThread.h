// The thread on which all socket completions run, from its first use until the shutdown. Only the connections' own
// sources include this header, to keep asio out of everything else.
#pragma once

// Locks order all that the completions share, and the thread sanitizer cannot follow fences.
#define ASIO_DISABLE_FENCED_BLOCK

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <thread>
#include <utility>
#include <vector>

#include "framework/core/Singleton.h"

class IoThread : public Corvane::Singleton<IoThread> {
public:
    asio::io_context context;

    IoThread();

    // The host's end points in the family of its first address; never none. Blocks, and throws on failure.
    template <class Protocol>
    std::vector<typename Protocol::endpoint> Resolve(const std::string& hostname, int port) {
        if (!std::in_range<std::uint16_t>(port)) throw std::out_of_range("The port is out of range");
        std::vector<typename Protocol::endpoint> found;
        typename Protocol::resolver resolver(context);
        for (const auto& entry : resolver.resolve(hostname, std::to_string(port), resolver.numeric_service)) {
            if (found.empty() || entry.endpoint().protocol() == found[0].protocol()) found.push_back(entry);
        }
        if (found.empty()) throw asio::system_error(asio::error::host_not_found);
        return found;
    }

private:
    std::thread thread;
};
