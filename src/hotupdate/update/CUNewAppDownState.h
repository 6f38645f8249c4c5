// Step 4: when the resource server names a new package, offer it. A forced one leaves no way on but the download or
// quitting; an optional one may be put off.
#pragma once

#include <functional>

#include "engine/base/Enum.h"
#include "hotupdate/update/CUBaseState.h"

namespace Corvane::HotUpdate {

class CUManager;

class CUNewAppDownState : public CUBaseState {
public:
    enum class State { None = 0, CheckNewVersion = 1, ShowVersion = 2, Finish = 3 };
    friend NAME_ENUM(State, None, CheckNewVersion, ShowVersion, Finish);

    enum class OutState { Enter = 0, CheckVersion = 1, ShowVersion = 2, Finish = 3 };
    friend NAME_ENUM(OutState, Enter, CheckVersion, ShowVersion, Finish);

    explicit CUNewAppDownState(CUManager& manager) : cuMar(manager) {}

    State state = State::None;
    CUManager& cuMar;
    // Gets the continue action with ShowVersion, else none.
    static inline std::function<void(OutState, std::function<void()>)> outState;

    void Enter() override;
    bool Execute() override;
    void VerifyVersion();
    void OptionDownCancle() { state = State::Finish; }

private:
    void Report(OutState report, std::function<void()> action = {});
};

}  // namespace Corvane::HotUpdate
