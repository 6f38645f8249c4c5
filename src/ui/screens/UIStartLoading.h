// The splash and the progress bar behind which the game starts.
#pragma once

#include "ui/SingletonUI.h"

namespace Engine {
class Image;
class Slider;
}  // namespace Engine

class UIStartLoading : public SingletonUI<UIStartLoading> {
public:
    bool IsLogoFinish = false;  // Set by the end of the splash, or by whoever plays none.

    UIStartLoading();

    // The bar runs from 0 to 1 and clamps.
    void SetTargetProGress(float target);
    float GetProgressValue() const;
    void SetTipsText(std::string info);
    void StartLogoAni();
    // The bar, its percentage and the background.
    void SetVisible(bool visible);
    void CloseUI() { Close(); }

private:
    void DoStart() override;
    void DoOpen(const Corvane::Args&) override;
    void DoClose() override { splashRoutine.Stop(); }
    static Engine::Routine PlaySplash(Engine::Ref<UIStartLoading> screen);

    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> _progressText;
    Engine::Ref<Engine::Image> loadingImg;
    Engine::Ref<Engine::Text> _tipsText;
    Engine::Ref<Engine::Transform> Splash;
    Engine::Ref<Engine::Image> splashLogo;
    Engine::Ref<Engine::Image> splashBG;
    Engine::RoutineHandle splashRoutine;
};
