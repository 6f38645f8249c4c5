/*
 * Plays UIAnimationGroup on targets whose tweens move them along x, and reads the outcome from
 * their places and from a count of finished groups. Target builds a switched-off tween, Group
 * wraps targets or other groups in takes, PlayForward or PlayReverse starts them, and RunFor moves
 * the clock to a moment between or after the expected starts. The last two tests read the same
 * setup from JSON templates, where the group starts by itself.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/scene/Template.h"
#include "support/Harness.h"
#include "ui/UIComponents.h"
#include "ui/tweens/TweenComponents.h"
#include "ui/tweens/UIAnimationGroup.h"

using namespace Engine;
using namespace Testing;
using AnimationOrTween::DisableCondition;
using TweenAni::Tweener;

namespace {

class AnimationGroups : public testing::Test {
protected:
    AnimationGroups() { RunFrames(); }

    // A target whose tween moves it from x 0 to 100 in `seconds`, in the given tween group.
    Ref<SceneObject> Target(float seconds = 1, int group = 0, Tweener::Style style = Tweener::Style::Once) {
        auto target = SceneObject::Create("Target" + std::to_string(targets.size()));
        auto tween = target->AddComponent<TweenPosition>();
        tween->to = {100, 0, 0};
        tween->duration = seconds;
        tween->tweenGroup = group;
        tween->style = style;
        // The tween waits switched off so that the group is what starts it.
        tween->SetEnabled(false);
        targets.push_back(target);
        return target;
    }
    // Adds one take per member in the given order, which is the order the fixed delays count in.
    // Members are target objects, or the owners of other groups when the type is AnimGroup. The
    // groups made here share one finish counter, so nested and successive groups add up in it.
    Ref<UIAnimationGroup> Group(std::vector<Ref<SceneObject>> members,
                                UITweenTake::EPlayTargetType type = UITweenTake::EPlayTargetType::Tweens) {
        auto group = SceneObject::Create("Group")->AddComponent<UIAnimationGroup>();
        for (const auto& member : members) {
            UITweenTake take;
            take.target_go = member;
            take.play_target_type = type;
            group->tween_takes.push_back(take);
        }
        group->on_finish.Add([this](UIAnimationGroup&) { ++finishes; });
        return group;
    }
    // A target counts as moved only at x above 0, so one whose delay is still running gives false.
    std::vector<bool> Moved() const {
        std::vector<bool> moved;
        for (const auto& target : targets) moved.push_back(target->Node().LocalPosition().x > 0);
        return moved;
    }
    std::vector<float> Places() const {
        std::vector<float> places;
        for (const auto& target : targets) places.push_back(target->Node().LocalPosition().x);
        return places;
    }

    // Kept in order of creation, which is the order of the results of Moved and Places. Tests that
    // build from a template fill it with the copy's children.
    std::vector<Ref<SceneObject>> targets;
    int finishes = 0;
};

TEST_F(AnimationGroups, FixedStepsStaggerForwardAndReverseTheOtherWay) {
    for (int i = 0; i < 5; ++i) Target(0.5f);
    auto group = Group(targets);
    group->SetFixForwardDelay(0.1f);
    group->SetFixReverseDelay(0.1f);
    group->PlayForward();
    RunFor(0.25);
    // The takes start at 0, 0.1, 0.2, 0.3 and 0.4 s, so three of the five have begun at 0.25 s.
    EXPECT_EQ(Moved(), (std::vector<bool>{true, true, true, false, false}));
    RunFor(1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Places(), std::vector<float>(5, 100));

    group->PlayReverse();
    RunFor(0.25);
    const auto places = Places();
    // Counting now begins with the last take: target 4 has run for 0.25 of its 0.5 s, target 2 for
    // only 0.05 s since its start at 0.2 s, and target 0 waits until 0.4 s.
    EXPECT_LT(places[4], places[2]);
    EXPECT_EQ(places[0], 100) << "the first take starts last";
    RunFor(1);
    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(Places(), std::vector<float>(5, 0)) << "without reverse tweens the forward ones run backwards";
}

TEST_F(AnimationGroups, OnlyOnceTweensOfTheTwoGroupsAreCollected) {
    // Both targets are passed over, the first for its Loop style and the second for its tween
    // group 7, which is neither the forward group 0 nor the reverse group 1.
    auto group = Group({Target(1, 0, Tweener::Style::Loop), Target(1, 7)});
    group->PlayForward();
    RunFor(0.5);
    EXPECT_EQ(Moved(), (std::vector<bool>{false, false}));
    EXPECT_EQ(finishes, 1) << "nothing to play finishes at once";
}

TEST_F(AnimationGroups, ReverseTweensPlayForwardAndFinishingMayDisableTheTargets) {
    auto target = Target(0.2f);
    auto back = target->AddComponent<TweenPosition>();
    back->from = {100, 0, 0};
    // Ending at -50 tells this tween from the forward one run backwards, which would end at 0.
    back->to = {-50, 0, 0};
    back->duration = 0.2f;
    back->tweenGroup = 1;
    back->SetEnabled(false);
    auto group = Group({target});
    group->disableWhenFinished = DisableCondition::DisableAfterReverse;
    group->PlayForward();
    RunFor(0.5);
    EXPECT_TRUE(target->IsActiveSelf());
    group->PlayReverse();
    RunFor(0.5);
    EXPECT_EQ(target->Node().LocalPosition().x, -50);
    EXPECT_FALSE(target->IsActiveSelf());
    EXPECT_EQ(finishes, 2);
}

TEST_F(AnimationGroups, AnInstantTakeFinishesTheGroupOnceAfterEveryTakeHasStarted) {
    auto group = Group({Target(0), Target(0.3f)});
    group->PlayForward();
    // The zero-length tween ends inside PlayForward. If the finish were judged at that moment, the
    // group would end before its second take had begun.
    EXPECT_EQ(finishes, 0) << "the second take still plays";
    RunFor(0.5);
    EXPECT_EQ(finishes, 1);

    auto instant = Group({Target(0), Target(0)});
    instant->PlayForward();
    // With no take left to wait for, the finish comes within the call, before any frame. The
    // counter already held 1 from the first group.
    EXPECT_EQ(finishes, 2);
    instant->PlayForward();
    EXPECT_EQ(finishes, 3) << "each play finishes once";
}

TEST_F(AnimationGroups, NestedGroupsFinishFirstAndTheirDelaysAreAddedOnce) {
    auto inner = Group({Target(0.2f)});
    auto outer = Group({inner->Owner()}, UITweenTake::EPlayTargetType::AnimGroup);
    outer->tween_takes[0].forward_delay = 0.5f;
    // The outer delay of 0.5 is handed down to the inner group's take. Adding it again in any of
    // these calls would give 1 or 1.5 instead.
    outer->Init();
    outer->ReInit();
    outer->RefreshActiveTweens();
    EXPECT_FLOAT_EQ(inner->tween_takes[0].forward_delay, 0.5f);
    outer->PlayForward();
    // With the delay counted once, the inner tween runs from 0.5 to 0.7 s, so it is still at rest
    // at 0.4 s and done at 0.9 s.
    RunFor(0.4);
    EXPECT_EQ(Moved(), std::vector<bool>{false});
    RunFor(0.5);
    EXPECT_EQ(Moved(), std::vector<bool>{true});
    EXPECT_EQ(finishes, 2) << "the inner group's, then the outer's";
    EXPECT_FALSE(outer->isPlaying());
}

TEST_F(AnimationGroups, GroupsThatWouldPlayEachOtherAreNotLinked) {
    auto a = Group({});
    auto b = Group({a->Owner()}, UITweenTake::EPlayTargetType::AnimGroup);
    auto c = Group({b->Owner()}, UITweenTake::EPlayTargetType::AnimGroup);
    // The loop can be closed only now, since c did not exist when a was made.
    UITweenTake back;
    back.target_go = c->Owner();
    a->tween_takes.push_back(back);  // a plays c, c plays b, and b plays a.
    // d stands outside the loop but would enter it through c, so its take must be refused as well.
    auto d = Group({c->Owner()}, UITweenTake::EPlayTargetType::AnimGroup);
    for (const auto& group : {a, b, c, d}) group->Init();
    for (const auto& group : {a, b, c, d}) {
        EXPECT_FALSE(group->tween_takes[0].tween_playable()) << group->Owner().name << " would lead into the loop";
        group->PlayForward();
    }
    // With its only take refused, each of the four groups has nothing to play and finishes at
    // once.
    EXPECT_EQ(finishes, 4);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AnimationGroups, TakesReplaceTheirTargetsTakeAndAreNeverAddedTwice) {
    auto target = Target(0.2f);
    auto group = Group({});
    UITweenTake take;
    take.target_go = target;
    take.play_target_type = UITweenTake::EPlayTargetType::Tweens;
    group->AddTweenTake(take);
    group->AddTweenTake(take);
    // A take for a target that is already listed replaces the old one, so three calls leave a
    // single take with the last delay, 0.3.
    take.forward_delay = 0.3f;
    group->AddTweenTake(take);
    ASSERT_EQ(group->tween_takes.size(), 1u);
    EXPECT_EQ(group->tween_takes[0].forward_delay, 0.3f);
    group->PlayForward();
    group->PlayForward();
    RunFor(0.25);
    EXPECT_EQ(Moved(), std::vector<bool>{false}) << "a second play does not add the delay again";
    // The 0.3 s delay is still running at this point, so the target has not left 0 when the group
    // is stopped.
    group->Stop(true);
    EXPECT_EQ(Places(), std::vector<float>{0});
    EXPECT_FALSE(group->isPlaying());
}

TEST_F(AnimationGroups, AGroupFromContentStaggersItsTargetsAtStart) {
    // The template names its components as text, so they have to be registered before it is read.
    RegisterUIComponents();
    // The callback at the end stands for the asset loader and returns null; the row refers to no
    // assets.
    const auto row = SceneFile::ReadTemplate("Row.json", R"({
        "components": {"UIAnimationGroup": {"trigger": "AtStart", "delay_type": "FixForward", "fix_forward_delay": 0.2,
            "tween_takes": [{"target_go": "A", "play_target_type": "Tweens"},
                            {"target_go": "B", "play_target_type": "Tweens"}]}},
        "children": [
            {"name": "A", "components": {"TweenPosition": {"to": [100, 0, 0], "duration": 0.1, "enabled": false}}},
            {"name": "B", "components": {"TweenPosition": {"to": [100, 0, 0], "duration": 0.1, "enabled": false,
                                                           "method": "easeOutBounce"}}}]})",
                                             [](std::string_view, AssetTest) { return std::shared_ptr<Asset>(); });
    const auto copy = Instantiate(row->Root());
    targets = {copy->FindChild("A"), copy->FindChild("B")};
    // Adding the listener after the copy is made is early enough, because an AtStart group
    // finishes only once frames run.
    copy->GetComponent<UIAnimationGroup>()->on_finish.Add([this](UIAnimationGroup&) { ++finishes; });
    RunFor(0.15);
    // A runs from 0 to 0.1 s and B, one step of 0.2 later, from 0.2 to 0.3 s, so B has not started
    // at 0.15 s.
    EXPECT_EQ(Places(), (std::vector<float>{100, 0}));
    RunFor(0.3);
    // The bouncing ease of B has to come to rest on exactly 100 too.
    EXPECT_EQ(Places(), (std::vector<float>{100, 100}));
    EXPECT_EQ(finishes, 1);
}

TEST_F(AnimationGroups, FinishListenersFromContentRunBeforeThoseAddedInCode) {
    RegisterUIComponents();
    // A's finish starts B and ends the group, whose finish hides the banner.
    const auto card = SceneFile::ReadTemplate("Card.json", R"({
        "components": {"UIAnimationGroup": {"trigger": "AtStart",
            "tween_takes": [{"target_go": "A", "play_target_type": "Tweens"}],
            "on_finish": [{"target": "Banner", "call": "Hide"}]}},
        "children": [
            {"name": "A", "components": {"TweenPosition": {"to": [100, 0, 0], "duration": 0.1, "enabled": false,
                "onFinished": [{"target": "B", "call": "PlayForward"}]}}},
            {"name": "B", "components": {"TweenPosition": {"to": [100, 0, 0], "duration": 0.2, "enabled": false}}},
            {"name": "Banner"}]})",
                                              [](std::string_view, AssetTest) { return std::shared_ptr<Asset>(); });
    const auto copy = Instantiate(card->Root());
    targets = {copy->FindChild("A"), copy->FindChild("B")};
    const auto banner = copy->FindChild("Banner");
    // A list rather than a flag also shows that the group finished exactly once.
    std::vector<bool> bannerShownAtFinish;
    copy->GetComponent<UIAnimationGroup>()->on_finish.Add(
        [&](UIAnimationGroup&) { bannerShownAtFinish.push_back(banner->IsActiveSelf()); });
    bool bPlayingAtFinish = false;
    // B is enabled by the listener that A has from the content, so finding it enabled here proves
    // that one ran first.
    targets[0]->GetComponent<Tweener>()->AddOnFinished(
        [&](Tweener&) { bPlayingAtFinish = targets[1]->GetComponent<Tweener>()->IsEnabled(); });

    RunFor(0.15);
    EXPECT_EQ(bannerShownAtFinish, std::vector<bool>{false});
    EXPECT_TRUE(bPlayingAtFinish);
    EXPECT_EQ(Places()[0], 100);
    // The group holds only A and has already ended, yet B, started at 0.1 s, plays on until 0.3 s.
    RunFor(0.3);
    EXPECT_EQ(Places(), (std::vector<float>{100, 100}));
}

}  // namespace
