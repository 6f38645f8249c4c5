// The packaged interface, and blank screens whose flags and templates a test chooses.
#pragma once

#include <gtest/gtest.h>

#include "assets/AssetManager.h"
#include "assets/AssetManagerSetup.h"
#include "engine/scene/Scenes.h"
#include "support/Harness.h"
#include "support/Taps.h"
#include "ui/UIManager.h"

// Records its hooks. `setUp` stands for the rest of its constructor.
template <int Number, class Binds = UIWidgetBinds>
class Probe : public SingletonUI<Probe<Number, Binds>, Binds> {
public:
    static constexpr auto Kind = static_cast<EUIType>(900 + Number);
    static inline std::function<void(UIBase&)> setUp, onStart, onUpdate;
    static inline std::string calls;
    static inline std::string shown;  // "on " when it is shown or uncovered, "off " when hidden or covered.

    Probe() : Probe::SingletonUI(Kind, "Probe" + std::to_string(Number)) {
        if (setUp) setUp(*this);
    }

    // Hands the asset service an empty template for this screen, and returns its root.
    static Engine::SceneObject& Supply() {
        auto root =
            std::make_unique<Engine::SceneObject>("Probe" + std::to_string(Number), Engine::NodeKind::Rectangle);
        root->Rectangle().anchorMin = Engine::Vec2(0);
        root->Rectangle().anchorMax = Engine::Vec2(1);
        const auto supplied = std::make_shared<Engine::Template>(std::move(root));
        Corvane::AssetManager::Instance().PutAssetToCache(static_cast<int>(Kind), supplied);
        return supplied->Root();
    }

    static Engine::Ref<Probe> Open(std::function<void(UIBase&)> flags = {}) {
        if (!Corvane::AssetManager::Instance().GetAssetFromCache(static_cast<int>(Kind))) Supply();
        setUp = std::move(flags);
        return UIManager::Instance().OpenUI<Probe>();
    }

private:
    void DoStart() override {
        calls += "start ";
        if (onStart) onStart(*this);
    }
    void DoOpen(const Corvane::Args&) override { calls += "open "; }
    void DoUpdate(int) override {
        calls += "update ";
        if (onUpdate) onUpdate(*this);
    }
    void DoClose() override { calls += "close "; }
    void OnEnable() override { shown += "on "; }
    void OnDisable() override { shown += "off "; }
};

class ScreenFixture : public testing::Test {
protected:
    ScreenFixture() {
        AssetManagerSetup::Setup();
        Engine::Scenes::Offer({{"Empty"}, [] { return Engine::World::Trees(); }});
        ChangeScene();
    }

    static UIManager& Screens() { return UIManager::Instance(); }

    static void ChangeScene() {
        Testing::RunFrames();
        Engine::Scenes::Load("Empty");
        Testing::RunFrames();
    }
};
