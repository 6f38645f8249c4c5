// The component on the interface's root object, which holds the front canvas and its camera for the whole run.
#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Camera;
class Canvas;
class EventSystem;
class Light;
}  // namespace Engine

class UIRoot : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SceneObject> ui_canvas_main_front;  // Every screen is built under it.
    Engine::Ref<Engine::Camera> camera_canvas_main_front;
    Engine::Ref<Engine::Canvas> canvas_main_front;
    Engine::Ref<Engine::SceneObject> go_directional_light;
    Engine::Ref<Engine::Light> ui_directional_light;
    Engine::Ref<Engine::EventSystem> eventSystem;

    Engine::Ref<Engine::SceneObject> GetCanvas() const { return ui_canvas_main_front; }
    Engine::Ref<Engine::Canvas> GetCanvasComponent() const { return canvas_main_front; }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override { Owner().survivesSceneLoads = true; }
};
