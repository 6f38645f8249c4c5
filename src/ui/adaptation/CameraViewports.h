// The game is laid out for 9:16. On a wider screen these narrow the cameras to a column of that shape, and on one
// taller than any phone, which the scenes' backdrops no longer reach over, to a band of the tallest shape that they
// cover.
#pragma once

#include "framework/core/SingletonBehaviour.h"

namespace Engine {
class Camera;
}
class UIScreenAdaptive;

// A phone's screen keeps its shape, but a desktop window may be given another at any time. Both cameras then fit
// themselves to it again, from the whole screen.
struct FittedScreen {
    glm::ivec2 size{0};

    void Remember();
    bool HasChanged() const;
};

// On the interface's camera. It also makes the camera that paints the margins grey.
class UICameraViewport : public SceneSingletonBehaviour<UICameraViewport> {
public:
    void ResetViewport();
    // Back to the whole screen; the routine waits a frame first.
    void RestoreViewport();
    Engine::Routine RestoreViewportRoutine();

    void OnCreate() override;
    void OnFrame() override;

private:
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::Camera> m_CameraClear;
    FittedScreen fitted;
};

// On the world's camera.
class MainCameraViewport : public SingletonBehaviour<MainCameraViewport> {
public:
    void ResetViewport();
    void RestoreViewport();

    void OnCreate() override;
    void OnFrame() override;

private:
    Engine::Ref<Engine::Camera> m_Camera;
    FittedScreen fitted;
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
