/*
 * Hosts a UIBindEffect on the second of two open screens and checks its sorting, its timing and
 * its end. The effect is found by id among templates that the fixture puts into the asset cache,
 * and it appears once frames run. The component's times are in milliseconds, while RunFor takes
 * seconds.
 */
#include "ScreenFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/ordering/UIBindEffect.h"

using namespace Engine;
using namespace Testing;

namespace {

class BindEffect : public ScreenFixture {
protected:
    BindEffect() {
        for (const auto& [id, name] : {std::pair(801, "Glow"), {802, "Stars"}}) {
            auto root = std::make_unique<SceneObject>(name, NodeKind::Plain);
            root->AddComponent<SpriteRenderer>();
            Corvane::AssetManager::Instance().PutAssetToCache(id, std::make_shared<Template>(std::move(root)));
        }
        Probe<1>::Open();
        effect = SceneObject::Create("Host", Probe<2>::Open()->Root())->AddComponent<UIBindEffect>();
        effect->effect_id = 801;
    }

    Ref<UIBindEffect> effect;
};

TEST_F(BindEffect, StaysAboveItsScreenAndIsReplacedByAnotherId) {
    // Announced up front; the renderer destroyed near the end of the test gives rise to them.
    ExpectErrors({"这个空了", "a destroyed SpriteRenderer was used"});
    effect->customorder = 2;
    effect->SetTextureOffsetY(0.5f);
    RunFrames();
    const auto renderer = Shown("Glow").GetComponent<Renderer>();
    EXPECT_EQ(renderer->sortingOrder, 4103);
    EXPECT_EQ(renderer->OwnMaterial().textureOffset.y, 0.5f);
    Probe<1>::Instance()->Close();
    // Closing the screen below lowers the order by 100 at once, without a frame in between.
    EXPECT_EQ(renderer->sortingOrder, 4003);

    effect->SetEffectId(802);
    RunFrames();
    // The reference turns false because the old effect is destroyed, not just hidden.
    EXPECT_FALSE(renderer);
    Shown("Stars").GetComponent<Renderer>()->Destroy();
    RunFrames();
    effect->ResortOrder();
    EXPECT_TRUE(Logged("0  Error！！！！！！！！这个空了  名字Host"));
}

TEST_F(BindEffect, WaitsRepeatsAndThenHidesItsHost) {
    effect->dealyPlayTime = 300;
    effect->repInterval = 500;
    // Showings come at 0.3, 0.8 and 1.3 s. The one at 1.3 s brings the SetActive(false) made at
    // 1.0 s into force.
    effect->repCount = 3;
    effect->dealyDestroyTime = 2000;
    RunFor(0.25);
    EXPECT_FALSE(IsShown("Glow"));
    RunFor(0.75);
    effect->SetActive(false);
    EXPECT_TRUE(IsShown("Glow")) << "until the third showing";
    RunFor(0.5);
    EXPECT_FALSE(IsShown("Glow"));
    effect->SetActive(true);
    EXPECT_TRUE(IsShown("Glow"));
    RunFor(0.6);
    EXPECT_FALSE(IsShown("Host"));
}

TEST_F(BindEffect, AnEndlessRepeatEndsWithTheScreen) {
    effect->repInterval = 100;
    effect->repCount = UIBindEffect::Endlessly;
    RunFor(0.5);
    Probe<2>::Instance()->Close();
    // Leaves time for five more intervals of 100 ms, in which a repeat still running would touch
    // the closed screen.
    RunFor(0.5);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
