/*
 * Tests the tween components from the easing formulas up to the ones that write to a property. The
 * core is watched through a probe that keeps the last eased factor, either by feeding
 * `Atom_Update` a time step directly or by running frames. The later tests start concrete tweens
 * with `Begin` or set their fields and call `PlayForward`, then read the object they act on. Many
 * use a duration of zero, for which the result must be there when the call returns, without a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"
#include "ui/tweens/TweenComponents.h"

using namespace Engine;
using namespace Testing;
using namespace TweenAni;
using AnimationOrTween::EIgnoreXYZ;

namespace {

// Keeps the last eased factor, so that the core can be watched without a property.
class Probe : public Tween<float> {
public:
    // Starts outside the range from 0 to 1, so a tween that has not been sampled can be told from
    // one at its beginning.
    float eased = -1;
    int finishedSamples = 0;

protected:
    void OnUpdate(float factor, bool isFinished) override { eased = factor, finishedSamples += isFinished; }
};

class Tweens : public testing::Test {
protected:
    Tweens() { RunFrames(); }

    Ref<SceneObject> object = SceneObject::Create("Tweened", {}, NodeKind::Rectangle);
    int finishes = 0;
    // Kept as one object, so that a test can add the very same listener twice.
    Tweener::FinishEvent::Listener countFinish = [this](Tweener&) { ++finishes; };
};

TEST(Easing, KindsMeetTheirEndsOrMissThemAsDesigned) {
    // Input outside 0 to 1 is clamped, for an unknown kind too. The exponential kinds miss their
    // ends by 2^-10, hence 1/1024 and 1023/1024. The back easing passes 1 on its way: at 0.5 it is
    // 1 + 0.25 * (1.70158 - 2.70158 / 2) = 1.0877.
    const struct {
        EaseType type;
        float t, expected;
    } rows[] = {
        {EaseType::none, 1.5f, 1},
        {EaseType::linear, -0.5f, 0},
        {EaseType::punch, 0.25f, 0.25f},
        {static_cast<EaseType>(77), 2, 1},
        {EaseType::easeInExpo, 0, 1 / 1024.0f},
        {EaseType::easeOutExpo, 1, 1023 / 1024.0f},
        {EaseType::easeOutBack, 0.5f, 1.0876975f},
        {EaseType::easeOutBounce, 1, 1},
        {EaseType::easeInBounce, 0, 0},
        {EaseType::easeInOutElastic, 1, 1},
        {EaseType::easeInElastic, 0, 0},
        {EaseType::easeInOutQuad, 0.5f, 0.5f},
        {EaseType::spring, 1, 1},
        {EaseType::easeInOutSine, 0.5f, 0.5f},
        {EaseType::easeOutCirc, 1, 1},
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(Ease::EasingFromType(0, 1, row.t, row.type), row.expected, 1e-6) << EnumName(row.type);
    }
    // Angles take the short way round: from 350 to 10 is 20 degrees forward, so halfway is 360 and
    // not 180.
    EXPECT_FLOAT_EQ(Ease::clerp(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Ease::punch(3, 1), 0);
}

TEST_F(Tweens, PingPongTurnsAtTheEndsAndLoopWrapsWithoutFinishing) {
    auto tween = object->AddComponent<Probe>();
    tween->style = Tweener::Style::PingPong;
    tween->AddOnFinished(countFinish);
    tween->SetTweenFactor(0.9f);
    tween->Atom_Update(100, 0);
    tween->Atom_Update(100, 0.25f);
    // 0.9 + 0.25 = 1.15 goes 0.15 past the end, and the excess is walked back: 1 - 0.15 = 0.85.
    // The loop further down keeps its excess from the start instead: 0.9 + 0.3 = 1.2 becomes 0.2.
    EXPECT_NEAR(tween->TweenFactor(), 0.85f, 1e-5);
    EXPECT_EQ(tween->direction(), Tweener::Direction::Reverse);
    tween->Atom_Update(100, 0.25f);
    EXPECT_NEAR(tween->TweenFactor(), 0.6f, 1e-5);

    tween->style = Tweener::Style::Loop;
    tween->PlayForward();
    tween->SetTweenFactor(0.9f);
    tween->Atom_Update(100, 0.3f);
    EXPECT_NEAR(tween->TweenFactor(), 0.2f, 1e-5);
    EXPECT_EQ(finishes, 0);
}

TEST_F(Tweens, AnInstantTweenEndsOnItsFarEndAtOnce) {
    for (const bool forward : {true, false}) {
        auto tween = object->AddComponent<Probe>();
        tween->duration = 0;
        tween->AddOnFinished(countFinish);
        // No frame runs here, so the final sample, the callback and the switching off all have to
        // happen inside `Play`. The zero duration must not end up as a divisor.
        tween->Play(forward);
        EXPECT_EQ(tween->eased, forward ? 1 : 0);
        EXPECT_EQ(tween->finishedSamples, 1);
        EXPECT_FALSE(tween->IsEnabled());
    }
    EXPECT_EQ(finishes, 2);
}

TEST_F(Tweens, ADelayHoldsTheFactorAndRestartsWhenSwitchedOff) {
    auto tween = object->AddComponent<Probe>();
    tween->delay = 2;
    tween->PlayForward();
    RunFor(1.9);
    EXPECT_EQ(tween->TweenFactor(), 0);
    tween->SetEnabled(false);
    // Switching the tween off and on drops the 1.9 s already waited. The next 1.9 s again stay
    // within the delay, and 0.6 s more put the run about 0.5 s past it.
    tween->SetEnabled(true);
    RunFor(1.9);
    EXPECT_EQ(tween->TweenFactor(), 0) << "the wait began again";
    RunFor(0.6);
    EXPECT_GT(tween->TweenFactor(), 0.3f);
    RunFor(1);
    EXPECT_TRUE(tween->IsComplete());
}

TEST_F(Tweens, KillingFinishesOnceAndThenNeverAgain) {
    auto tween = object->AddComponent<Probe>();
    tween->AddOnFinished(countFinish);
    tween->AddOnFinished(countFinish);
    // This listener kills the tween from inside its own finish event, which must not raise the
    // event again.
    tween->AddOnFinished([&](Tweener& self) { self.TryKill(); });
    tween->PlayForward();
    tween->SetTweenFactor(0.3f);
    tween->TryKill();
    EXPECT_EQ(tween->eased, 1);
    EXPECT_EQ(finishes, 1) << "held once, and the listener's own kill raises nothing";
    // Once killed, the tween stays silent: neither another kill nor a whole new run after a reset
    // may raise the count.
    tween->SetTweenFactor(0.3f);
    tween->TryKill();
    tween->ResetToBeginning(true);
    tween->PlayForward();
    RunFor(1.2);
    EXPECT_EQ(finishes, 1);
}

TEST_F(Tweens, MakingTheObjectAgainResetsAndMayReplay) {
    using Mode = Tweener::DoWhenRecycleInit;
    // The factor is put at 0.5 beforehand, so 0 proves a reset and 0.5 proves that the tween was
    // left alone.
    for (const auto& [mode, factor, playing] :
         {std::tuple{Mode::ResetAndPlay, 0.0f, true}, {Mode::ResetOnly, 0.0f, false}, {Mode::Nothing, 0.5f, false}}) {
        auto tween = object->AddComponent<Probe>();
        tween->do_when_recycle_init = mode;
        tween->SetEnabled(false);
        tween->SetTweenFactor(0.5f);
        tween->RecycleInit();
        EXPECT_EQ(tween->TweenFactor(), factor) << EnumName(mode);
        EXPECT_EQ(tween->IsEnabled(), playing) << EnumName(mode);
    }
    auto reversed = object->AddComponent<Probe>();
    reversed->PlayReverse();
    reversed->ResetToBeginning();
    EXPECT_EQ(reversed->eased, 1) << "a reverse run begins at its far end";
    reversed->Toggle();
    EXPECT_EQ(reversed->direction(), Tweener::Direction::Forward);
}

TEST_F(Tweens, BeginReusesOnlyAnUngroupedComponent) {
    ExpectErrors({"Unable to add TweenScale to Doomed"});
    // A tween with a group number belongs to that group, so `Begin` must pass it over and add a
    // component of its own. Its second call finds that one and replaces the targets, which is why
    // the scale ends at 3.
    auto grouped = object->AddComponent<TweenScale>();
    grouped->tweenGroup = 2;
    grouped->SetEnabled(false);
    auto begun = TweenScale::Begin(*object, Vec3(0), Vec3(2), 1, 0);
    EXPECT_NE(begun, grouped);
    EXPECT_EQ(TweenScale::Begin(*object, Vec3(1), Vec3(3), 1, 0), begun);
    RunFor(1.1);
    EXPECT_EQ(object->Node().localScale, Vec3(3));

    auto doomed = SceneObject::Create("Doomed");
    doomed->Destroy();
    // An object already marked for destruction takes no component, so the result is an empty
    // reference and a logged error, not an exception.
    EXPECT_FALSE(TweenScale::Begin(*doomed, Vec3(0), Vec3(1), 1, 0));
    EXPECT_TRUE(Logged("Unable to add TweenScale to Doomed"));
}

TEST_F(Tweens, PositionsKeepIgnoredAxesAndOvershootWithBackEasing) {
    object->Rectangle().SetAnchoredPosition({5, 7});
    auto tween = object->AddComponent<TweenUIPosition>();
    tween->ignore = EIgnoreXYZ::Y;
    tween->to = Vec3(10);
    tween->method = EaseType::easeOutBack;
    tween->PlayForward();
    auto swatch = SceneObject::Create("Swatch", {}, NodeKind::Rectangle);
    const auto image = swatch->AddComponent<Image>();
    TweenUIColor::Begin(*swatch, Color(0), White, 1, 0)->method = EaseType::easeOutBack;
    float farthest = 0, reddest = 0;
    // 70 frames cover the one-second run and a little more. The highest values are recorded
    // because the overshoot is gone again by the end.
    for (int frame = 0; frame < 70; ++frame) {
        RunFrames();
        farthest = std::max(farthest, tween->Value().x);
        reddest = std::max(reddest, image->color.r);
    }
    // The y of 7 was there before the tween and is kept, although the target has 10 on that axis
    // too.
    EXPECT_EQ(object->Rectangle().AnchoredPosition(), Vec2(10, 7));
    EXPECT_GT(farthest, 10.5f);
    EXPECT_EQ(reddest, 1) << "colours clamp";

    EXPECT_EQ(TweenUIPosition::Begin(*object, Vec3(0), Vec3(20), EIgnoreXYZ::None, 1, 0), tween);
    // `Begin` places the object before it takes the new mask, so y is still ignored for that first
    // step. The run itself then uses no mask and brings y to 20.
    EXPECT_EQ(object->Rectangle().AnchoredPosition(), Vec2(0, 7)) << "placed under the mask it had";
    RunFor(1.1);
    EXPECT_EQ(object->Rectangle().AnchoredPosition(), Vec2(20, 20));
}

TEST_F(Tweens, AnInstantRotationOrScaleKeepsTheAxesItIsToldToIgnore) {
    TweenUIScale::Begin(*object, Vec3(1), Vec3(2, 3, 4), EIgnoreXYZ::Y, 0, 0);
    // The ignored axis keeps the object's own value of 1, not the 3 of the target.
    EXPECT_EQ(object->Node().localScale, Vec3(2, 1, 4));
    TweenUIRotation::Begin(*object, Vec3(0), Vec3(10, 20, 30), EIgnoreXYZ::Z, 0, 0);
    const Vec3 angles = object->Node().LocalEulerAngles();
    EXPECT_NEAR(angles.x, 10, 1e-3);
    EXPECT_NEAR(angles.y, 20, 1e-3);
    EXPECT_NEAR(angles.z, 0, 1e-3);
}

TEST_F(Tweens, AnInstantColourReachesGraphicsMadeBeforeItStarts) {
    const auto image = object->AddComponent<Image>();
    // The image was added in the same frame and has not started, so the tween must find it without
    // waiting for that.
    TweenUIColor::Begin(*object, White, Color(1, 0, 0, 1), 0, 0);
    EXPECT_EQ(image->color, Color(1, 0, 0, 1));
}

TEST_F(Tweens, SlidersCarryWholeTurnsAndTextsCountNumbersAndTimes) {
    const auto slider = object->AddComponent<Slider>();
    const auto tween = object->AddComponent<TweenUISlider>();
    // With carry, whole turns are dropped and the fraction stays: 2.25 shows 0.25, and 1 shows an
    // empty bar. Without it, 1 is a full bar.
    for (const auto& [carry, value, shown] :
         {std::tuple{true, 1.0f, 0.0f}, {true, 2.25f, 0.25f}, {false, 1.0f, 1.0f}}) {
        tween->NeedCarry = carry;
        tween->SetValue(value);
        EXPECT_FLOAT_EQ(slider->Value(), shown);
    }
    const struct {
        float value;
        int digits;
        bool isTime;
        const char* format;
        const char* text;
    } texts[] = {{3725.9f, 0, true, "", "01:02:05"}, {59.99f, 0, true, "", "00:59"}, {2.25f, 1, false, "x{0}", "x2.2"},
                 {2.5f, 2, false, "", "2.5"},        {3, 1, false, "", "3"},         {-0.2f, 0, false, "", "0"}};
    for (const auto& row : texts) {
        EXPECT_EQ(TweenUIText::Render(row.value, row.digits, row.isTime, row.format), row.text);
    }
    const auto label = object->AddComponent<Text>();
    TweenUIText::Begin(*object, 0, 40, 0, 0);
    EXPECT_EQ(label->GetText(), "40");
}

TEST_F(Tweens, PathsRunThroughTheirPointsEvenBeforeTheyStart) {
    auto walker = SceneObject::Create("Walker");
    auto tween = walker->AddComponent<TweenPathPosition>();
    tween->path = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    for (const auto& [t, point] : {std::pair{0.5f, Vec3(1, 0, 0)}, {0.0f, Vec3(0)}, {1.0f, Vec3(2, 0, 0)}}) {
        // No frame has run since the component was added, so the path has to be ready at the first
        // `SetValue`.
        tween->SetValue(t);
        EXPECT_TRUE(SamePoint(walker->Node().LocalPosition(), point)) << t;
    }
    tween->path = {{5, 5, 5}};
    tween->BuildPath();
    tween->SetValue(0.5f);
    // The walker is still where the loop left it, at the end of the old path.
    EXPECT_TRUE(SamePoint(walker->Node().LocalPosition(), Vec3(2, 0, 0))) << "one point moves nothing";
}

TEST_F(Tweens, PaddingRoundsHalvesToEvenAndSheetsStepThroughCells) {
    const auto group = object->AddComponent<VerticalLayoutGroup>();
    auto padding = object->AddComponent<TweenUILayoutGroupPadding>();
    padding->to.left = 5;
    padding->Sample(0.5f, false);
    // Half of 5 is 2.5, which rounds to the even 2 and not to 3.
    EXPECT_EQ(group->padding.left, 2);

    auto sheet = SceneObject::Create("Sheet");
    const auto mesh = sheet->AddComponent<MeshRenderer>();
    auto texture = sheet->AddComponent<TweenTexture>();
    texture->SetX(4);
    texture->SetY(2);
    std::vector<Vec2> corners;
    for (const float f : {0.0f, 0.5f, 1.0f}) texture->Sample(f, false), corners.push_back(mesh->mesh.uvs[0]);
    // A 4 x 2 sheet has cells 0 to 7. Factor 0.5 gives 3.5 and so cell 3, the last of the first
    // row; factor 1 gives cell 7, in the same column one row on.
    EXPECT_EQ(corners, (std::vector<Vec2>{{0, 0}, {0.75f, 0}, {0.75f, 0.5f}}));
}

TEST_F(Tweens, AValueSourceGivesItsRectanglesLayoutAtEachPlay) {
    auto sized = SceneObject::Create("Sized", {}, NodeKind::Rectangle);
    const auto element = sized->AddComponent<LayoutElement>();
    element->preferredHeight = 80;
    auto source = object->AddComponent<TweenValueSourceLayoutElement>();
    source->default_value = -1;
    auto tween = object->AddComponent<TweenUIPosition>();
    tween->value_source_to_x = source;
    tween->PlayForward();
    EXPECT_EQ(tween->to.x, -1) << "no source rectangle yet";
    source->source = sized->Rectangle();
    source->value_op = TweenValueSourceLayoutElement::ValueOp::Negation;
    // The source is read when a play begins or is reset, so the new rectangle and the negation
    // count from here: 80 becomes -80.
    tween->ResetToBeginning();
    EXPECT_EQ(tween->to.x, -80);
}

}  // namespace
