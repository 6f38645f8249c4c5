// Finds the addresses of a host name without holding up the frame.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"

namespace Platform {

class HostLookup : public Engine::AsyncOperation {
public:
    static std::shared_ptr<HostLookup> Start(std::string hostName);

    bool IsDone() const override { return done; }

    // To be read once the lookup is done. Exactly one of the two is empty.
    std::vector<std::string> addresses;  // Numeric IPv4 or IPv6 texts, the preferred one first.
    std::string error;

private:
    void Resolve(const std::string& hostName);

    std::atomic<bool> done = false;
};

}  // namespace Platform
