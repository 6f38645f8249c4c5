// The current language and its translations. Texts are written in Simplified Chinese, which is also their key; one
// that has no translation is shown with a marker in front. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/Asset.h"
#include "engine/base/Format.h"
#include "framework/core/Singleton.h"

namespace Engine {
class Font;
class Sprite;
class Text;
}  // namespace Engine

// The name is stored in the preferences and ends the translation table's name; the number goes to the game server.
enum class ELanguageType { None, ZH_Hans, ZH_Hant, English, Japan };
NAME_ENUM(ELanguageType, None, ZH_Hans, ZH_Hant, English, Japan)

class LanguageManager : public Corvane::Singleton<LanguageManager> {
public:
    using LoadHandler = std::function<std::shared_ptr<Engine::Asset>(int assetId)>;
    using LoadSpriteHandler = std::function<std::shared_ptr<Engine::Sprite>(int assetId, const std::string& name)>;
    using GetTextureID = std::function<int(const std::string& textureName)>;
    using GetImageFontID = std::function<int(const std::string& fontName)>;
    using GetFontID = std::function<int()>;
    using GetLanguageBySystem = std::function<ELanguageType()>;
    using SetFont = std::function<void(Engine::Text&, const std::shared_ptr<Engine::Font>&)>;

    static constexpr std::string_view key = "Language";

    // For a build with localised pictures or fonts; see LanguageTools.h.
    static inline LoadHandler loadObject;
    static inline LoadSpriteHandler loadSprite;
    static inline GetTextureID getTextureID;
    static inline GetImageFontID getImageFontID;
    static inline GetFontID getFontID;
    static inline GetLanguageBySystem getLanguageBySystem;
    static inline SetFont setFont;

    // Used when no choice is stored. With None, Init takes the system's language.
    ELanguageType defaultLanguage = ELanguageType::ZH_Hans;

    LanguageManager() { ReadLanguage(); }
    void Init() { ReadLanguage(); }

    ELanguageType CurLanguage() const { return curLanguage; }
    // Also stores the choice.
    void SetLanguage(ELanguageType language);

    // "#" in front marks a missing translation, and "※" an empty one.
    std::string GetLanguageValue(std::string_view source, std::string_view tableName) const;

    // A row of the text table, with its "{0}" placeholders filled when there are arguments. "Error" for a missing or
    // empty row, and "" when the arguments do not fit.
    template <class... Args>
    std::string GetText(int id, const Args&... args) const {
        return FillText(id, std::array<Engine::FormatArg, sizeof...(Args)>{Engine::FormatArg(args)...});
    }
    template <class... Args>
    static std::string GetTextById(int id, const Args&... args) {
        return Instance().GetText(id, args...);
    }

    // The steps of choosing and loading a language.
    void ReadLanguage();
    void SetDefaultLanguage();
    void GetLanguage();
    void ReloadLanguageCSV();
    void LoadLanguageBytes();
    static std::string GetLanguageKey(std::string_view source, std::string_view tableName);

private:
    static std::string FillText(int id, std::span<const Engine::FormatArg> args);

    ELanguageType curLanguage = ELanguageType::ZH_Hans;
    std::unordered_map<std::string, std::string> language_dict;
};

namespace LanguageHelper {

// How code looks up its own Chinese texts.
std::string GetText(std::string_view source);

}  // namespace LanguageHelper
