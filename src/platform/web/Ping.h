// One ICMP echo request. Nothing blocks, and the time is exact however seldom the answer is looked for. A change of the
// wall clock does not move it, unless the change falls between the echo's arrival and the look, which then counts for
// no more than the whole wait.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

class Ping {
public:
    // Sends the request to a numeric IPv4 or IPv6 address. For any other text, or when the process has no right to
    // ping, no answer ever comes.
    explicit Ping(const std::string& address);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    // The round trip in milliseconds; nothing until the echo has come.
    std::optional<int> Time();

private:
    int descriptor = -1;
    std::uint8_t replyType = 0;
    bool receivesIpHeader = false;
    std::array<std::uint8_t, 16> token{};  // Tells our echo from the others that a raw socket sees.
    std::chrono::nanoseconds sentAt{};     // Since the machine started.
    std::optional<int> roundTrip;
};

}  // namespace Platform
