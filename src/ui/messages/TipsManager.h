// Queues overlay tips: brief texts that may overlap, sit at an offset or follow an object of the world. At most one
// starts in a frame.
#pragma once

#include <deque>
#include <string>

#include "framework/core/SingletonBehaviour.h"

class UIOverlayTips;

class TipsManager : public SingletonBehaviour<TipsManager> {
public:
    struct OverlayTipsData {
        std::string text{};
        std::string title{};
        Engine::Vec2 textOffset{0};
        Engine::Ref<Engine::Transform> followTarget{};
        float tipInterval = 0;  // Game seconds that it waits after the tip before it.
    };

    void AddTipsOverlay(std::string text, Engine::Vec2 offset = Engine::Vec2(0),
                        Engine::Ref<Engine::Transform> followTarget = {}, std::string title = {});
    void AddTipsOverlay(OverlayTipsData tipData);
    // For the screen, when its last tip has gone.
    void OnTipsOver();

    void OnFrame() override;

private:
    Engine::Ref<UIOverlayTips> ui_tips;
    float tipTimer = 0;
    std::deque<OverlayTipsData> list_tips;
    bool firstTipFlag = false;  // The next tip found the queue empty, and so does not wait.
};
