/*
 * Moves objects through the keyed values of a clip. Enter picks the clip, looks up the object of
 * each track and notes its present value as the start of a fade. OnLateFrame then advances the
 * time and has Pose work out and write each bound value. When a clip that doesn't loop has run
 * out, its `next` state is entered, if it has one. Play, CrossFade and triggers all lead to Enter.
 */
#include "engine/animation/Animator.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Engine {
namespace {

using enum AnimatedProperty;

Vec2 PositionOf(const SceneObject& object) {
    return object.IsRectangle() ? object.Rectangle().AnchoredPosition() : Vec2(object.Node().LocalPosition());
}

void Place(SceneObject& object, Vec2 at) {
    if (object.IsRectangle()) return object.Rectangle().SetAnchoredPosition(at);
    // Animation is in the plane only, so the object keeps its depth.
    object.Node().SetLocalPosition({at, object.Node().LocalPosition().z});
}

Color* ColorOf(const SceneObject& object) {
    if (auto* renderer = object.TryGet<SpriteRenderer>()) return &renderer->color;
    auto* graphic = object.TryGet<Graphic>();
    return graphic ? &graphic->color : nullptr;
}

float* AlphaOf(const SceneObject& object) {
    // A canvas group comes first; the alpha of the object's own tint is used only without one.
    if (auto* group = object.TryGet<CanvasGroup>()) return &group->alpha;
    Color* tint = ColorOf(object);
    return tint ? &tint->a : nullptr;
}

// The present value, for a cross-fade to start from.
Vec4 Read(const SceneObject& object, AnimatedProperty property) {
    switch (property) {
        case position:
        case x: return {PositionOf(object), 0, 0};
        // Single numbers travel in the first component, where Write looks for them, so y must be
        // moved there.
        case y: return Vec4(PositionOf(object).y);
        case rotation: return Vec4(object.Node().LocalEulerAngles().z);
        case scale: return {object.Node().localScale, 0};
        case color: return ColorOf(object) ? *ColorOf(object) : White;
        case alpha: return Vec4(AlphaOf(object) ? *AlphaOf(object) : 1);
        default: return Vec4(0);
    }
}

// Active and sprite can't be blended, so they are taken from the last key passed and not from
// `value`.
void Write(SceneObject& object, AnimatedProperty property, Vec4 value, const AnimationKey& lastKey) {
    Transform& node = object.Node();
    switch (property) {
        case position: return Place(object, value);
        case x: return Place(object, {value.x, PositionOf(object).y});
        case y: return Place(object, {PositionOf(object).x, value.x});
        case rotation: return node.SetLocalEulerAngles({0, 0, value.x});
        case scale: node.localScale = {value.x, value.y, node.localScale.z}; return;
        case color:
            if (Color* tint = ColorOf(object)) *tint = value;
            return;
        case alpha:
            if (float* opacity = AlphaOf(object)) *opacity = value.x;
            return;
        case active: return object.SetActive(lastKey.value.x != 0);
        case sprite:
            if (auto* renderer = object.TryGet<SpriteRenderer>()) renderer->sprite = lastKey.sprite;
            if (auto* image = object.TryGet<Image>()) image->sprite = lastKey.sprite;
            return;
    }
}

}  // namespace

void Animator::Play(std::string_view state) { Enter(state, 0); }

// Half of a 2 second clip gives a fade of 1 second. With nothing playing there is no length to
// take a share of, and the state starts at once.
void Animator::CrossFade(std::string_view state, float fraction) { Enter(state, clip ? clip->length * fraction : 0); }

void Animator::SetTrigger(std::string_view trigger) {
    const auto clips = Clips();
    const auto found = std::ranges::find(clips, trigger, &AnimationClip::trigger);
    // Clips without a trigger hold an empty string, so an empty name would otherwise start the
    // first of them.
    if (found != clips.end() && !trigger.empty()) return Play(found->name);
    WriteLog(LogType::Error, fmt::format("the animator of {} has no trigger \"{}\"", EscapeControls(Owner().name),
                                         EscapeControls(trigger)));
}

std::span<const AnimationClip> Animator::Clips() const {
    return animations ? animations->clips : std::span<const AnimationClip>();
}

std::string_view Animator::CurrentState() const { return clip ? clip->name : std::string_view(); }

void Animator::Describe(Fields& fields) {
    fields("animations", animations)("speed", speed)("unscaledTime", unscaledTime);
}

void Animator::OnEnable() {
    // A state that was entered before the animator was switched on is kept.
    if (!clip && animations && !animations->defaultState.empty()) Play(animations->defaultState);
}

void Animator::OnDisable() {
    clip = nullptr;
    bindings.clear();
}

void Animator::Enter(std::string_view state, float fadeSeconds) {
    const AnimationClip* found = animations ? animations->Find(state) : nullptr;
    if (!found) {
        return WriteLog(LogType::Error, fmt::format("the animator of {} has no state \"{}\"",
                                                    EscapeControls(Owner().name), EscapeControls(state)));
    }
    // Points at the clip but shares ownership of the whole set, so the clip and the tracks in
    // `bindings` stay valid if `animations` is replaced while it plays.
    clip = {animations, found};
    time = 0;
    fade = fadeSeconds;
    justEntered = true;
    ranOut = false;
    bindings.clear();
    // Objects are looked up once, here. A track whose path finds nothing is left out until the
    // state is entered again.
    for (const AnimationTrack& track : clip->tracks) {
        if (const auto object = Owner().FindChild(track.path)) {
            bindings.push_back({&track, object, Read(*object, track.property)});
        }
    }
}

void Animator::OnLateFrame() {
    if (!clip || ranOut) return;
    // The first frame after entering shows the clip at time 0, whatever that frame's delta.
    if (!std::exchange(justEntered, false)) time += speed * (unscaledTime ? Time::UnscaledDelta() : Time::Delta());
    // A loop without length would divide by zero in fmod, so it is treated as a clip that runs
    // once.
    const bool loops = clip->loop && clip->length > 0;
    const float at = float(loops ? std::fmod(time, clip->length) : std::min<double>(time, clip->length));

    // Switching an object on or off runs its behaviours, which may restart or stop this animator.
    const auto playing = clip;
    // OnDisable clears `clip`, and Enter sets `justEntered`. Either one replaces the bindings, so
    // the rest of this pass must be dropped.
    const auto undisturbed = [&] { return clip && !justEntered; };
    for (std::size_t i = 0; i < bindings.size() && undisturbed(); ++i) Pose(bindings[i], at);

    // The final pose has been written by now. A clip of 0.2 seconds with a fade of 0.5 goes on
    // until 0.5, so that the blend can finish.
    if (!undisturbed() || loops || time < std::max(clip->length, fade)) return;
    ranOut = true;
    if (!clip->next.empty()) Play(playing->next);
}

void Animator::Pose(const Binding& binding, float at) const {
    if (!binding.object) return;
    // These names bind by position and so depend on the order of AnimationTrack's members.
    const auto& [path, property, keys] = *binding.track;
    // The first key later than `at`. Before the first key and after the last one the value stays
    // level.
    const auto next = std::ranges::upper_bound(keys, at, {}, &AnimationKey::time);
    const AnimationKey& last = next == keys.begin() ? *next : *(next - 1);
    Vec4 value = last.value;
    if (next != keys.begin() && next != keys.end()) {
        // The ease is that of the key being approached. With linear keys of 10 at 0 seconds and 20
        // at 1 second, 0.25 gives 12.5. `next` is strictly later than `last`, so the division is
        // never by zero.
        value = LerpUnclamped(value, next->value, Eased(next->ease, (at - last.time) / (next->time - last.time)));
    }
    if (time < fade) {
        Vec4 from = binding.fadeFrom;
        // From 350 to 10 degrees the remainder of 340 is -20, so the fade starts at -10 and turns
        // 20 degrees, not 340.
        if (property == rotation) from.x = value.x + std::remainder(from.x - value.x, 360.0f);  // The short way round.
        // Measured by the full time and not by `at`, so a looping clip doesn't begin its fade
        // again on each round.
        value = Lerp(from, value, float(time / fade));
    }
    Write(*binding.object, property, value, last);
}

}  // namespace Engine
