/*
 * Sends one ICMP echo request on construction; each later call to Time reads the waiting packets
 * until one carries the request's random token. The first match fixes the round trip, and later
 * calls return it unchanged. A bad address or a refused socket leaves the descriptor at -1, so
 * Time stays empty.
 */
#include "platform/web/Ping.h"

#include <netdb.h>
#include <netinet/icmp6.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "engine/base/Bytes.h"
#include "engine/base/Clock.h"

namespace Platform {
namespace {

using std::chrono::system_clock;

constexpr std::size_t EchoHeaderBytes = 8;

// The checksum is the inverted sum of the big-endian 16-bit words, taken while its own field is
// still zero. Type 8 with a payload of zeros sums to 0x0800 and stores 0xF7, 0xFF. The loop takes
// whole pairs, so the payload's length must be even, as the token's 16 is.
Engine::Bytes EchoRequest(std::uint8_t type, Engine::ByteView payload) {
    Engine::Bytes packet(EchoHeaderBytes);
    packet[0] = type;
    packet.insert(packet.end(), payload.begin(), payload.end());
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < packet.size(); i += 2) sum += packet[i] << 8 | packet[i + 1];
    while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
    packet[2] = static_cast<std::uint8_t>(~sum >> 8);
    packet[3] = static_cast<std::uint8_t>(~sum);
    return packet;
}

// When the kernel received the packet, by the system's wall clock.
system_clock::time_point ArrivalTime(msghdr& message) {
    const cmsghdr* control = CMSG_FIRSTHDR(&message);
    // Without a stamp the packet counts as read the moment it arrived.
    if (!control || control->cmsg_level != SOL_SOCKET || control->cmsg_type != SCM_TIMESTAMP)
        return system_clock::now();
    timeval stamp;
    std::memcpy(&stamp, CMSG_DATA(control), sizeof stamp);
    return system_clock::time_point(std::chrono::seconds(stamp.tv_sec) + std::chrono::microseconds(stamp.tv_usec));
}

}  // namespace

Ping::Ping(const std::string& address) {
    const addrinfo hints{.ai_flags = AI_NUMERICHOST, .ai_socktype = SOCK_DGRAM};
    addrinfo* target = nullptr;
    if (getaddrinfo(address.c_str(), nullptr, &hints, &target) != 0) return;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(target, freeaddrinfo);

    const bool isV4 = target->ai_family == AF_INET;
    const auto open = [&](int type) {
        return socket(target->ai_family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, isV4 ? +IPPROTO_ICMP : +IPPROTO_ICMPV6);
    };
    // A datagram ICMP socket needs no raw-socket privilege, so it is tried first. Of the sockets
    // opened here, only a raw IPv4 one delivers the IP header too.
    descriptor = open(SOCK_DGRAM);
    if (descriptor < 0) {
        descriptor = open(SOCK_RAW);
        receivesIpHeader = isV4;
    }
    if (descriptor < 0) return;

    const int on = 1;
    setsockopt(descriptor, SOL_SOCKET, SO_TIMESTAMP, &on, sizeof on);
    std::random_device random;
    std::ranges::generate(token, [&] { return static_cast<std::uint8_t>(random()); });
    replyType = isV4 ? ICMP_ECHOREPLY : ICMP6_ECHO_REPLY;
    const auto packet = EchoRequest(isV4 ? ICMP_ECHO : ICMP6_ECHO_REQUEST, token);
    sentAt = Engine::Clock::SinceBoot();
    sendto(descriptor, packet.data(), packet.size(), 0, target->ai_addr, target->ai_addrlen);
}

Ping::~Ping() {
    if (descriptor >= 0) close(descriptor);
}

std::optional<int> Ping::Time() {
    while (descriptor >= 0 && !roundTrip) {
        std::array<std::uint8_t, 128> packet{};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timeval))];
        iovec into{packet.data(), packet.size()};
        msghdr message{.msg_iov = &into, .msg_iovlen = 1, .msg_control = control, .msg_controllen = sizeof control};
        // With no packet waiting the look ends, and the next call tries again.
        if (recvmsg(descriptor, &message, 0) < 0) break;

        // The low half of the first byte is the IP header's length in 4-byte words: 0x45 means 20
        // bytes. Even the longest header, 60 bytes, leaves room in the buffer for the echo header
        // and token.
        const auto echo = Engine::ByteView(packet).subspan(receivesIpHeader ? (packet[0] & 0x0F) * 4 : 0);
        if (echo[0] != replyType || !std::ranges::equal(echo.subspan(EchoHeaderBytes, token.size()), token)) continue;
        // The wall clock, which the kernel stamps the echo by, only measures how long the echo has waited to be read.
        const auto waited = Engine::Clock::SinceBoot() - sentAt;
        // An echo read 500 ms after sending that lay unread for 460 ms gives 40 ms.
        const auto unread = std::clamp<std::chrono::nanoseconds>(system_clock::now() - ArrivalTime(message),
                                                                 std::chrono::nanoseconds(0), waited);
        roundTrip = static_cast<int>(std::chrono::round<std::chrono::milliseconds>(waited - unread).count());
    }
    return roundTrip;
}

}  // namespace Platform
