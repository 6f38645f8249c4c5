// The framework's own linear tweens, on which the screens' open and close animations are built. A tween is a component
// on its target and ends with it. A missing target or a duration of 0 or less makes no tween and calls nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "ui/motion/BaseTweener.h"

namespace Engine {
class Text;
}

namespace Corvane {

// A home for names shared by the tweens; it holds none yet.
class TweenDefine {};

class TweenManager : public Singleton<TweenManager> {
public:
    using Node = Engine::Ref<Engine::Transform>;
    using Tweener = Engine::Ref<ValueTweener>;
    using OnValue = ValueTweener::EventValueChange;

    // A zero `change` means the whole way to the target value.
    Engine::Ref<TransformTweener> ChangeTransform(EN_TransformTweenerType type, EN_TweenerPlayMode mode, Node target,
                                                  Engine::Vec3 targetValue, float duration, Engine::Action callback,
                                                  int limit, float startDelay, float overStay, bool ignoreTimeScale,
                                                  bool clearSameType, bool restoreStart, Engine::Vec3 change);
    // Once, in game time, after undoing the running tweens of that property.
    Engine::Ref<TransformTweener> ChangeTransform(EN_TransformTweenerType type, Node target, Engine::Vec3 targetValue,
                                                  float duration, float startDelay = 0, float overStay = 0,
                                                  Engine::Action callback = {});
    void ResetTransTweener(bool isClear, bool isResumeStartInfo, EN_TransformTweenerType type, Node target);

    // Ends every other value tween of the object first.
    void ChangeRectTransformPos(Engine::Ref<Engine::RectNode> rectangle, Engine::Vec3 start, Engine::Vec3 end,
                                float time, float startDelay = 0, Engine::Action callback = {});

    // The tweeners below wait for their Open.
    Tweener ChangeScale(Node target, Engine::Vec3 start, Engine::Vec3 end, float duration, float startDelay = 0,
                        float overStay = 0);
    // Folds the target flat and opens it again.
    Tweener ClipScale(Node target, float duration, float startDelay = 0, float overStay = 0);
    // Types the text into the label.
    Tweener TextOneByOne(std::string_view text, Engine::Ref<Engine::Text> label, Node target, float timePerUnit,
                         float startDelay = 0, float overStay = 0);
    // None when start and end are equal.
    Tweener CreateValueTweener(Node target, float start, float end, float duration, OnValue onValue);
    Tweener CreateValueTweener(Node target, float start, float speed, float addSpeed, float duration, OnValue onValue);
    // From 0 to 1.
    Tweener CreateValueTweener(Node target, float duration, OnValue onValue);

    // Ends every value tween of the component's object, without callbacks.
    void KillValueTweener(Engine::Ref<Engine::Component> target);

    // One unit for each character of a rich text; a coloured one carries its own pair of tags.
    static std::vector<std::string> ShowLogInfo(std::string_view text);
};

}  // namespace Corvane
