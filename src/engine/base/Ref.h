// Ref<T>, the handle to a scene object or component. The scene owns these; everyone else holds a Ref, which is false
// once its object is destroyed and throws when it is used then.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace Engine {

// Thrown when an empty Ref, or the Ref of a destroyed object, is used.
class MissingObject : public std::logic_error {
public:
    using logic_error::logic_error;
};

// What outlives an object, so that its Refs can tell that it is gone.
struct Lifeline {
    std::uint64_t id;
    const std::type_info* type = nullptr;  // Known once the object is destroyed; names it in errors.
    bool alive = true;
};

// Anything that a Ref can point at.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { lifeline->alive = false; }

    // Never 0 and never reused.
    std::uint64_t Id() const { return lifeline->id; }
    // For leak checks: expires once the object and every Ref to it are gone.
    std::weak_ptr<const Lifeline> Watch() const { return lifeline; }

protected:
    // Turns every Ref false ahead of the destructors, which must not find a half-destroyed object.
    void Expire() { *lifeline = {lifeline->id, &typeid(*this), false}; }

private:
    template <class>
    friend class Ref;
    std::shared_ptr<Lifeline> lifeline;
};

[[noreturn]] void ThrowMissingObject(const Lifeline* lifeline);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* target) : object(target) {
        if (target) lifeline = static_cast<const Object*>(target)->lifeline;
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : object(other.Get()), lifeline(other.lifeline) {}

    explicit operator bool() const { return lifeline && lifeline->alive; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!*this) ThrowMissingObject(lifeline.get());
        return *object;
    }

    // The object, or null when it is gone. Not to be kept.
    T* Get() const { return *this ? object : nullptr; }
    // The same object as a U, or an empty Ref when it is none.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    // Identity stays after the object's end, so a Ref can key a map. An empty Ref has id 0.
    std::uint64_t Id() const { return lifeline ? lifeline->id : 0; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Id() == b.Id(); }
    friend auto operator<=>(const Ref& a, const Ref& b) { return a.Id() <=> b.Id(); }
    bool operator==(std::nullptr_t) const = delete;  // Ambiguous for a destroyed object: test the Ref itself.

private:
    template <class>
    friend class Ref;
    T* object = nullptr;
    std::shared_ptr<const Lifeline> lifeline;
};

template <std::derived_from<Object> T>
Ref(T*) -> Ref<T>;
template <std::derived_from<Object> T>
Ref(T&) -> Ref<T>;

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const { return ref.Id(); }
};
