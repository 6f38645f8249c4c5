/*
 * Tweens, easing curves and the animator are run on the harness clock, which RunFor, RunFrames and
 * Advance move on, so the expected values follow from simple arithmetic. The tween tests mostly
 * change local floats through a getter and a setter and count callbacks. The animator tests play
 * small clips on a scene object and its child and read the resulting pose.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/base/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "support/Harness.h"

using namespace Engine;
using namespace Testing;

namespace {

// Holds the float by reference, so it must outlive the tween. The linear ease makes the value
// proportional to the elapsed time.
Tween Linear(float& value, float end, float seconds) {
    return Tweens::To([&] { return value; }, [&](float to) { value = to; }, end, seconds).SetEase(Ease::Linear);
}

TEST(Tween, StartsFromTheValueAtItsFirstStepAndEndsExactly) {
    float value = 0;
    int completions = 0;
    const Tween tween = Linear(value, 0.3f, 1).OnComplete([&] { ++completions; });
    // Changed after the tween is made but before its first step. Half way is therefore 0.1 + 0.2 /
    // 2 = 0.2; starting from 0 would give 0.15.
    value = 0.1f;
    RunFor(0.5);
    EXPECT_NEAR(value, 0.2f, 1e-4);
    RunFor(0.5);
    // Compared exactly, because the last step has to set the end value itself without rounding.
    EXPECT_EQ(value, 0.3f);
    EXPECT_FALSE(tween.IsPlaying());
    RunFor(1);
    EXPECT_EQ(completions, 1);
}

TEST(Tween, KillKeepsTheValueAndCompleteJumpsWithoutCallbacks) {
    float killed = 0, completed = 0, real = 0;
    const Action never = [] { ADD_FAILURE(); };
    const Tween tween = Linear(killed, 1, 1).OnComplete(never);
    const Sequence sequence = Tweens::NewSequence().Append(Linear(completed, 1, 1)).AppendCallback(never);
    RunFor(0.5);
    // Stops scaled time, so the first two tweens stay at 0.5 while the unscaled one runs to its
    // end.
    Time::scale = 0;
    Linear(real, 1, 1).SetUnscaledTime();
    RunFor(1);
    tween.Kill();
    // Jumps to the end value 1 but skips the appended callback, which would fail the test.
    sequence.Complete();
    Time::scale = 1;
    RunFor(1);
    EXPECT_NEAR(killed, 0.5f, 1e-4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(real, 1);
}

TEST(Tween, EndsQuietlyWithItsTarget) {
    const auto icon = SceneObject::Create("Icon");
    const Action never = [] { ADD_FAILURE(); };
    // Only the last step is tied to the icon, yet destroying the icon must end the whole sequence
    // before its callback is due.
    Tweens::NewSequence().AppendInterval(0.5f).AppendCallback(never).Append(Tweens::ScaleX(icon->Node(), 2, 1));
    // The setter uses the icon itself. Once that is destroyed, the tween must stop without
    // completing and without logging an error.
    Tweens::To([] { return 0.0f; }, [icon](float) { icon->SetActive(true); }, 1, 1).OnComplete(never);
    RunFrames(3);
    icon->Destroy();
    RunFor(2);
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

TEST(Tween, SequenceKeepsItsOrderThroughALongFrameAndStopsWhenKilledFromInside) {
    float value = 0;
    std::vector<float> seen;
    const Sequence sequence = Tweens::NewSequence();
    const Action note = [&] { seen.push_back(value); };
    sequence.AppendCallback(note).Append(Linear(value, 1, 0.1f)).AppendCallback(note).Append(Linear(value, 2, 0.1f));
    // Killing the sequence from its own callback suppresses both the later note and the
    // completion.
    sequence.AppendCallback([&] { sequence.Kill(); }).AppendCallback(note).OnComplete(note);
    // One frame longer than both tweens together. The second note must still see exactly 1, so
    // each step finishes before the next one starts.
    Testing::Clock().Advance(0.3);
    RunFrames(2);
    EXPECT_EQ(seen, (std::vector<float>{0, 1}));
    EXPECT_EQ(value, 2);
}

TEST(Tween, LoopsRestartOrTurnBack) {
    float restarting = 0, turning = 0, turningPart = 0;
    int passes = 0;
    Tweens::NewSequence()
        .AppendCallback([&] { ++passes; })
        .Append(Linear(restarting, 1, 0.5f))
        .Append(Linear(restarting, 3, 0.5f))
        .SetLoops(Tween::Endless);
    Linear(turning, 1, 1).SetLoops(2, LoopType::Yoyo);
    Tweens::NewSequence().Append(Linear(turningPart, 1, 0.5f)).AppendInterval(0.5f).SetLoops(2, LoopType::Yoyo);
    RunFor(1.25);
    // A quarter second into the second pass the first tween is half done, counted from 0 again and
    // not from the 3 that the last pass left.
    EXPECT_NEAR(restarting, 0.5f, 1e-3);
    EXPECT_NEAR(turning, 0.75f, 1e-3);
    // Played backwards, the closing interval comes first, so the value has not yet begun to fall.
    EXPECT_EQ(turningPart, 1);
    RunFor(1.5);
    // At 2.75 seconds the third pass is half way through its second tween, 1 + (3 - 1) / 2 = 2.
    EXPECT_NEAR(restarting, 2, 1e-3);
    EXPECT_EQ(turning, 0);
    EXPECT_EQ(turningPart, 0);
    EXPECT_EQ(passes, 3);
}

TEST(Ease, CurvesAreContinuous) {
    for (const auto& [ease, name] : EnumMembers<Ease>()) {
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(Eased(ease, i / 1000.0f), Eased(ease, (i + 1) / 1000.0f), 0.01) << name;
    }
    // Both keys have slope 2 and lie on one straight line, so 0.5 gives 1. Beyond the last key its
    // value 4 holds.
    const Curve straight{{{0, 0, 2, 2}, {2, 4, 2, 2}}};
    EXPECT_FLOAT_EQ(straight.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(straight.Evaluate(9), 4);
}

struct AnimatorTest : testing::Test {
    AnimatorTest() {
        // The object is off while the clips are assigned, so the animator first becomes active
        // with its set in place.
        hen->SetActive(false);
        animator->animations = AnimationSet::Read(R"({"default": "Idle", "clips": [
            {"name": "Idle", "loop": true, "tracks": [{"path": "Head", "property": "x", "keys": [[0, 0], [1, 10]]}]},
            {"name": "Rest", "tracks": [{"path": "Head", "property": "x", "keys": [[0, -5]]}]},
            {"name": "Pop", "trigger": "Show", "next": "Idle", "tracks": [
                {"property": "alpha", "keys": [[0, 0], [0.5, 1]]}]},
            {"name": "Vanish", "tracks": [
                {"property": "active", "keys": [[0, true], [0.2, false]]}, {"property": "y", "keys": [[0, 1]]}]}]})",
                                                  {});
        hen->SetActive(true);
        RunFrames();
    }
    float HeadX() const { return head->Node().LocalPosition().x; }

    Ref<SceneObject> hen = SceneObject::Create("Hen");
    Ref<SceneObject> head = SceneObject::Create("Head", hen);
    Ref<CanvasGroup> group = hen->AddComponent<CanvasGroup>();
    Ref<Animator> animator = hen->AddComponent<Animator>();
};

TEST_F(AnimatorTest, LoopsItsDefaultAndReturnsToItAfterATrigger) {
    ExpectErrors({"has no state \"Fly\""});
    RunFor(1.25);
    // Idle lasts one second, so 1.25 seconds is a quarter into the second round, 10 * 0.25 = 2.5.
    EXPECT_NEAR(HeadX(), 2.5f, 0.01);
    animator->SetTrigger("Show");
    RunFrames();
    EXPECT_EQ(group->alpha, 0);
    RunFor(0.6);
    // Idle has no alpha track, so the last value of Pop remains after the return.
    EXPECT_EQ(group->alpha, 1);
    animator->Play("Fly");
    EXPECT_TRUE(Logged("no state \"Fly\""));
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, CrossFadesFromThePresentPoseAndThenLetsGo) {
    RunFor(0.5);
    animator->CrossFade("Rest", 0.5f);
    RunFrames(16);
    // The fade starts from the pose at 0.5 seconds, where x is 5, and goes to -5. The midpoint is
    // 0 only if the old pose is frozen; a running Idle would pull it higher.
    EXPECT_NEAR(HeadX(), 0, 0.01);
    RunFor(0.3);
    EXPECT_EQ(HeadX(), -5);
    // Rest has ended and does not loop, so the animator must no longer overwrite a position set
    // from outside.
    head->Node().SetLocalPosition(Vec3(7));
    RunFrames();
    EXPECT_EQ(HeadX(), 7);
}

TEST_F(AnimatorTest, MaySwitchItsOwnObjectOff) {
    // The clip switches off the object that carries the animator while its other track is still to
    // be applied.
    animator->Play("Vanish");
    RunFor(0.3);
    EXPECT_FALSE(hen->IsActiveSelf());
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

}  // namespace
