// Delegate, a callback that compares by target and function, and Event, a list of them that may change while it is
// raised.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace Engine {

template <class Signature>
class Delegate;

// Two delegates are equal when they name the same free function, or the same method of the same object. A delegate
// made from a lambda equals only its own copies: keep one to remove it later.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class Callable>
    requires(!std::same_as<Callable, Delegate> && std::is_invocable_r_v<Result, Callable&, Args...>)
        Delegate(Callable callable) {
        Body made{std::move(callable)};
        if (!made.call) return;
        if constexpr (std::is_pointer_v<Callable>) made.Identify(nullptr, callable);
        body = std::make_shared<const Body>(std::move(made));
    }

    // Bound to a scene object or component, the delegate expires with it.
    template <class Target, class Method>
    requires std::is_member_function_pointer_v<Method> Delegate(Target* target, Method method) {
        Body made;
        if constexpr (std::derived_from<Target, Object>) {
            made.owner = target;
            made.call = [ref = Ref(target), method](Args... args) -> Result {
                return static_cast<Result>(((*ref).*method)(std::forward<Args>(args)...));
            };
        } else {
            made.call = [target, method](Args... args) -> Result {
                return static_cast<Result>((target->*method)(std::forward<Args>(args)...));
            };
        }
        made.Identify(target, method);
        body = std::make_shared<const Body>(std::move(made));
    }

    // False when empty or expired.
    explicit operator bool() const { return body && (body->owner.Id() == 0 || body->owner); }

    // The callback may overwrite or destroy the delegate that it runs through.
    Result operator()(Args... args) const {
        const auto running = body;
        if (!running) throw std::bad_function_call();
        return running->call(std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.body == b.body) return true;
        return a.body && b.body && a.body->function != FunctionBits{} && a.body->function == b.body->function &&
               a.body->target == b.body->target && a.body->owner == b.body->owner;
    }

    // Equal for equal delegates.
    std::size_t Hash() const {
        if (!body || body->function == FunctionBits{}) return reinterpret_cast<std::uintptr_t>(body.get());
        return body->function[0] ^ reinterpret_cast<std::uintptr_t>(body->target);
    }

private:
    using FunctionBits = std::array<std::uintptr_t, 2>;

    struct Body {
        std::function<Result(Args...)> call;
        Ref<const Object> owner;
        const void* target = nullptr;
        FunctionBits function{};

        template <class Pointer>
        void Identify(const void* object, Pointer pointer) {
            static_assert(sizeof pointer <= sizeof function);
            target = object;
            std::memcpy(function.data(), &pointer, sizeof pointer);
        }
    };

    std::shared_ptr<const Body> body;
};

using Action = Delegate<void()>;

// Listeners run in the order they were added. One that is removed during a raise is skipped, one that is added waits
// for the next raise, and a listener may destroy the event itself. Raising allocates nothing. Main thread only.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Returns the listener, so that a lambda can be removed again.
    Listener Add(Listener listener) {
        if (!list) list = std::make_shared<List>();
        list->Tidy();
        list->listeners.push_back(listener);
        return listener;
    }

    // Removes the most recently added equal listener. False when there is none.
    bool Remove(const Listener& listener) {
        if (!list || !listener) return false;
        const auto found = std::find(list->listeners.rbegin(), list->listeners.rend(), listener);
        if (found == list->listeners.rend()) return false;
        *found = nullptr;
        return true;
    }

    // Adds the listener and returns the action that removes it. The action may outlive the event or run twice.
    Action Listen(Listener listener) {
        const auto own = Add([listener](Args... args) {
            if (listener) listener(args...);
        });
        return [weak = std::weak_ptr(list), own] {
            if (const auto kept = weak.lock()) std::ranges::replace(kept->listeners, own, Listener());
        };
    }

    void Clear() {
        if (list) std::ranges::fill(list->listeners, Listener());
    }

    bool Contains(const Listener& listener) const {
        return list && listener && std::ranges::find(list->listeners, listener) != list->listeners.end();
    }
    std::size_t Count() const {
        return list ? std::ranges::count_if(list->listeners, [](const Listener& one) { return bool(one); }) : 0;
    }

    // A listener's exception reaches the caller and skips the remaining listeners.
    void operator()(Args... args) const {
        Walk([&](const Listener& listener) { listener(args...); });
    }
    // Logs a listener's exception and goes on with the next.
    void RaiseGuarded(Args... args) const {
        Walk([&](const Listener& listener) { Guard([&] { listener(args...); }); });
    }

private:
    // Removal only blanks an entry, so indexes hold still; the blanks go when no raise is under way.
    struct List {
        std::vector<Listener> listeners;
        int raising = 0;

        void Tidy() {
            if (raising == 0) std::erase_if(listeners, [](const Listener& one) { return !one; });
        }
    };

    template <class Call>
    void Walk(Call call) const {
        if (!list) return;
        struct Raise {
            std::shared_ptr<List> list;
            ~Raise() { --list->raising; }
        } raise{list};
        ++list->raising;
        const auto& listeners = raise.list->listeners;
        for (std::size_t i = 0, count = listeners.size(); i < count; ++i) {
            if (listeners[i]) call(listeners[i]);
        }
    }

    std::shared_ptr<List> list;
};

}  // namespace Engine
