// The animating half of UIUtility.
#include <optional>

#include "engine/ui/CanvasGroup.h"
#include "ui/UIUtility.h"
#include "ui/motion/TweenManager.h"

using namespace Engine;
using namespace Corvane;

namespace {

// A slide starts `travel` units from the resting place, against its direction. PopLeft to x = 0
// begins at x = 640 and moves left; `overshoot` is how far the bounce then swings past the end.
struct Slide {
    Vec3 direction;  // In which it enters.
    float travel;
    float overshoot;
};

std::optional<Slide> SlideOf(EUIOpenType type) {
    switch (type) {
        case EUIOpenType::PopLeft: return Slide{{-1, 0, 0}, 640, 100};
        case EUIOpenType::PopRight: return Slide{{1, 0, 0}, 640, 50};
        case EUIOpenType::PopUp: return Slide{{0, 1, 0}, 1280, 80};
        case EUIOpenType::PopDown: return Slide{{0, -1, 0}, 1280, 80};
        default: return std::nullopt;
    }
}

// What is known of the open or close animation that last started on a node.
class RunningAnimation : public Component {
public:
    Ref<TransformTweener> slide;
    // Where an opening slide ends. A slide that interrupts another reuses it, as the node is then
    // somewhere on the way.
    Vec3 restingPlace{0};
    Ref<ValueTweener> scale;
    Ref<ValueTweener> fade;
};

RunningAnimation& AnimationOf(Transform& node) { return *node.Owner().GetOrAddComponent<RunningAnimation>(); }

// Closing is one tween to the outside point, with the action at its end. Opening is two, the way
// in and then a bounce at the resting place, and only the bounce carries the action.
void PlaySlide(Transform& node, const Slide& slide, bool open, Action action, float time1, float time2, int bounces) {
    constexpr auto Property = EN_TransformTweenerType::LocalPosition;
    auto& running = AnimationOf(node);
    if (running.slide && running.slide->is_playing) {
        // Dropped where it stands and without its callback, so the earlier action does not run.
        running.slide->Destroy(false, Property);
    } else {
        running.restingPlace = node.LocalPosition();
    }
    const Vec3 target = running.restingPlace;
    const Vec3 outside = target - slide.direction * slide.travel;
    // A tween that ends within its first pass has already started the next step.
    const auto keep = [&running](const Ref<TransformTweener>& tweener) {
        if (tweener && tweener->is_playing) running.slide = tweener;
    };
    auto& tweens = TweenManager::Instance();
    if (!open) return keep(tweens.ChangeTransform(Property, node, outside, time1, 0, 0, std::move(action)));

    const auto bounce = [=, &tweens, &node] {
        keep(tweens.ChangeTransform(Property, EN_TweenerPlayMode::LimitNumberPingPong, node, target, time2, action,
                                    bounces, 0, 0, false, false, false, slide.direction * slide.overshoot));
    };
    // Done before the tween is made, since a TransformTweener reads its start from the node.
    node.SetLocalPosition(outside);
    keep(tweens.ChangeTransform(Property, node, target, time1, 0, 0, bounce));
}

struct ScaleStep {
    Vec3 to;
    float seconds;
};

// Runs one step and leaves the rest to its over callback, which calls this again with the step's
// end as the new start; when no steps remain, the action runs. An opening OpenWindow goes through
// 1.01, 0.99 and 1 in 0.06 + 0.04 + 0.04 = 0.14 seconds.
void PlayScales(Transform& node, Vec3 from, std::vector<ScaleStep> steps, Action action) {
    if (steps.empty()) return UIUtility::DoAction(action);
    const ScaleStep step = steps.front();
    steps.erase(steps.begin());
    node.localScale = from;
    const auto tweener = TweenManager::Instance().ChangeScale(node, from, step.to, step.seconds);
    if (!tweener) return;
    // Recorded before Open, which may already run the first pass and so reach the next step, whose
    // own record must stand.
    AnimationOf(node).scale = tweener;
    tweener->SetIgnoreTimeScale(true).SetOverCallBack([=, &node] { PlayScales(node, step.to, steps, action); }).Open();
}

// Feeds 0 to 1 to `onValue` in real time.
Ref<ValueTweener> Run(Transform& node, float seconds, float delay, Action action, TweenManager::OnValue onValue) {
    const auto tweener = TweenManager::Instance().CreateValueTweener(node, seconds, std::move(onValue));
    if (tweener) tweener->SetIgnoreTimeScale(true).SetStartDelayTime(delay).SetOverCallBack(std::move(action)).Open();
    return tweener;
}

// Without a canvas group there is nothing to fade, and the action runs at once.
void Fade(Transform& node, bool in, float seconds, Action action = {}) {
    const auto group = node.Owner().GetComponent<CanvasGroup>();
    if (!group) return UIUtility::DoAction(action);
    AnimationOf(node).fade = Run(node, seconds, 0, std::move(action), [=](float p) { group->alpha = in ? p : 1 - p; });
}

void ShrinkAway(Transform& node, Vec3 scale, float seconds, Action action) {
    // The fade carries no action; the scaling does, so it runs once.
    Fade(node, false, seconds);
    PlayScales(node, node.localScale, {{scale, seconds}}, std::move(action));
}

}  // namespace

void UIUtility::OpenUI(Transform& node, EUIOpenType type, bool open, Action action, float time1, float time2,
                       int pingpongCount) {
    if (const auto slide = SlideOf(type)) return PlaySlide(node, *slide, open, action, time1, time2, pingpongCount);

    // Two animations must not write the same scale or alpha. Kill drops the old ones without their
    // callbacks.
    if (const auto* running = node.Owner().TryGet<RunningAnimation>()) {
        if (running->scale) running->scale->Kill();
        if (running->fade) running->fade->Kill();
    }
    const auto flat = [](float scale) { return Vec3(scale, scale, 1); };
    constexpr Vec3 Folded{1, 0.1f, 1};
    switch (type) {
        case EUIOpenType::TransformBig:
            if (!open) return ShrinkAway(node, Vec3(0.5f), time1, action);
            return PlayScales(node, Vec3(0.5f), {{Vec3(1.2f), time1}, {Vec3(1), time2}}, action);
        case EUIOpenType::Expand:
            if (!open) return ShrinkAway(node, Folded, time1, action);
            return PlayScales(node, Folded, {{Vec3(1), time1}}, action);
        case EUIOpenType::OpenWindow:
            if (!open) {
                // Dips, swells a little and then shrinks to nothing, in 0.18 seconds. `flat`
                // leaves z at 1.
                return PlayScales(node, flat(1), {{flat(0.99f), 0.03f}, {flat(1.01f), 0.04f}, {flat(0), 0.11f}},
                                  action);
            }
            return PlayScales(node, flat(0.8f), {{flat(1.01f), 0.06f}, {flat(0.99f), 0.04f}, {flat(1), 0.04f}}, action);
        case EUIOpenType::FadeIn: return open ? Fade(node, true, time1, action) : DoAction(action);
        case EUIOpenType::FadeOut: return DoAction(action);
        default: return;
    }
}

void UIUtility::TweenScrollItem(EUIOpenType type, RectNode& rectangle, int index, int maxIndex, float delay,
                                float duration, float movementScale, float deltaDelay, Action callback) {
    if (index > maxIndex || !rectangle.Owner().IsActiveInScene()) return;
    // Items follow one another: index 3 with a deltaDelay of 0.05 and a delay of 0.1 waits 0.25
    // seconds.
    const float startDelay = float(index) * deltaDelay + delay;
    if (const auto slide = SlideOf(type)) {
        // The distance comes from the item's own size, not the slide's travel: an item 200 wide
        // with PopLeft and a movementScale of 1 moves by -200.
        const Vec3 movement = slide->direction * Vec3(rectangle.sizeDelta, 0) * movementScale;
        return TweenMovement(rectangle, movement, duration, startDelay, true, std::move(callback));
    }
    if (type != EUIOpenType::FadeIn && type != EUIOpenType::FadeOut) return;

    const bool in = type == EUIOpenType::FadeIn;
    const auto group = rectangle.Owner().GetOrAddComponent<CanvasGroup>();
    // Set now, so that the item already looks right during its delay.
    group->alpha = in ? 0 : 1;
    TweenManager::Instance().KillValueTweener(rectangle);
    // Going out, the steps add up, so the item is gone well before the end.
    Run(rectangle, duration, startDelay, std::move(callback),
        [=](float value) { group->alpha = in ? value : Clamp01(group->alpha - value); });
}

void UIUtility::TweenMovement(RectNode& rectangle, Vec3 movement, float duration, float delay, bool needFadeIn,
                              Action callback) {
    const Vec2 place = rectangle.AnchoredPosition();
    const Vec2 start = place - Vec2(movement);
    // With place at 0 and a movement of -200, the item starts at 200, runs on to -20 and comes
    // back to 0.
    const Vec2 beyond = place + Vec2(movement) * 0.1f;
    rectangle.SetAnchoredPosition(start);
    const auto group = needFadeIn ? rectangle.Owner().GetOrAddComponent<CanvasGroup>() : nullptr;
    if (group) group->alpha = 0;

    // One duration for the way to `beyond` and half of one for the way back: a duration of 0.3
    // takes 0.45 seconds.
    constexpr float Whole = 1.5f;  // In durations.
    TweenManager::Instance().KillValueTweener(rectangle);
    Run(rectangle, duration * Whole, delay, std::move(callback), [=, &rectangle](float value) {
        const float t = value * Whole;
        // The way back maps t from 1 to 1.5 onto 0 to 1.
        rectangle.SetAnchoredPosition(t <= 1 ? Lerp(start, beyond, t) : Lerp(beyond, place, (t - 1) / (Whole - 1)));
        if (group) group->alpha = value;
    });
}

void UIUtility::TweenScale(Transform& node, Vec3 from, Vec3 to, float duration, float delay, Action callback,
                           bool ignoreTimeScale) {
    const auto scale = [=, &node](Vec3 end, float seconds, float startDelay, Action next) {
        const auto tweener = TweenManager::Instance().ChangeScale(node, node.localScale, end, seconds, startDelay);
        if (tweener) tweener->SetIgnoreTimeScale(ignoreTimeScale).SetOverCallBack(std::move(next)).Open();
    };
    // The first leg reads its start from the node, and during the delay the node already shows it.
    node.localScale = from;
    // From 0.5 to 1 it first goes to 1.05, then returns in half the duration; the callback waits
    // for the second leg.
    scale(to + (to - from) * 0.1f, duration, delay, [=] { scale(to, duration * 0.5f, 0, callback); });
}
