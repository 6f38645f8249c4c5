#include "platform/web/HostLookup.h"

#include <netdb.h>

#include <thread>

namespace Platform {

std::shared_ptr<HostLookup> HostLookup::Start(std::string hostName) {
    auto lookup = std::make_shared<HostLookup>();
    // A lookup cannot be cancelled, so joining it could hold up the quit for as long as a dead name server takes. The
    // thread touches nothing but what it owns.
    std::thread([lookup, hostName = std::move(hostName)] {
        lookup->Resolve(hostName);
        lookup->done = true;
    }).detach();
    return lookup;
}

void HostLookup::Resolve(const std::string& hostName) {
    const addrinfo hints{.ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (const int code = getaddrinfo(hostName.c_str(), nullptr, &hints, &found); code != 0) {
        error = gai_strerror(code);
        return;
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        char text[NI_MAXHOST];
        if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0) {
            addresses.emplace_back(text);
        }
    }
    if (addresses.empty()) error = gai_strerror(EAI_NONAME);
}

}  // namespace Platform
