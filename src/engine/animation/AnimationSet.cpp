/*
 * Reads an animation set from JSON and checks it, so that the animator can rely on its shape. Read
 * goes down from set to clip to track to key, and each level throws ContentError for content it
 * can't accept. Names that refer to other clips are checked only once all the clips are in.
 */
#include "engine/animation/AnimationSet.h"

#include "engine/assets/JsonFields.h"
#include "engine/render/Sprite.h"

namespace Engine {
namespace {

Vec4 ReadValue(const Json& value, AnimatedProperty property) {
    using enum AnimatedProperty;
    if (property == color) return JsonFields::Value<Color>(value);
    if (property == active) return Vec4(JsonFields::Value<bool>(value));
    // Scale may be a pair or a single number for both axes.
    if (property == position || (property == scale && !value.is_number()))
        return {JsonFields::Value<Vec2>(value), 0, 0};
    return Vec4(JsonFields::Value<float>(value));
}

// The third element overrides the track's ease for this key alone. Which member is filled, sprite
// or value, depends on the track's property.
AnimationKey ReadKey(const Json& json, AnimatedProperty property, Ease ease, const AssetFinder& find) {
    if (!json.is_array() || json.size() < 2 || json.size() > 3) throw ContentError("a key is [seconds, value, ease]");
    AnimationKey key{.time = JsonFields::Value<float>(json[0]),
                     .ease = json.size() > 2 ? JsonFields::Value<Ease>(json[2]) : ease};
    if (property == AnimatedProperty::sprite) {
        key.sprite = JsonFields::Value<std::shared_ptr<Sprite>>(json[1], find);
    } else {
        key.value = ReadValue(json[1], property);
    }
    return key;
}

AnimationTrack ReadTrack(const Json& json, const AssetFinder& find) {
    AnimationTrack track;
    Ease ease = Ease::Linear;
    JsonFields fields(json);
    // These must be read before the keys, which need the property to know their form and the ease
    // as their default.
    fields("path", track.path)("property", track.property)("ease", ease);
    Within(track.path + "." + EnumName(track.property), [&] {
        for (const Json& key : fields.TakeList("keys")) track.keys.push_back(ReadKey(key, track.property, ease, find));
        fields.Finish();
        // Animator::Pose and ReadClip both rely on at least one key and on the order. Two keys at
        // the same time are allowed and make a jump: from that time on the later one counts.
        if (track.keys.empty() || !std::ranges::is_sorted(track.keys, {}, &AnimationKey::time)) {
            throw ContentError("expected keys, in order of time");
        }
    });
    return track;
}

AnimationClip ReadClip(const Json& json, const AssetFinder& find) {
    AnimationClip clip;
    JsonFields fields(json);
    fields("name", clip.name);
    Within(clip.name, [&] {
        for (const Json& track : fields.TakeList("tracks")) {
            // The last key of each track is its latest, so tracks that end at 0.5 and 0.8 seconds
            // give the clip a length of 0.8.
            clip.length = std::max(clip.length, clip.tracks.emplace_back(ReadTrack(track, find)).keys.back().time);
        }
        // Read after the tracks, so that a length given in the file replaces the one found from
        // the keys.
        fields("length", clip.length)("loop", clip.loop)("trigger", clip.trigger)("next", clip.next);
        fields.Finish();
    });
    return clip;
}

}  // namespace

std::shared_ptr<AnimationSet> AnimationSet::Read(std::string_view json, const AssetFinder& find) {
    const Json root = ParseContentJson(json);
    auto set = std::make_shared<AnimationSet>();
    JsonFields fields(root);
    fields("default", set->defaultState);
    for (const Json& clip : fields.TakeList("clips")) set->clips.push_back(ReadClip(clip, find));
    fields.Finish();

    const auto checkState = [&](const std::string& state) {
        if (!state.empty() && !set->Find(state)) throw ContentError("there is no clip \"" + state + "\"");
    };
    checkState(set->defaultState);
    // `next` may name a clip further down the list, so this can't be done while reading.
    for (const AnimationClip& clip : set->clips) {
        // Find returns the first clip of a name, so a later one with the same name gets another
        // address back.
        if (set->Find(clip.name) != &clip) throw ContentError("two clips are named \"" + clip.name + "\"");
        checkState(clip.next);
    }
    return set;
}

// The pointer leads into `clips` and lasts only until that vector is changed or destroyed.
const AnimationClip* AnimationSet::Find(std::string_view state) const {
    const auto clip = std::ranges::find(clips, state, &AnimationClip::name);
    return clip == clips.end() ? nullptr : &*clip;
}

}  // namespace Engine
