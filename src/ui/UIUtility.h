// The screens' open and close animations, the fly-ins of list items, and small helpers for screen code.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "ui/UIConfig.h"

namespace Engine {
class Graphic;
class Image;
class Sprite;
}  // namespace Engine
class UIBase;
class UIWidgetBinds;

namespace UIUtility {

inline constexpr int m_width_4x3 = 1280;
inline constexpr int m_height_4x3 = 960;
inline constexpr int m_width_16x9 = 1280;
inline constexpr int m_height_16x9 = 720;
inline constexpr float m_ratio_4x3 = 1.3333334f;
inline constexpr float m_ratio_16x9 = 1.7777778f;
inline constexpr std::string_view m_suffix_4x3 = "_1280x960";
inline constexpr std::string_view m_suffix_16x9 = "_1280x720";
inline constexpr std::string_view m_url_prefix = "UI/Template/GUI/";
inline constexpr int WidthGameUse = 1280;
inline constexpr int HeightGameUse = 720;

// Starts the animation and runs the action at its end; never for None, nor when the node is destroyed first. `time1` is
// the main step and `time2` the settling after it. Slides run in game time, the others in real time. An animation that
// still runs on the node gives way, without its action.
void OpenUI(Engine::Transform& node, EUIOpenType type, bool open, Engine::Action action, float time1, float time2,
            int pingpongCount);
void DoAction(const Engine::Action& action);

// Flies in or fades one item of a list, later the higher its index. Past `maxIndex` nothing happens.
void TweenScrollItem(EUIOpenType type, Engine::RectNode& rectangle, int index, int maxIndex, float delay,
                     float duration, float movementScale, float deltaDelay, Engine::Action callback = {});
// These two overshoot by a tenth, and take half the duration again to come back.
void TweenMovement(Engine::RectNode& rectangle, Engine::Vec3 movement, float duration, float delay, bool needFadeIn,
                   Engine::Action callback = {});
void TweenScale(Engine::Transform& node, Engine::Vec3 from, Engine::Vec3 to, float duration, float delay,
                Engine::Action callback, bool ignoreTimeScale);

// Whether the screen's shape is nearer 4:3 than 16:9.
bool Check4x3();
inline std::string GetAssetName(std::string_view name) { return std::string(name); }
inline std::string GetUIUrl(std::string_view name) { return std::string(m_url_prefix).append(name); }
void ReferenceUIAndBinds(UIBase& ui, UIWidgetBinds& binds);
void ReleaseUIResource(const UIBase& occasion);

// The root and inactive objects count too.
Engine::Ref<Engine::Transform> FindByName(Engine::Transform& root, std::string_view name);
template <class T>
Engine::Ref<T> Find(Engine::Transform& root, std::string_view name) {
    const auto node = FindByName(root, name);
    return node ? node->Owner().GetComponent<T>() : nullptr;
}

// Keeps the old sprite, after an error line, when the collection has none of that name.
void SetSpriteName(Engine::Image& image, int assetID, const std::string& name);
Engine::Vec2 GetSpritePivotNormalize(const Engine::Sprite& sprite);
// From "RRGGBBAA". Throws FormatError for anything else.
Engine::Color HexToColor(std::string_view hex);

// Switches a scene object or a component's object, if it exists. For a graphic, only the graphic itself.
template <class T>
void SetObjActive(const Engine::Ref<T>& target, bool active) {
    if (!target) return;
    if constexpr (std::is_same_v<T, Engine::SceneObject>) {
        target->SetActive(active);
    } else if constexpr (std::is_base_of_v<Engine::Graphic, T>) {
        target->SetEnabled(active);
    } else {
        target->Owner().SetActive(active);
    }
}

}  // namespace UIUtility
