// Pools that spare hot paths the allocation of temporary objects. A pool owns its elements and lends them out: one
// must not be used after its Release. Main thread only.
//
//     auto& targets = ListPool<int>::Get();
//     ...
//     ListPool<int>::Release(targets);
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Forever.h"
#include "framework/logging/Logger.h"

namespace Corvane::ObjectPool {

template <class T>
class ObjectPool {
public:
    using Hook = std::function<void(T&)>;

    explicit ObjectPool(Hook onGet = {}, Hook onRelease = {})
        : onGet(std::move(onGet)), onRelease(std::move(onRelease)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T& Get() {
        if (idle.empty()) idle.push_back(&all.emplace_back());
        T& element = *idle.back();
        idle.pop_back();
        if (onGet) onGet(element);
        return element;
    }

    // Takes back an element of this pool. A second release is dropped, or two users would get the same element.
    void Release(T& element) {
        if (std::ranges::find(idle, &element) != idle.end()) {
            Logger::LogError("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (onRelease) onRelease(element);
        idle.push_back(&element);
    }

    int countAll() const { return static_cast<int>(all.size()); }
    int countInactive() const { return static_cast<int>(idle.size()); }
    int countActive() const { return countAll() - countInactive(); }

private:
    Hook onGet;
    Hook onRelease;
    std::deque<T> all;  // A deque never moves its elements.
    std::vector<T*> idle;
};

// The one pool of a container type. Get always gives an empty container.
template <class Container>
class ContainerPool {
public:
    static Container& Get() { return Engine::Forever<Pool>().Get(); }
    static void Release(Container& container) { Engine::Forever<Pool>().Release(container); }

private:
    struct Pool : ObjectPool<Container> {
        Pool() : ObjectPool<Container>({}, [](Container& container) { container.clear(); }) {}
    };
};

template <class T>
using ListPool = ContainerPool<std::vector<T>>;
template <class T>
using HashSetPool = ContainerPool<std::unordered_set<T>>;
template <class K, class V>
using DictionaryPool = ContainerPool<std::unordered_map<K, V>>;

}  // namespace Corvane::ObjectPool
