// The game's one state, in the scene "Main". It runs the loading bar to its end, closes the loading screen and opens
// the hub.
#pragma once

#include "engine/base/Ref.h"
#include "framework/states/IState.h"

class UIStartLoading;

class MainState : public Corvane::IState {
public:
    std::string GetSceneName() const override { return "Main"; }
    void DoLevelBefore(Corvane::StateDefine preType, const Corvane::Arg& objParam) override;
    void DoUpdateLoad() override;
    void DoLevelWasLoaded(int level) override;
    void DoLevelAfter() override;
    bool DoStart(Corvane::StateDefine preType) override;
    void DoUpdate(int deltaTime) override;
    bool DoExit(Corvane::StateDefine) override { return true; }

    void DoFixedUpdate() override {}
    void DoLateUpdate() override {}
    void DoGUI() override {}

private:
    bool IsBarShowing() const;

    bool isSceneLoaded = false;
    Engine::Ref<UIStartLoading> startLoading;
    float progress = 0;
};
