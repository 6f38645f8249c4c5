// Step 3: ask the resource servers, in order, for the latest resource version, the remote pack's path and whether a
// new package is out. Each server is tried three times, half a second apart.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "engine/base/Enum.h"
#include "engine/scene/Routine.h"
#include "hotupdate/update/CUBaseState.h"

namespace Corvane::HotUpdate {

class CUManager;

class CURequestListState : public CUBaseState {
public:
    enum class State { None = 0, RequestList = 1, Finish = 2 };
    friend NAME_ENUM(State, None, RequestList, Finish);

    enum class OutState {
        Enter = 0,
        RequestResServer = 1,
        Finish = 2,
        RequestReturnFail = 3,  // Never reported.
        RequestFail = 4
    };
    friend NAME_ENUM(OutState, Enter, RequestResServer, Finish, RequestReturnFail, RequestFail);

    static constexpr int ERROR_COUNT = 2;
    static constexpr int wwwTimeOut = 10;  // Seconds.

    explicit CURequestListState(CUManager& manager) : cuMar(manager) {}

    CUManager& cuMar;
    State state = State::None;
    int errorCount = 0;
    static inline std::function<void(OutState)> outState;
    int resUrlIdx = 0;

    void Enter() override;
    bool Execute() override;
    void Exit() override;

    // The request of one attempt on the current server.
    std::string ListUrl() const;

private:
    void Report(OutState report);
    static Engine::Routine RequestAttempts(std::weak_ptr<CURequestListState> weak);
    // False when the reply lacks a member or holds a wrong type.
    bool TakeReply(const std::string& text);

    Engine::RoutineHandle routine;
};

}  // namespace Corvane::HotUpdate
