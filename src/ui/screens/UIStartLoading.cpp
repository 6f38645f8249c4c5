#include "ui/screens/UIStartLoading.h"

#include "engine/base/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/threading/RoutineRunner.h"
#include "ui/UIUtility.h"
#include "ui/motion/TweenPackageExtension.h"

using namespace Engine;

UIStartLoading::UIStartLoading() : SingletonUI(EUIType::UIStartLoading, "UI_StartLoading") {
    layer_order = UILayerOrder::Notice;
    dontDestroy = true;
}

void UIStartLoading::DoStart() {
    if (!mono()) return;
    slider = Widget<Slider>("Slider");
    _progressText = Widget<Text>("ProgressValue");
    loadingImg = Widget<Image>("LoadingImg");
    _tipsText = Widget<Text>("TipsText");
    Splash = Widget<Transform>("Splash");
    splashLogo = Widget<Image>("SplashLogo");
    splashBG = Widget<Image>("SplashBG");
    slider->maxValue = 1;
    slider->SetValue(0);
}

void UIStartLoading::DoOpen(const Corvane::Args&) { SetSortingLayer(SortingLayer::High); }

void UIStartLoading::SetTargetProGress(float target) {
    slider->SetValue(target);
    _progressText->SetText(Format("{0:P0}", GetProgressValue()));
}

float UIStartLoading::GetProgressValue() const { return slider->Value(); }

void UIStartLoading::SetTipsText(std::string info) { _tipsText->SetText(std::move(info)); }

void UIStartLoading::SetVisible(bool visible) {
    UIUtility::SetObjActive(slider, visible);
    if (_progressText) _progressText->Owner().SetActive(visible);
    if (loadingImg) loadingImg->Owner().SetActive(visible);
}

void UIStartLoading::StartLogoAni() {
    splashRoutine.Stop();
    splashRoutine = Corvane::RoutineRunner::Run(PlaySplash(this));
}

Routine UIStartLoading::PlaySplash(Ref<UIStartLoading> screen) {
    using TweenPackageExtension::DoAlpha;
    constexpr float FadeSeconds = 0.3f;
    constexpr float ShowSeconds = 2;

    screen->IsLogoFinish = false;
    screen->Splash->Owner().SetActive(true);
    screen->splashLogo->color = {1, 1, 1, 0};
    DoAlpha(*screen->splashLogo, 1, FadeSeconds);
    co_await Seconds{ShowSeconds};

    DoAlpha(*screen->splashLogo, 0, FadeSeconds);
    DoAlpha(*screen->splashBG, 0, FadeSeconds);
    co_await Seconds{FadeSeconds};
    screen->IsLogoFinish = true;
}
