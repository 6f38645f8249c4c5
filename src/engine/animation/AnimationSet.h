// Keyframed clips for one kind of object. Each clip is also the animator's state of that name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/assets/Asset.h"
#include "engine/base/Math.h"

namespace Engine {

class Sprite;

enum class AnimatedProperty { position, x, y, rotation, scale, color, alpha, active, sprite };
NAME_ENUM(AnimatedProperty, position, x, y, rotation, scale, color, alpha, active, sprite)

struct AnimationKey {
    float time = 0;
    Vec4 value{0};  // As many numbers as the property has.
    std::shared_ptr<Sprite> sprite;
    Ease ease = Ease::Linear;  // Of the way from the key before to this one.
};

struct AnimationTrack {
    std::string path;  // Child names from the animator's object down; empty for that object itself.
    AnimatedProperty property = AnimatedProperty::position;
    std::vector<AnimationKey> keys;  // At least one, in order of time.
};

struct AnimationClip {
    std::string name;
    float length = 0;  // Seconds.
    bool loop = false;
    std::string trigger;  // Starts this clip, from any state.
    std::string next;     // The state that follows when the clip has run out.
    std::vector<AnimationTrack> tracks;
};

class AnimationSet : public Asset {
public:
    std::vector<AnimationClip> clips;
    std::string defaultState;  // Plays when the animator is switched on; may be empty.

    // From the JSON form (docs/content.md). Throws ContentError.
    static std::shared_ptr<AnimationSet> Read(std::string_view json, const AssetFinder& find);

    // Null when there is none.
    const AnimationClip* Find(std::string_view state) const;
};

}  // namespace Engine
