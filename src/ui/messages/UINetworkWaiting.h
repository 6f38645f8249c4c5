// Covers the screen while a request is under way. It blocks touches at once but stays unseen for the first half second,
// so that quick replies cause no flicker. Close it by its id.
#pragma once

#include <optional>

#include "ui/SingletonUI.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

class UINetworkWaitingBinds : public UIWidgetBinds {
public:
    Engine::Ref<Engine::Text> TextTips;
    Engine::Ref<Engine::Image> img_circle;
    Engine::Ref<Engine::Image> mask;
    Engine::Ref<Engine::Button> btn_cancel;  // Closes the overlay; the request goes on.

    void Describe(Engine::Fields& fields) override;
};

class UINetworkWaiting : public SingletonUI<UINetworkWaiting, UINetworkWaitingBinds> {
public:
    static constexpr float SHOW_TIPS_AFTER_START = 0.5f;
    static constexpr float SHOW_TIME_OUT_AFTER_START = 10;

    UINetworkWaiting();

    // Starts the wait for one request afresh. `moreTime` puts off the cancel button.
    void Refresh(std::string tip = {}, float moreTime = 0);

private:
    static constexpr float rotateSpeed = 0.09f;  // Degrees a millisecond.

    void DoStart() override;
    void OnEventListen() override;
    void DoUpdate(int deltaMs) override;
    void DoClose() override;

    // In real time, while pending.
    std::optional<double> show_tips_time;
    std::optional<double> show_time_out_time;
    float z_axis_rotate = 0;
};
