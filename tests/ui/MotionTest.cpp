/*
 * Checks interface motion by running frames and reading back where the node stands, how big it is
 * and when the finish callback comes. The fixture owns one rectangle node and a counter that
 * `finish` raises. Tests start a tween through `TweenManager` or `UIUtility`, then either run a
 * fixed time and sample a value or let `SecondsToFinish` measure the whole run. That helper also
 * resets the counter, so one test can time several animations in a row.
 */
#include <gtest/gtest.h>

#include "engine/base/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"
#include "ui/UIUtility.h"
#include "ui/motion/TweenManager.h"
#include "ui/motion/TweenPackageExtension.h"

using namespace Corvane;
using namespace Engine;
using namespace Testing;

namespace {

class Motion : public testing::Test {
protected:
    Motion() { RunFrames(); }

    // Runs until the callback has come, and gives the seconds that took.
    double SecondsToFinish(const std::function<void()>& eachFrame = [] {}) {
        // The 600 frames are a ceiling, so a callback that does not come fails the check below
        // instead of hanging. The five extra frames give a second, unwanted callback time to show
        // up as a count of 2. `eachFrame` runs after a frame, so it sees that frame's result, the
        // last one included.
        int frames = 0;
        for (; finished == 0 && frames < 600; ++frames) RunFrames(), eachFrame();
        RunFrames(5);
        EXPECT_EQ(std::exchange(finished, 0), 1);
        return frames * FrameSeconds;
    }
    // The same three numbers go to each kind, so the differing durations in the table of kinds
    // come from the kind itself.
    void Animate(EUIOpenType type, bool open) { UIUtility::OpenUI(*node, type, open, finish, 0.3f, 0.2f, 1); }

    static constexpr auto Place = EN_TransformTweenerType::LocalPosition;
    static constexpr double Slack = 0.06;  // A frame for each step.
    TweenManager& tweens = TweenManager::Instance();
    Ref<SceneObject> object = SceneObject::Create("Node", {}, NodeKind::Rectangle);
    Ref<RectNode> node = object->Rectangle();
    int finished = 0;
    Action finish = [this] { ++finished; };
};

TEST_F(Motion, ALimitedTweenTurnsAtEachEndAndThenStaysOver) {
    tweens.ChangeTransform(Place, EN_TweenerPlayMode::LimitNumberLoop, node, {9, 0, 0}, 1, finish, 2, 0.5f, 0.5f, false,
                           true, true, {100, 0, 0});
    // The samples fit a 0.5 s wait followed by one-second legs 0 to 100, back to 0, and to 100
    // again. At 3 s the third leg is halfway, so 1 s remains: half a leg and a closing wait of 0.5
    // s. The tolerance of 6 is 0.06 s of travel at 100 units a second.
    for (const float expected : {0, 50, 100, 50, 0, 50}) {
        RunFor(0.5);
        EXPECT_NEAR(node->LocalPosition().x, expected, 6);
    }
    EXPECT_NEAR(SecondsToFinish(), 1, Slack);
    EXPECT_EQ(node->LocalPosition().x, 9);
    EXPECT_FALSE(object->GetComponent<BaseTweener>());
}

TEST_F(Motion, ATweenThatIsCutShortNeverCallsBack) {
    tweens.ChangeTransform(Place, node, {1, 0, 0}, 0, 0, 0, finish);
    tweens.ChangeTransform(Place, node, {50, 0, 0}, 1, 0, 0, finish);
    RunFor(0.5);
    tweens.ChangeTransform(Place, node, {0, 70, 0}, 1, 0, 0, finish);
    EXPECT_EQ(node->LocalPosition().x, 0) << "the first one is undone";
    tweens.ChangeScale(node, Vec3(1), Vec3(2), 1)->SetOverCallBack(finish).Open();
    tweens.KillValueTweener(node);
    object->SetActive(false);
    RunFor(2);
    // The third move gets no frame before the object is hidden, yet the node must stand on its
    // target, without a callback.
    EXPECT_EQ(node->LocalPosition(), Vec3(0, 70, 0));
    EXPECT_EQ(finished, 0);
}

TEST_F(Motion, TheCallbackMayHideAndDestroyTheObject) {
    // The callback destroys the object that carries the running tween, so the tween must not need
    // its object once the callback returns.
    tweens.ChangeTransform(Place, node, {1, 0, 0}, 0.1f, 0, 0, [&] { object->SetActive(false), object->Destroy(); });
    RunFor(0.2);
    EXPECT_FALSE(object);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Motion, ValuesAccelerateAndTextIsTypedByCharacter) {
    float value = 0;
    tweens.CreateValueTweener(node, 10, 2, 4, 3, [&](float x) { value = x; })->SetIgnoreTimeScale(true).Open();
    const auto label = object->AddComponent<Text>();
    tweens.TextOneByOne("种<color=red>玉米</color>!", label, node, 1)->SetIgnoreTimeScale(true).Open();
    // With the scale at zero, both tweens can advance only because they ignore it.
    Time::scale = 0;
    RunFrames(90);
    // 90 frames are 1.5 s. Starting at 10 with speed 2 and acceleration 4, the value is 10 + 2 *
    // 1.5 + 4 * 1.5² / 2 = 17.5.
    EXPECT_NEAR(value, 17.5, 0.01);
    EXPECT_EQ(label->GetText(), "种<color=red>玉</color>");
    Testing::Clock().Advance(10);
    RunFrames();
    // The jump goes far past the end at 3 s, and the value must stop at 10 + 6 + 18 = 34 instead
    // of accelerating further.
    EXPECT_FLOAT_EQ(value, 34);
    EXPECT_EQ(label->GetText(), "种<color=red>玉</color><color=red>米</color>!");
}

TEST_F(Motion, EveryKindOpensAndClosesOnTime) {
    using enum EUIOpenType;
    const struct {
        EUIOpenType type;
        double openSeconds, closeSeconds;
        Vec3 closedPlace, closedScale;
        float closedAlpha;
    } kinds[] = {
        {PopLeft, 0.7, 0.3, {640, 0, 0}, Vec3(1), 1},
        {PopRight, 0.7, 0.3, {-640, 0, 0}, Vec3(1), 1},
        {PopUp, 0.7, 0.3, {0, -1280, 0}, Vec3(1), 1},
        {PopDown, 0.7, 0.3, {0, 1280, 0}, Vec3(1), 1},
        {TransformBig, 0.5, 0.3, {}, Vec3(0.5f), 0},
        {Expand, 0.3, 0.3, {}, {1, 0.1f, 1}, 0},
        {OpenWindow, 0.14, 0.18, {}, {0, 0, 1}, 1},
        {FadeIn, 0.3, 0, {}, Vec3(1), 1},
        {FadeOut, 0, 0, {}, Vec3(1), 1},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(EnumName(kind.type));
        // A new node for each kind keeps the closed place, scale and alpha of one round out of the
        // next.
        node = SceneObject::Create("Node", {}, NodeKind::Rectangle)->Rectangle();
        const auto group = node->Owner().AddComponent<CanvasGroup>();
        Animate(kind.type, true);
        EXPECT_NEAR(SecondsToFinish(), kind.openSeconds, Slack);
        EXPECT_TRUE(SamePoint(node->LocalPosition(), Vec3(0)) && SamePoint(node->localScale, Vec3(1)));
        Animate(kind.type, false);
        EXPECT_NEAR(SecondsToFinish(), kind.closeSeconds, Slack);
        EXPECT_TRUE(SamePoint(node->LocalPosition(), kind.closedPlace) &&
                    SamePoint(node->localScale, kind.closedScale));
        EXPECT_NEAR(group->alpha, kind.closedAlpha, 1e-5);
    }
}

TEST_F(Motion, ReopeningDuringASlideKeepsThePlace) {
    node->SetLocalPosition({5, 7, 0});
    for (const double interruptedAt : {0.1, 0.4}) {
        Animate(EUIOpenType::PopLeft, true);
        RunFor(interruptedAt);
        Animate(EUIOpenType::PopLeft, true);
        float leftmost = 0;
        SecondsToFinish([&] { leftmost = std::min(leftmost, node->LocalPosition().x); });
        // The slide overshoots by 100 to the left of the resting x: 5 - 100 = -95. Had the second
        // opening taken the interrupted position as the place to rest, both this and the final
        // position would be off.
        EXPECT_EQ(leftmost, -95);
        EXPECT_EQ(node->LocalPosition(), Vec3(5, 7, 0));
    }
}

TEST_F(Motion, ListItemsFlyInByTheirIndexAndOvershoot) {
    UIUtility::TweenScrollItem(EUIOpenType::PopRight, *node, 6, 5, 0, 1, 2, 0, finish);
    // Index 6 lies past the 5 and gets no tweener, while index 3 below does. It must not call
    // `finish` either, as a leftover count would end the later measurement at once.
    EXPECT_FALSE(object->GetComponent<BaseTweener>());

    UIUtility::TweenScrollItem(EUIOpenType::PopRight, *node, 3, 5, 0.1f, 1, 2, 0.05f, finish);
    EXPECT_EQ(node->AnchoredPosition().x, -200);
    RunFor(1.25);
    EXPECT_NEAR(node->AnchoredPosition().x, 20, 4);
    EXPECT_NEAR(SecondsToFinish(), 0.5, Slack);
    EXPECT_NEAR(node->AnchoredPosition().x, 0, 1e-3);

    UIUtility::TweenScale(*node, Vec3(1), Vec3(3), 1, 0, finish, false);
    float largest = 0;
    EXPECT_NEAR(SecondsToFinish([&] { largest = std::max(largest, node->localScale.x); }), 1.5, Slack);
    // The peak passes the target by a tenth of the travel: 3 + 0.1 * (3 - 1) = 3.2.
    EXPECT_NEAR(largest, 3.2, 0.02);
}

TEST_F(Motion, ASidewaysMoveLeavesTheHeightAlone) {
    node->SetAnchoredPosition({0, 40});
    TweenPackageExtension::DoAnchorPosX(*node, 10, 1, true);
    RunFor(0.3);
    // An even speed would reach 3 after 0.3 s; 5 shows that the move is faster at its start.
    EXPECT_EQ(node->AnchoredPosition(), Vec2(5, 40));
}

TEST(HexColours, NeedEightDigits) {
    // The last pair is alpha: hexadecimal 80 is 128, out of 255.
    EXPECT_EQ(UIUtility::HexToColor("FF000080"), Color(1, 0, 0, 128 / 255.0f));
    for (const auto* text : {"FF0000", "FF00ZZ80", ""}) EXPECT_THROW(UIUtility::HexToColor(text), FormatError) << text;
}

}  // namespace
