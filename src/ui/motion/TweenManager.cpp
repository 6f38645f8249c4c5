#include "ui/motion/TweenManager.h"

#include <cmath>

#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/ui/Text.h"

namespace Corvane {

using namespace Engine;

namespace {

Ref<ValueTweener> Delayed(Ref<ValueTweener> tweener, float startDelay, float overStay) {
    if (tweener) tweener->SetStartDelayTime(startDelay).SetOverDelayTime(overStay);
    return tweener;
}

std::vector<std::string> CharactersOf(std::string_view text) {
    std::vector<std::string> characters;
    while (!text.empty()) AppendCodePoint(characters.emplace_back(), TakeCodePoint(text));
    return characters;
}

}  // namespace

Ref<TransformTweener> TweenManager::ChangeTransform(EN_TransformTweenerType type, EN_TweenerPlayMode mode, Node target,
                                                    Vec3 targetValue, float duration, Action callback, int limit,
                                                    float startDelay, float overStay, bool ignoreTimeScale,
                                                    bool clearSameType, bool restoreStart, Vec3 change) {
    if (duration <= 0 || !target) return {};
    ResetTransTweener(clearSameType, restoreStart, type, target);
    const auto tweener = target->Owner().AddComponent<TransformTweener>();
    tweener->ChangeTransform(type, mode, target, targetValue, duration, startDelay, overStay, limit,
                             std::move(callback), ignoreTimeScale, change);
    return tweener;
}

Ref<TransformTweener> TweenManager::ChangeTransform(EN_TransformTweenerType type, Node target, Vec3 targetValue,
                                                    float duration, float startDelay, float overStay, Action callback) {
    return ChangeTransform(type, EN_TweenerPlayMode::Once, target, targetValue, duration, std::move(callback), 1,
                           startDelay, overStay, false, true, true, Vec3(0));
}

void TweenManager::ResetTransTweener(bool isClear, bool isResumeStartInfo, EN_TransformTweenerType type, Node target) {
    if (!isClear || !target) return;
    for (const auto& tweener : target->Owner().GetComponents<TransformTweener>()) {
        tweener->Destroy(isResumeStartInfo, type);
    }
}

void TweenManager::ChangeRectTransformPos(Ref<RectNode> rectangle, Vec3 start, Vec3 end, float time, float startDelay,
                                          Action callback) {
    KillValueTweener(rectangle);
    const auto tweener = CreateValueTweener(
        rectangle, 0, 1, time, [=](float x) { rectangle->SetAnchoredPosition(LerpUnclamped(start, end, x)); });
    if (tweener) tweener->SetOverCallBack(std::move(callback)).SetStartDelayTime(startDelay).Open();
}

Ref<ValueTweener> TweenManager::ChangeScale(Node target, Vec3 start, Vec3 end, float duration, float startDelay,
                                            float overStay) {
    const auto scale = [=](float x) { target->localScale = LerpUnclamped(start, end, x); };
    return Delayed(CreateValueTweener(target, duration, scale), startDelay, overStay);
}

Ref<ValueTweener> TweenManager::ClipScale(Node target, float duration, float startDelay, float overStay) {
    const auto fold = [=](float x) { target->localScale = {1, Clamp01(std::abs(2 * x - 1)), 1}; };
    return Delayed(CreateValueTweener(target, duration, fold), startDelay, overStay);
}

Ref<ValueTweener> TweenManager::TextOneByOne(std::string_view text, Ref<Text> label, Node target, float timePerUnit,
                                             float startDelay, float overStay) {
    label->SetText("");
    const auto units = ShowLogInfo(text);
    const auto count = static_cast<float>(units.size());
    auto type = [=, shown = std::size_t(0)](float x) mutable {
        if (!label) return;
        // Rounding may carry x a hair past 1.
        const auto due = static_cast<std::size_t>(std::ceil(count * Clamp01(x)));
        for (; shown < due; ++shown) label->SetText(label->GetText() + units[shown]);
    };
    return Delayed(CreateValueTweener(target, count * timePerUnit, type), startDelay, overStay);
}

Ref<ValueTweener> TweenManager::CreateValueTweener(Node target, float start, float end, float duration,
                                                   OnValue onValue) {
    if (start == end) return {};
    return CreateValueTweener(target, start, (end - start) / duration, 0, duration, std::move(onValue));
}

Ref<ValueTweener> TweenManager::CreateValueTweener(Node target, float start, float speed, float addSpeed,
                                                   float duration, OnValue onValue) {
    if (!target || duration <= 0) return {};
    const auto tweener = target->Owner().AddComponent<ValueTweener>();
    tweener->SetProperty(start, speed, addSpeed, duration, std::move(onValue));
    return tweener;
}

Ref<ValueTweener> TweenManager::CreateValueTweener(Node target, float duration, OnValue onValue) {
    return CreateValueTweener(target, 0, 1, duration, std::move(onValue));
}

void TweenManager::KillValueTweener(Ref<Component> target) {
    if (!target) return;
    for (const auto& tweener : target->Owner().GetComponents<ValueTweener>()) tweener->Kill();
}

std::vector<std::string> TweenManager::ShowLogInfo(std::string_view text) {
    const auto pieces = Split(ReplaceAll(text, ">", "<"), '<');
    std::vector<std::vector<std::string>> lists;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        lists.push_back(CharactersOf(pieces[i]));
        if (pieces[i] != "/color" || i < 2) continue;
        for (auto& character : lists[i - 1]) character = Format("<{0}>{1}</color>", pieces[i - 2], character);
        lists[i - 2].clear();
        lists[i].clear();
    }
    std::vector<std::string> units;
    for (const auto& list : lists) units.insert(units.end(), list.begin(), list.end());
    return units;
}

}  // namespace Corvane
