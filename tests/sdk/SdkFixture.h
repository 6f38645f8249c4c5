// The game, started against the stand-in game server and the publisher's stand-in, and what reached the publisher's
// analytics.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "platform/publisher/PublisherBridge.h"
#include "support/GameServer.h"

namespace Testing {

struct SentEvent {
    std::string name;
    std::string text;  // As it went out.
    Engine::Json json;
};

// Every analytics event since the start or the last ClearCalls, oldest first.
inline std::vector<SentEvent> SentEvents(const std::string& name = "") {
    std::vector<SentEvent> events;
    for (const auto& call : Platform::PublisherBridge::Calls()) {
        if (call.name != "OnEventV3" || (!name.empty() && call.arguments.at(0) != name)) continue;
        events.push_back({call.arguments.at(0), call.arguments.at(1), Engine::ParseJson(call.arguments.at(1))});
    }
    return events;
}

// The one event of that name; throws unless there is exactly one.
inline Engine::Json SentEvent1(const std::string& name) {
    const auto events = SentEvents(name);
    if (events.size() != 1) throw std::runtime_error(std::to_string(events.size()) + " events " + name);
    return events.front().json;
}

}  // namespace Testing
