// The event bus: listeners by integer id (EventDefine), called at once and newest first. Main thread only.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/Delegate.h"
#include "framework/core/Args.h"
#include "framework/core/Singleton.h"
#include "framework/events/EventDefine.h"

namespace Corvane {

class EventManager : public Singleton<EventManager> {
public:
    using EventDelegate = Engine::Delegate<void(const Args&)>;
    using EventReceiver = Engine::Delegate<void(int, const Args&)>;
    using OwnerTag = const void*;  // Only ever compared. As an argument, null matches every owner.

    struct EventEntity {
        EventDelegate eventDelegate;  // Blank once removed, until the list can be tidied.
        OwnerTag uimanager = nullptr;
    };
    using EventList = std::vector<EventEntity>;

    // Hears every event, after its listeners.
    EventReceiver eventReceiver;

    // A listener that is already there is refused with an error line.
    void AddEventListener(int eventId, const EventDelegate& func) { AddEventListenerImpl(eventId, func, nullptr); }
    void AddEventListenerImpl(int eventId, const EventDelegate& func, OwnerTag uiHandler);

    // Removes the most recently added match.
    void RemoveEventListener(int eventId, const EventDelegate& func) {
        RemoveEventListenerImpl(eventId, func, nullptr);
    }
    void RemoveEventListenerImpl(int eventId, const EventDelegate& func, OwnerTag uiHandler);
    void RemoveAllEventListener(int eventId);

    // Whether the id has ever had a listener.
    bool IsHasEventListener(int eventId) const { return event_dic.contains(eventId); }

    // A listener that is removed meanwhile is skipped, as is one whose scene object is gone, and one that is added
    // waits for the next time. What a listener throws reaches the caller.
    void NotifyEvent(int eventId, const Args& args = {});

    static bool IsHasEventDelegate(const EventList* list, const EventDelegate& func, OwnerTag uimanager);
    static bool RemoveEventDelegate(int eventId, EventList& list, const EventDelegate& func, OwnerTag uiHandler);

private:
    std::unordered_map<int, EventList> event_dic;
    int notifying = 0;  // While above 0, entries keep their indexes.
};

}  // namespace Corvane
