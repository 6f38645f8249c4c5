// Plays the clips of an animation set on its object and those below it, after the frame's updates and tweens. A
// property that the playing clip does not name keeps its value, and a clip that has run out writes nothing more.
#pragma once

#include <span>

#include "engine/animation/AnimationSet.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Animator : public Behaviour {
public:
    std::shared_ptr<AnimationSet> animations;
    float speed = 1;
    bool unscaledTime = false;

    // From the state's start. Each of these logs an error for an unknown name and changes nothing.
    void Play(std::string_view state);
    // Blends from the present pose into the state, over that fraction of the current state's length.
    void CrossFade(std::string_view state, float fraction);
    void SetTrigger(std::string_view trigger);

    std::span<const AnimationClip> Clips() const;
    // Empty when nothing has played since the animator was last switched off.
    std::string_view CurrentState() const;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    struct Binding {
        const AnimationTrack* track;
        Ref<SceneObject> object;
        Vec4 fadeFrom;
    };

    void Enter(std::string_view state, float fadeSeconds);
    void Pose(const Binding& binding, float at) const;

    std::shared_ptr<const AnimationClip> clip;
    std::vector<Binding> bindings;
    double time = 0;
    float fade = 0;
    bool justEntered = false;
    bool ranOut = false;
};

}  // namespace Engine
