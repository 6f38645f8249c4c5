// Components that give a widget the text, picture or font of the current language.
#pragma once

#include "config/language/LanguageManager.h"
#include "engine/scene/Behaviour.h"

// Sets its object's text, when it is created, to a row of the text table.
class TextLanguage : public Engine::Behaviour {
public:
    int key = 0;

    void Describe(Engine::Fields& fields) override { fields("key", key); }
    void OnCreate() override;
};

// The same in its first frame, unless the template is in the current language already. A missing row changes nothing.
class UITextLanguageTool : public Engine::Behaviour {
public:
    int id = 0;
    ELanguageType imageLanguage = ELanguageType::None;

    void Describe(Engine::Fields& fields) override { fields("id", id)("imageLanguage", imageLanguage); }
    void OnFirstFrame() override;
};

// Sets its object's image, when it is created, to UI/Texture/<imageName>. In any language but the default one, that
// language's name follows.
class ImageLanguage : public Engine::Behaviour {
public:
    std::string imageName;

    void Describe(Engine::Fields& fields) override { fields("imageName", imageName); }
    void OnCreate() override;
};

// The rest follow every change of language through the hooks of LanguageManager, and keep trying while a hook is not
// set. The asset of a language has the base asset's id plus the language's number.
class UIImageLanguageTool : public Engine::Behaviour {
public:
    ELanguageType imageLanguage = ELanguageType::None;

    void Describe(Engine::Fields& fields) override { fields("imageLanguage", imageLanguage); }
    void OnFrame() override;
};

class UIImageFontLanguageTool : public Engine::Behaviour {
public:
    ELanguageType fontImageLanguage = ELanguageType::None;

    void Describe(Engine::Fields& fields) override { fields("fontImageLanguage", fontImageLanguage); }
    void OnFrame() override;
};

// All of these share one font, which is loaded once for each language.
class UIFontLanguageTool : public Engine::Behaviour {
public:
    ELanguageType fontLanguage = ELanguageType::None;

    void Describe(Engine::Fields& fields) override { fields("fontLanguage", fontLanguage); }
    void OnFrame() override;
};

void RegisterLanguageComponents();
