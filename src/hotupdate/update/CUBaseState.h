// One step of the start-up update machine. The manager enters it, ticks it once a frame until it is done, and leaves
// it. Steps are owned through shared_ptrs, so that workers, replies and dialogs that still call back after a retry
// has replaced the step find it gone (or find it, and touch nothing that is not theirs).
#pragma once

#include <memory>

namespace Corvane::HotUpdate {

class CUBaseState : public std::enable_shared_from_this<CUBaseState> {
public:
    CUBaseState() = default;
    CUBaseState(const CUBaseState&) = delete;
    CUBaseState& operator=(const CUBaseState&) = delete;
    virtual ~CUBaseState() = default;

    virtual void Enter() {}
    // True when the step is done.
    virtual bool Execute() { return true; }
    virtual void Exit() {}
    // True when the step ends the whole update and the game is to be entered at once.
    virtual bool IsForceOverAndEnterGame() { return false; }

protected:
    // For callbacks that may come after the step has been replaced.
    template <class T>
    static std::weak_ptr<T> WeakOf(T* self) {
        return std::static_pointer_cast<T>(self->shared_from_this());
    }
};

}  // namespace Corvane::HotUpdate
