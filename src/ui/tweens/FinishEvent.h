// The finished event of a tween or an animation group. A template may set its first listeners: each shows or hides
// one of the template's objects, or plays the animation group on it (its tweens when it has none). They run before
// the listeners added in code, and Clear leaves them, as it leaves everything else the template set.
#pragma once

#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace TweenAni {

struct FinishCall {
    enum class Call { Show, Hide, PlayForward, PlayReverse };
    friend NAME_ENUM(Call, Show, Hide, PlayForward, PlayReverse);

    Engine::Ref<Engine::SceneObject> target;
    Call call = Call::Show;

    void Describe(Engine::Fields& fields) { fields("target", target)("call", call); }
    // Nothing once the target is gone.
    void operator()() const;
};

template <class Sender>
class FinishEvent : public Engine::Event<Sender&> {
public:
    std::vector<FinishCall> calls;

    void operator()(Sender& sender) const {
        for (const FinishCall& call : calls) call();
        Engine::Event<Sender&>::operator()(sender);
    }
};

}  // namespace TweenAni
