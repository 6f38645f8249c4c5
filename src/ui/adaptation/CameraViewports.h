// The game is laid out for 9:16. On a wider screen these narrow the cameras to a column of that shape.
#pragma once

#include "framework/core/SingletonBehaviour.h"

namespace Engine {
class Camera;
}
class UIScreenAdaptive;

// On the interface's camera. It also makes the camera that paints the margins grey.
class UICameraViewport : public SceneSingletonBehaviour<UICameraViewport> {
public:
    void ResetViewport();
    // Back to the whole screen; the routine waits a frame first.
    void RestoreViewport();
    Engine::Routine RestoreViewportRoutine();

    void OnCreate() override;

private:
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::Camera> m_CameraClear;
};

// On the world's camera.
class MainCameraViewport : public SingletonBehaviour<MainCameraViewport> {
public:
    void ResetViewport();
    void RestoreViewport();

    void OnCreate() override;

private:
    Engine::Ref<Engine::Camera> m_Camera;
};

// On a phone with a notch, keeps two cameras to a fixed band between the top and the bottom.
class CameraAdaptive : public Engine::Behaviour {
public:
    Engine::Ref<UIScreenAdaptive> uiScreenAdaptive;
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<Engine::Camera> processCamera;

    void Describe(Engine::Fields& fields) override;
    void OnFirstFrame() override;
};
