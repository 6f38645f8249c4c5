/*
 * Turns what is known of the notch into panel anchors. Init settles the matter at once on iOS and
 * otherwise sends a question to the Android side, whose answers change statics that all panels
 * share. Each UIScreenAdaptive compares those statics every frame with what it last applied, and
 * anchors itself again when they differ.
 */
#include "ui/adaptation/UIScreenAdaptive.h"

#include "engine/Application.h"
#include "engine/Screen.h"
#include "framework/logging/Logger.h"
#include "platform/Device.h"
#include "platform/native/NativeCalls.h"
#include "platform/native/NativeClasses.h"
#include "ui/UIUtility.h"

using namespace Engine;

namespace {

void AskNotchTool(const char* method) {
    if (Application::platform != RuntimePlatform::Android) return;
    Platform::NativeCalls::Call(Platform::NativeClasses::NotchTool, method);
}

void Anchor(const Ref<RectNode>& panel, const UIRetract& edges) {
    if (!panel) return;
    // Only three edges are used: the bottom anchor stays at 0 whatever edges.bottom holds.
    panel->anchorMin = {edges.left, 0};
    panel->anchorMax = {edges.right, edges.top};
}

}  // namespace

void UIScreenAdaptive::Init() {
    if (Application::platform != RuntimePlatform::IOS) return HasNotch();
    isNotch = IsIPhoneX();
    if (isNotch) notchRate = 0.05f;
}

bool UIScreenAdaptive::IsIPhoneX() {
    constexpr std::string_view Models[] = {"iPhone10,3", "iPhone10,6", "iPhone11,8", "iPhone11,2",
                                           "iPhone11,6", "iPhone12,1", "iPhone12,3", "iPhone12,5"};
    // The whole model string must match, so a new model needs its own entry in the list.
    return std::ranges::count(Models, Platform::Device::Facts().model) > 0;
}

void UIScreenAdaptive::HasNotch() { AskNotchTool("hasNotch"); }

void UIScreenAdaptive::GetNotchRate() { AskNotchTool("getScale"); }

void UIScreenAdaptive::onGetNotchScaleCallback(float scale) {
    Logger::LogFormat("onGetNotchScaleCallback :{0}", scale);
    SetNotchScale(scale);
}

void UIScreenAdaptive::SetHasNotch(bool hasNotch) {
    isNotch = hasNotch;
    // The depth is asked for separately and comes later; until then notchRate keeps its previous
    // value, 0.05 at the start.
    GetNotchRate();
}

void UIScreenAdaptive::SetNotchScale(float scale) {
    // The reported scale has a floor: 0.01 becomes 0.03, while 0.06 stays as it is.
    notchRate = std::max(0.03f, scale);
    // A counter, not a flag, since several panels watch it: each compares it with its own copy, so
    // none can use up the change before the others see it.
    ++rateChanges;
}

UIRetract UIScreenAdaptive::GetUIRetract() {
    return isNotch ? UIRetract{.bottom = notchRate, .top = 1 - notchRate} : UIRetract{};
}

UIRetract UIScreenAdaptive::GetUIAgainstRetract() {
    const float beyond = notchRate / (1 - 2 * notchRate);
    return {.left = -beyond, .right = 1 + beyond};
}

float UIScreenAdaptive::GetAdaptivePixel() {
    // Converts the screen's height to layout units, then takes the notch's share. At 1125x2436 the
    // height is 1624 units, and a rate of 0.05 gives 81.2.
    return isNotch ? float(Screen::height) * 750 / float(Screen::width) * notchRate : 0;
}

void UIScreenAdaptive::SafeAreaUpdate() { Anchor(panel, GetUIRetract()); }

void UIScreenAdaptive::OnFirstFrame() {
    Init();
    panel = Owner().GetComponent<RectNode>();
    if (isNotch) SafeAreaUpdate();
}

void UIScreenAdaptive::OnFrame() {
    // The count matters as well as the flag, because a new depth can arrive while isNotch stays
    // the same. A panel created after such an answer starts at 0 and so catches up in its first
    // frame.
    if (isNotch == curType && rateChanges == rateChangesApplied) return;
    SafeAreaUpdate();
    curType = isNotch;
    rateChangesApplied = rateChanges;
}

void UIScreenAdaptiveExcept::Except() {
    Anchor(panel, UIScreenAdaptive::isNotch ? UIScreenAdaptive::GetUIAgainstRetract() : UIRetract{});
}

void UIScreenAdaptiveExcept::OnFirstFrame() {
    panel = Owner().GetComponent<RectNode>();
    // Without a notch the template's own anchors are left alone.
    if (UIScreenAdaptive::isNotch) Except();
}

void IsLongScreen::Describe(Fields& fields) {
    fields("short1", short1)("short2", short2)("long1", long1)("long2", long2);
}

void IsLongScreen::OnCreate() {
    // Multiplying keeps the test in whole numbers: 1125x2436 is long, as 2436 >= 2250, but
    // 1080x1920 is short, as 1920 < 2160.
    const bool isLong = Screen::height >= 2 * Screen::width;
    for (const auto& object : {long1, long2}) UIUtility::SetObjActive(object, isLong);
    for (const auto& object : {short1, short2}) UIUtility::SetObjActive(object, !isLong);
}
