#include "ui/adaptation/CameraViewports.h"

#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "ui/adaptation/UIScreenAdaptive.h"

using namespace Engine;

namespace {

constexpr Rect WholeScreen{0, 0, 1, 1};

void SetViewport(const Ref<Camera>& camera, Rect viewport) {
    if (camera) camera->viewport = viewport;
}

Ref<Camera> TakeCamera(SceneObject& object) {
    const auto camera = object.GetComponent<Camera>();
    if (camera) camera->occlusionCulling = false;
    return camera;
}

// Narrows the camera to a column or a band with margins on either side; false when there is no camera or the screen
// has a shape that the game fills.
bool BarMargins(const Ref<Camera>& camera) {
    constexpr float LayoutShape = 9.0f / 16;
    // The backdrops of the scenes are 1800 high for the layout's 750 wide; a little is kept for rounding.
    constexpr float TallestShape = 750.0f / 1790;
    const float shape = float(Screen::width) / float(Screen::height);
    if (!camera || (shape <= LayoutShape && shape >= TallestShape)) return false;
    if (shape > LayoutShape) {
        const float column = LayoutShape / shape;
        camera->viewport = {(1 - column) / 2, 0, column, 1};
    } else {
        const float band = shape / TallestShape;
        camera->viewport = {0, (1 - band) / 2, 1, band};
    }
    return true;
}

Ref<Camera> MakeBackdropCamera() {
    const auto object = SceneObject::Create("cameraClear");
    object->survivesSceneLoads = true;  // The narrowed camera does, so the margins are there in every scene.
    const auto camera = object->AddComponent<Camera>();
    camera->clearColor = {0.1f, 0.1f, 0.1f, 1};
    camera->cullingMask = 0;
    camera->depth = -200;
    camera->antiAliasing = camera->highDynamicRange = camera->occlusionCulling = false;
    return camera;
}

}  // namespace

void FittedScreen::Remember() { size = {Screen::width, Screen::height}; }

bool FittedScreen::HasChanged() const { return size != glm::ivec2(Screen::width, Screen::height); }

void UICameraViewport::OnCreate() {
    m_Camera = TakeCamera(Owner());
    ResetViewport();
}

void UICameraViewport::OnFrame() {
    if (!fitted.HasChanged()) return;
    RestoreViewport();
    ResetViewport();
}

void UICameraViewport::ResetViewport() {
    fitted.Remember();
    m_Camera = Owner().GetComponent<Camera>();
    if (BarMargins(m_Camera) && !m_CameraClear) m_CameraClear = MakeBackdropCamera();
}

void UICameraViewport::RestoreViewport() { SetViewport(m_Camera, WholeScreen); }

Routine UICameraViewport::RestoreViewportRoutine() {
    const Ref self = this;
    co_await NextFrame{};
    if (self) RestoreViewport();
}

void MainCameraViewport::OnCreate() {
    m_Camera = TakeCamera(Owner());
    ResetViewport();
}

void MainCameraViewport::OnFrame() {
    if (!fitted.HasChanged()) return;
    RestoreViewport();
    ResetViewport();
}

void MainCameraViewport::ResetViewport() {
    fitted.Remember();
    BarMargins(m_Camera);
}

void MainCameraViewport::RestoreViewport() { SetViewport(m_Camera, WholeScreen); }

void CameraAdaptive::Describe(Fields& fields) {
    fields("uiScreenAdaptive", uiScreenAdaptive)("mainCamera", mainCamera)("processCamera", processCamera);
}

void CameraAdaptive::OnFirstFrame() {
    if (!UIScreenAdaptive::isNotch) return;
    for (const auto& camera : {mainCamera, processCamera}) SetViewport(camera, {0, 0.05f, 1, 0.9f});
}
