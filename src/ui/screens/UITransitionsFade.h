// The black sheet that hides a change of scene. Either way takes a third of a second of game time.
#pragma once

#include "ui/SingletonUI.h"

namespace Engine {
class Image;
}

class UITransitionsFade : public SingletonUI<UITransitionsFade> {
public:
    enum class FadeType { None, In, Out };

    UITransitionsFade();

    // To black, and from black.
    void ActionIn() { Begin(FadeType::In); }
    void ActionOut() { Begin(FadeType::Out); }
    bool IsOver() const { return over; }

private:
    static constexpr float speed = 3;
    static constexpr Engine::Color start_color{0};
    static constexpr Engine::Color end_color = Engine::Black;

    void DoStart() override;
    void DoUpdate(int deltaMs) override;
    void Begin(FadeType kind);

    Engine::Ref<Engine::Image> image;
    FadeType fade_type = FadeType::None;
    float time = 0;
    bool over = true;
};
