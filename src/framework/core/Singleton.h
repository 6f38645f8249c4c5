// The base of the managers that are plain objects: class Barn : public Corvane::Singleton<Barn>.
#pragma once

#include "engine/base/Forever.h"

namespace Corvane {

template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Made once, at the first use on any thread, and never destroyed. T's constructor must be public and must not
    // come back here.
    static T& Instance() { return Engine::Forever<T>(); }

protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace Corvane
