// The scene "Logo": the pictures of the resource folder "C_Logo", one after the other.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/ui/Image.h"

namespace Corvane::Logo {

class LogoManager {
public:
    static inline Engine::Action LogoPlayOver;
    static inline bool IsOver = false;

    static void StartLogo();
    static void NotifyLogoPlayOver();
};

class Logo : public Engine::Behaviour {
public:
    static constexpr float const_time = 1;  // Seconds for each picture.

    Engine::Ref<Engine::Image> image;

    void Describe(Engine::Fields& fields) override { fields("image", image); }
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ShowNext();

    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    std::size_t shown = 0;
    float remaining = 0;
    bool isOver = false;
};

}  // namespace Corvane::Logo
