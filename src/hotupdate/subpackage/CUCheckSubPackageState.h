// The last two steps of the start-up update. The first waits for the sub-package when its download is forced; the
// second starts the silent download that goes on while the game is played.
#pragma once

#include "hotupdate/update/CUBaseState.h"

namespace Corvane::HotUpdate {

class CUAllSubPackageManager;

class CUCheckSubPackageState : public CUBaseState {
public:
    explicit CUCheckSubPackageState(CUAllSubPackageManager& manager) : manager(manager) {}

    CUAllSubPackageManager& manager;

    void Enter() override;
    bool Execute() override;
    void Exit() override;
};

class CUCheckSubPackageSilentState : public CUBaseState {
public:
    explicit CUCheckSubPackageSilentState(CUAllSubPackageManager& manager) : manager(manager) {}

    CUAllSubPackageManager& manager;

    bool Execute() override;
};

}  // namespace Corvane::HotUpdate
