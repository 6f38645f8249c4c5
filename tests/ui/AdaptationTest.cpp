/*
 * Changes the screen size, the platform and the phone model, then checks how cameras, panels and
 * backgrounds adapt. These facts are written to static fields, and a reset, an Init or some frames
 * must follow before the result can be read. The camera tests compare lit columns of a captured
 * picture and viewport rectangles; the others read anchors and scales straight from the rectangle
 * nodes.
 */
#include "ScreenFixture.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "platform/Device.h"
#include "platform/native/NativeCalls.h"
#include "platform/native/NativeClasses.h"
#include "ui/adaptation/CameraViewports.h"
#include "ui/adaptation/UIBgAdaptive.h"
#include "ui/adaptation/UIScreenAdaptive.h"
#include "ui/screens/UIStartLoading.h"

using namespace Engine;
using namespace Testing;

namespace {

using Adaptation = ScreenFixture;

template <class T>
RectNode& PanelWith(Ref<SceneObject> parent = {}) {
    return SceneObject::Create("Panel", parent, NodeKind::Rectangle)->AddComponent<T>()->Rectangle();
}

TEST_F(Adaptation, OnlyWideScreensArePillarboxed) {
    // A picture wider than 9:16 is narrowed to that shape and centred: 2048 rows allow 2048 * 9 /
    // 16 = 1152 columns, which leaves (1536 - 1152) / 2 = 192 dark ones on each side, so 192 to
    // 1343 are lit.
    const struct {
        int width, height, firstColumn, lastColumn;
    } screens[] = {{1080, 1920, 0, 1079}, {1080, 2340, 0, 1079}, {1536, 2048, 192, 1343}};
    Screens().Root();
    for (const auto& screen : screens) {
        Screen::width = screen.width;
        Screen::height = screen.height;
        UICameraViewport::Instance()->ResetViewport();
        Screens().OpenUI<UIStartLoading>();
        ChangeScene();

        const Bitmap picture = CaptureScreen();
        for (const int y : {0, screen.height - 1}) {
            std::vector<int> lit;
            for (int x = 0; x < screen.width; ++x) {
                // The bars have a green value of about 26, so a threshold of 40 tells them from
                // the loading screen.
                if (picture.At(x, y).g > 40) lit.push_back(x);
            }
            ASSERT_FALSE(lit.empty());
            EXPECT_EQ(std::pair(lit.front(), lit.back()), std::pair(screen.firstColumn, screen.lastColumn));
        }
        if (screen.firstColumn > 0) {
            EXPECT_NEAR(picture.At(0, 0).g, 26, 1);
        }
    }
}

TEST_F(Adaptation, BothCamerasFollowAWindowThatChangesItsShape) {
    const auto world = SceneObject::Create("World");
    world->AddComponent<Camera>();
    world->AddComponent<MainCameraViewport>();
    Screens().Root();
    const Camera* cameras[] = {&*world->GetComponent<Camera>(),
                               &*UICameraViewport::Instance()->Owner().GetComponent<Camera>()};
    // The last two are taller than the tallest phones, whose shape is kept; the last one than the backdrops reach.
    const struct {
        int width, height;
        // Viewports are fractions of the window. In the third size 1024 * 9 / 16 = 576 of 2048
        // columns remain, a width of 0.28125 with 0.359375 on either side. The full viewports in
        // between show that an earlier cut is undone.
        Rect viewport;
    } screens[] = {{1536, 2048, {0.125f, 0, 0.75f, 1}},
                   {1080, 1920, {0, 0, 1, 1}},
                   {2048, 1024, {0.359375f, 0, 0.28125f, 1}},
                   {1080, 2520, {0, 0, 1, 1}},
                   {400, 1150, {0, 0.0849275f, 1, 0.8301449f}}};
    for (const auto& [width, height, viewport] : screens) {
        Screen::width = width;
        Screen::height = height;
        RunFrames();
        for (const Camera* camera : cameras) {
            const Rect& shown = camera->viewport;
            EXPECT_LT(glm::distance(glm::vec4(shown.x, shown.y, shown.width, shown.height),
                                    glm::vec4(viewport.x, viewport.y, viewport.width, viewport.height)),
                      1e-5)
                << width << " x " << height;
        }
    }
}

TEST_F(Adaptation, EveryPanelFollowsEveryLateAnswerAboutTheNotch) {
    Application::platform = RuntimePlatform::Android;
    int asked = 0;
    // The stub answers with its growing count, which is non-zero from the first call on and also
    // proves that the question was asked.
    Platform::NativeCalls::Define(Platform::NativeClasses::NotchTool, "hasNotch", [&](auto&) { return ++asked; });
    const RectNode* panels[] = {&PanelWith<UIScreenAdaptive>(), &PanelWith<UIScreenAdaptive>()};
    const auto expectTops = [&](float top) {
        RunFrames();
        for (const auto* panel : panels) EXPECT_FLOAT_EQ(panel->anchorMax.y, top);
    };
    UIScreenAdaptive::onHasNotchCallback(true);
    expectTops(0.95f);
    EXPECT_GT(asked, 0);
    // The answer moves the top by 0.02, from 0.95 to 0.97, on panels that already exist.
    UIScreenAdaptive::onGetNotchScaleCallback(0.02f);
    expectTops(0.97f);
    UIScreenAdaptive::SetHasNotch(false);
    expectTops(1);
}

TEST_F(Adaptation, ListedPhonesHaveANotchThatAChildMayIgnore) {
    Application::platform = RuntimePlatform::IOS;
    for (const auto& [model, hasNotch] : {std::pair("iPhone9,1", false), {"iPhone12,3", true}}) {
        Platform::Device::Facts().model = model;
        UIScreenAdaptive::Init();
        EXPECT_EQ(UIScreenAdaptive::isNotch, hasNotch);
    }
    // The model with a notch comes last in the loop, so isNotch is still true here. The child
    // reaches 0.05 / 0.9 = 0.0556 past both sides, which cancels a 5% inset on each side of a
    // parent.
    const RectNode& child = PanelWith<UIScreenAdaptiveExcept>();
    RunFrames();
    EXPECT_NEAR(child.anchorMin.x, -0.0556, 1e-4);
    EXPECT_NEAR(child.anchorMax.x, 1.0556, 1e-4);
}

TEST_F(Adaptation, BackgroundsCoverOrFitTheCanvas) {
    const auto canvas = Screens().Root()->GetCanvas();
    RectNode* backgrounds[] = {&PanelWith<UIBgAdaptive>(canvas), &PanelWith<UIBgHeightAdaptive>(canvas),
                               &PanelWith<UIBgWidthAdaptive>(canvas)};
    for (auto* background : backgrounds) background->sizeDelta = {100, 200};
    RunFrames();
    // A 100 x 200 background on a 750 x 1334 canvas needs 7.5 to fill the width and 6.67 to fill
    // the height; covering takes the larger.
    EXPECT_NEAR(backgrounds[0]->localScale.x, 7.5, 0.01);
    EXPECT_NEAR(backgrounds[1]->localScale.x, 6.67, 0.01);
    EXPECT_NEAR(backgrounds[2]->localScale.x, 7.5, 0.01);
}

}  // namespace
