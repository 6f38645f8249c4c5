// A screen of 200 x 200 points with a canvas on it. One unit of the canvas is one point, and its origin is the
// screen's.
#pragma once

#include <gmock/gmock.h>

#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "support/Harness.h"

class Stage : public testing::Test {
protected:
    using Object = Engine::Ref<Engine::SceneObject>;

    Stage() {
        Engine::Screen::width = Engine::Screen::height = 200;
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRayCaster>();
        canvas->AddComponent<Engine::EventSystem>();
    }

    // `area` counts from the parent's lower left.
    static Object Box(const Object& parent, Engine::Rect area, std::string name = "Box") {
        const auto box = Engine::SceneObject::Create(std::move(name), parent, Engine::NodeKind::Rectangle);
        box->Rectangle().anchorMin = box->Rectangle().anchorMax = {0, 0};
        box->Rectangle().SetOffsets(area.Min(), area.Max());
        return box;
    }

    static Object Panel(const Object& parent, Engine::Rect area, Engine::Color color = Engine::White) {
        const auto panel = Box(parent, area, "Panel");
        panel->AddComponent<Engine::Image>()->color = color;
        return panel;
    }

    // Where a rectangle is on the screen.
    static Engine::Rect AreaOf(const Object& object) {
        const Engine::Rect own = object->Rectangle().LocalRect();
        const Engine::Vec2 corner = glm::round(LocalToScreen(object->Node(), own.Min(), CanvasCameraOf(*object)));
        const Engine::Vec2 end = glm::round(LocalToScreen(object->Node(), own.Max(), CanvasCameraOf(*object)));
        return {corner.x, corner.y, end.x - corner.x, end.y - corner.y};
    }

    // A finger that goes down on the first point and moves through the others, a frame for each. It stays down.
    static void Hold(std::initializer_list<Engine::Vec2> path) {
        for (const Engine::Vec2& point : path) {
            Touch(&point == path.begin() ? Engine::TouchPhase::Began : Engine::TouchPhase::Moved, point);
        }
    }
    static void Swipe(std::initializer_list<Engine::Vec2> path) {
        Hold(path);
        Touch(Engine::TouchPhase::Ended, *std::rbegin(path));
    }
    static void Tap(Engine::Vec2 point) { Swipe({point}); }
    static void Touch(Engine::TouchPhase phase, Engine::Vec2 point) {
        Engine::Input::QueueTouch(1, phase, point);
        Testing::RunFrames();
    }

    Object canvas = Engine::SceneObject::Create("Canvas", {}, Engine::NodeKind::Rectangle);
};

namespace Engine {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height;
}

}  // namespace Engine
