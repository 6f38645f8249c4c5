// Process-wide state without static destruction order to worry about.
#pragma once

namespace Engine {

// The one T of the process: made at its first use, on any thread, and never destroyed.
template <class T>
T& Forever() {
    static union Storage {
        Storage() : value() {}
        ~Storage() {}
        T value;
    } storage;
    return storage.value;
}

}  // namespace Engine
