/*
 * Small helpers that screen code calls one by one; they keep no state of their own. Those that
 * touch assets go through the AssetManager singleton, and the rest work only on their arguments or
 * the current screen size.
 */
#include "ui/UIUtility.h"

#include <charconv>

#include "assets/AssetManager.h"
#include "engine/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/logging/Logger.h"
#include "ui/UIBase.h"

using namespace Engine;

namespace UIUtility {

void DoAction(const Action& action) {
    if (action) action();
}

bool Check4x3() {
    // The casts keep the fraction. A 1280x800 screen gives 1.6, which is 0.27 from 4:3 and 0.18
    // from 16:9, so the answer is false.
    const float ratio = float(Screen::width) / float(Screen::height);
    return std::abs(m_ratio_4x3 - ratio) < std::abs(m_ratio_16x9 - ratio);
}

void ReferenceUIAndBinds(UIBase& ui, UIWidgetBinds& binds) { ui.BindWidgetToLuaTable(binds); }

// The engine's release of what nothing holds, from the bundles as well as the built-in resources.
void ReleaseUIResource(const UIBase&) { Corvane::AssetManager::Instance().UnloadUnusedAssets(); }

Ref<Transform> FindByName(Transform& root, std::string_view name) {
    Ref<Transform> found;
    root.Owner().ForEachInTree(Include::Inactive, [&](SceneObject& object) {
        // The walk goes on after a match, so the test of found is what makes the first of several
        // equal names win.
        if (!found && object.name == name) found = object.Node();
    });
    return found;
}

void SetSpriteName(Image& image, int assetID, const std::string& name) {
    const auto sprite = Corvane::AssetManager::Instance().LoadSprite(assetID, name);
    if (!sprite) return Logger::LogError("_sprite is null!");
    image.sprite = sprite;
}

Vec2 GetSpritePivotNormalize(const Sprite& sprite) { return sprite.pivot; }

Color HexToColor(std::string_view hex) {
    constexpr std::size_t Digits = 8;
    std::uint32_t bytes = 0;
    // The length is tested first, because from_chars would otherwise read past the end of a short
    // view. Comparing ptr with the end rejects text whose hex digits stop early, such as
    // "FF80zz00".
    if (hex.size() < Digits || std::from_chars(hex.data(), &hex[0] + Digits, bytes, 16).ptr != hex.data() + Digits) {
        throw FormatError(Format("\"{0}\" is no RRGGBBAA colour", hex));
    }
    // "FF8000FF" parses to 0xFF8000FF, whose bytes from the top are 255, 128, 0 and 255, giving
    // about (1, 0.5, 0, 1).
    return Color(bytes >> 24, bytes >> 16 & 0xFF, bytes >> 8 & 0xFF, bytes & 0xFF) / 255.0f;
}

}  // namespace UIUtility
