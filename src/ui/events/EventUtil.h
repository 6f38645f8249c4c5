// Subscriptions that hand back the action which undoes them. That action may run twice, or after the source has gone.
#pragma once

#include <type_traits>
#include <utility>

#include "engine/base/Delegate.h"
#include "engine/ui/Pointer.h"
#include "framework/events/EventManager.h"

namespace EventUtil {

enum class PointerEvent {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Cancel,
};

// Is given the object that was listened to.
using PointerAction = Engine::Delegate<void(Engine::SceneObject&, Engine::PointerData&)>;
template <class... Values>
using MessageAction = std::type_identity_t<Engine::Delegate<void(Values...)>>;

// For a button's click and the like.
template <class... Values>
Engine::Action ListenEngineEvent(Engine::Event<Values...>& event, typename Engine::Event<Values...>::Listener action) {
    return event.Listen(std::move(action));
}

// For an event of the bus whose arguments are `Values`. Too few of them, or one of another type, throws at whoever
// raises the event.
template <class... Values>
Engine::Action ListenMessage(int eventId, MessageAction<Values...> action) {
    const Corvane::EventManager::EventDelegate listener = [action](const Corvane::Args& args) {
        [&]<std::size_t... Index>(std::index_sequence<Index...>) { action(args.Get<Values>(Index)...); }
        (std::index_sequence_for<Values...>{});
    };
    Corvane::EventManager::Instance().AddEventListener(eventId, listener);
    return [=] { Corvane::EventManager::Instance().RemoveEventListener(eventId, listener); };
}

// Drop and Cancel subscribe nothing, and give an empty action.
Engine::Action ListenPointerEvent(Engine::SceneObject& object, PointerEvent kind, PointerAction action);

// For good: there is no way back.
template <class... Values>
void ListenDelegate(Engine::Event<Values...>& del, typename Engine::Event<Values...>::Listener del2) {
    del.Add(std::move(del2));
}

}  // namespace EventUtil
