#include "framework/events/EventManager.h"

#include <algorithm>

#include "framework/logging/Logger.h"

namespace Corvane {
namespace {

using EventEntity = EventManager::EventEntity;

auto Matching(const EventManager::EventDelegate& func, EventManager::OwnerTag owner) {
    return [&func, owner](const EventEntity& entry) {
        return entry.eventDelegate != nullptr && entry.eventDelegate == func && (!owner || entry.uimanager == owner);
    };
}

bool IsBlank(const EventEntity& entry) { return !entry.eventDelegate; }

std::string OwnerText(EventManager::OwnerTag owner) {
    return owner ? Engine::ToText(reinterpret_cast<std::uintptr_t>(owner), "X") : "";
}

std::string ListenerText(const EventManager::EventDelegate& func) {
    return func == nullptr ? "null" : Engine::ToText(func.Hash());
}

}  // namespace

void EventManager::AddEventListenerImpl(int eventId, const EventDelegate& func, OwnerTag uiHandler) {
    EventList& list = event_dic[eventId];
    if (IsHasEventDelegate(&list, func, uiHandler)) {
        Logger::LogErrorFormat("重复添加事件监听 eventId={0},eventFunc={1},uiHandler={2}", eventId, ListenerText(func),
                               OwnerText(uiHandler));
        return;
    }
    if (notifying == 0) std::erase_if(list, IsBlank);
    list.push_back({func, uiHandler});
}

void EventManager::RemoveEventListenerImpl(int eventId, const EventDelegate& func, OwnerTag uiHandler) {
    const auto found = event_dic.find(eventId);
    if (found != event_dic.end()) RemoveEventDelegate(eventId, found->second, func, uiHandler);
}

void EventManager::RemoveAllEventListener(int eventId) {
    const auto found = event_dic.find(eventId);
    if (found != event_dic.end()) std::ranges::fill(found->second, EventEntity{});
}

void EventManager::NotifyEvent(int eventId, const Args& args) {
    if (const auto found = event_dic.find(eventId); found != event_dic.end()) {
        struct Notifying {
            int& depth;
            ~Notifying() { --depth; }
        } scope{++notifying};
        const EventList& list = found->second;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i].eventDelegate) list[i].eventDelegate(args);
        }
    }
    if (eventReceiver) eventReceiver(eventId, args);
}

bool EventManager::IsHasEventDelegate(const EventList* list, const EventDelegate& func, OwnerTag uimanager) {
    return list && std::ranges::any_of(*list, Matching(func, uimanager));
}

bool EventManager::RemoveEventDelegate(int eventId, EventList& list, const EventDelegate& func, OwnerTag uiHandler) {
    const auto found = std::find_if(list.rbegin(), list.rend(), Matching(func, uiHandler));
    if (found != list.rend()) {
        *found = {};
        return true;
    }
    Logger::LogFormat(
        "<color=yellow>要删除的事件监听不存在eventId= {0},eventFunc={1},_eventlist.count={2},uiHandler={3}</color>",
        eventId, ListenerText(func), std::ranges::count_if(list, std::not_fn(IsBlank)), OwnerText(uiHandler));
    return false;
}

}  // namespace Corvane
