/*
 * Brings widgets into the current language in two ways. The components that act once read a table
 * row or build a picture path. Those with OnFrame compare the language they last handled with the
 * current one, so a frame without a change costs one comparison, and after a change they fetch the
 * new asset through the hooks. Each records the language at the end, so an early return means
 * another try in the next frame.
 */
#include "config/language/LanguageTools.h"

#include "assets/AssetManager.h"
#include "config/tables/Tables.h"
#include "engine/render/Font.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Hooks = LanguageManager;

// The one font that the UIFontLanguageTool components share. It starts with id 0 and no font, so
// an id of 0 from the hook loads nothing.
struct SharedFont {
    int fontID = 0;
    std::shared_ptr<Engine::Font> font;
};

ELanguageType Current() { return LanguageManager::Instance().CurLanguage(); }

// With a base id of 1000, ZH_Hans (1) gives 1001 and English (3) gives 1003.
int LocalisedId(int baseId) { return baseId + static_cast<int>(Current()); }

std::shared_ptr<Engine::Font> LoadFont(int assetId) {
    return Engine::AssetAs<Engine::Font>(Hooks::loadObject(assetId));
}

}  // namespace

void TextLanguage::OnCreate() {
    if (auto* text = Owner().TryGet<Engine::Text>()) text->SetText(LanguageManager::GetTextById(key));
}

void UITextLanguageTool::OnFirstFrame() {
    if (imageLanguage == Current()) return;
    auto* text = Owner().TryGet<Engine::Text>();
    if (const auto row = CSVText::GetText(id); row && text) text->SetText(row->text());
    imageLanguage = Current();
}

void ImageLanguage::OnCreate() {
    auto* image = Owner().TryGet<Engine::Image>();
    if (!image) return;
    const bool isDefault = Current() == LanguageManager::Instance().defaultLanguage;
    const std::string path = "UI/Texture/" + imageName + (isDefault ? "" : Engine::EnumName(Current()));
    image->sprite = Corvane::AssetManager::Instance().LoadSprite(path, "", ".png");
}

void UIImageLanguageTool::OnFrame() {
    if (imageLanguage == Current() || !Hooks::getTextureID || !Hooks::loadSprite) return;
    auto* image = Owner().TryGet<Engine::Image>();
    if (!image || !image->sprite) return;
    const int assetId = LocalisedId(Hooks::getTextureID(image->sprite->texture->name));
    // If no sprite comes back, the old picture stays. The language is recorded all the same, so
    // the load is not repeated every frame.
    if (auto sprite = Hooks::loadSprite(assetId, image->sprite->name)) image->sprite = std::move(sprite);
    imageLanguage = Current();
}

void UIImageFontLanguageTool::OnFrame() {
    if (fontImageLanguage == Current() || !Hooks::getImageFontID || !Hooks::loadObject) return;
    auto* text = Owner().TryGet<Engine::Text>();
    if (!text || !text->font) return;
    if (auto font = LoadFont(LocalisedId(Hooks::getImageFontID(text->font->name)))) text->font = std::move(font);
    fontImageLanguage = Current();
}

void UIFontLanguageTool::OnFrame() {
    if (fontLanguage == Current() || !Hooks::getFontID || !Hooks::loadObject || !Hooks::setFont) return;
    auto& shared = Engine::Forever<SharedFont>();
    // The first component to run after a change loads the font, and the others find the same id
    // and reuse it. The id is kept even when the load gives no font, so that one is not tried
    // again until the id changes.
    if (const int id = Hooks::getFontID(); id != shared.fontID) shared = {id, LoadFont(id)};
    if (auto* text = Owner().TryGet<Engine::Text>(); text && shared.font) Hooks::setFont(*text, shared.font);
    fontLanguage = Current();
}

void RegisterLanguageComponents() {
    Engine::ComponentTypes::Register<TextLanguage, UITextLanguageTool, ImageLanguage, UIImageLanguageTool,
                                     UIImageFontLanguageTool, UIFontLanguageTool>();
}
