/*
 * Tests two ways of reusing scene objects. The asset manager's pool hides objects that are given
 * back and hands them out again by name, telling their components and restoring their materials on
 * the way. The effects manager keeps a ring of objects for each effect and ends them by a life in
 * milliseconds, which passes only through its DoUpdate. Destroyed objects vanish with the next
 * frame, so tests run frames before they look at a reference.
 */
#include "SmallPackage.h"
#include "assets/AssetException.h"
#include "assets/VFXManager.h"
#include "assets/pools/MaterialRestore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scenes.h"

using namespace Engine;
using namespace Testing;

namespace {

constexpr int Spark = 6;

// Records the pool's calls in order, so a missing or doubled call shows in the text.
struct Witness : Behaviour, Corvane::IRecycle {
    std::string calls;
    void RecycleInit() override { calls += "in "; }
    void Recycled() override { calls += "out "; }
};

using Pool = SmallPackage;

struct Effects : SmallPackage {
    static VFXManager& Manager() { return VFXManager::Instance(); }
    // A limit of -1 makes an object outside any ring, and a life of 0 sets no time limit. Tests
    // vary x to see whether a call has moved the object.
    static Ref<SceneObject> Spawn(int limit, float life, float x = 0, bool ignoreIfExist = false) {
        return Manager().InstantiateVFX({x, 0, 0}, NoRotation, {}, Spark, 1, limit, life, ignoreIfExist);
    }
    static void Pass(float milliseconds) {
        Manager().DoUpdate(milliseconds);
        RunFrames();
    }
};

}  // namespace

TEST_F(Pool, HandsBackTheLatestObjectAndTellsItsComponents) {
    SceneObject original("Hen", NodeKind::Plain);
    auto& part = original.Adopt(std::make_unique<SceneObject>("Part", NodeKind::Plain));
    part.AddComponent<Witness>();
    part.SetActive(false);

    // The object b is given back twice in a row. The second return is ignored, as its record
    // shows: "in" when made, one "out", and "in" when taken again.
    const auto a = Assets().Instantiate(original), b = Assets().Instantiate(original);
    for (const auto& hen : {a, b, b}) Assets().RecycleSceneObject(hen);
    EXPECT_FALSE(b->IsActiveInScene());
    EXPECT_EQ(Assets().Instantiate(original, {4, 5, 6}, NoRotation, true), b);
    EXPECT_TRUE(b->IsActiveInScene());
    EXPECT_EQ(b->Node().Position(), Vec3(4, 5, 6));
    // The part is inactive, so it has to be looked up with Include::Inactive. The pool told it all
    // the same.
    EXPECT_EQ(b->GetComponentInChildren<Witness>(Include::Inactive)->calls, "in out in ");
    EXPECT_EQ(Assets().poolManager.GetFromPool("Hen"), a);
    EXPECT_FALSE(Assets().poolManager.GetFromPool("Hen"));
}

TEST_F(Pool, RefusesADoubleReturnAndTwoTemplatesOfOneName) {
    SceneObject original("Hen", NodeKind::Plain), namesake("Hen", NodeKind::Plain);
    const auto hen = Assets().Instantiate(original);
    Assets().RecycleSceneObject(hen);
    // The pool goes by name, so mixing two templates named Hen would hand out the wrong copies.
    EXPECT_THROW(Assets().RecycleSceneObject(Assets().Instantiate(namesake)), Corvane::AssetException);
    // Away from its place under the pool, the object no longer looks like one that was returned,
    // and the second return now throws where it would otherwise be ignored.
    hen->SetParent({});
    EXPECT_THROW(Assets().RecycleSceneObject(hen), Corvane::AssetException);
}

TEST_F(Pool, EndsWithTheSceneHoweverThatIsLeft) {
    Assets().CacheObject(Spark, 3);
    const auto spark = Assets().LoadAssetAndInstantiate(Spark, true);
    Assets().RecycleSceneObject(spark);
    // Still three, so the object was taken from the cached ones and not made as a fourth.
    EXPECT_EQ(spark->Parent()->ChildCount(), 3);
    Assets().DoExitScene();
    RunFrames();
    EXPECT_FALSE(spark);

    Assets().CacheObject(Spark, 3);
    Assets().LoadSceneBundle("Meadow");
    // Here the scene is left without DoExitScene. The pooled objects die with it, and the pool
    // must drop them and not hand out dead references.
    Scenes::Load("Meadow");
    RunFrames(2);
    const auto later = Assets().LoadAssetAndInstantiate(Spark, true);
    Assets().RecycleSceneObject(later);
    EXPECT_EQ(Assets().LoadAssetAndInstantiate(Spark, true), later);
}

TEST_F(Pool, RestoresTheLookOfAChangedMaterial) {
    SceneObject original("Lamp", NodeKind::Plain);
    original.AddComponent<Corvane::MaterialRestore>();
    auto& bulb = original.Adopt(std::make_unique<SceneObject>("Shade", NodeKind::Plain))
                     .Adopt(std::make_unique<SceneObject>("Bulb", NodeKind::Plain));
    bulb.AddComponent<SpriteRenderer>()->sharedMaterial = std::make_shared<Material>("Additive");

    const auto lamp = Assets().Instantiate(original);
    Material& changed = lamp->GetComponentInChildren<Renderer>()->OwnMaterial();
    changed.shader = "Default";
    changed.color = Black;
    // The lamp is still in use, so this must keep the stored look that the return below needs.
    Corvane::MaterialRestore::UnloadUnusedTemplateData();
    Assets().RecycleSceneObject(lamp);
    EXPECT_EQ(changed.shader, "Additive");
    EXPECT_EQ(changed.color, White);
}

TEST_F(Effects, ReuseARingFromItsNewestAndRefillItsGaps) {
    const auto a = Spawn(3, 0), b = Spawn(3, 0), c = Spawn(1, 0);
    // The full ring starts again at its newest object, c, and goes round to a and b. The next turn
    // is then that of c, which is destroyed below, so a new object takes its place.
    for (const auto& expected : {c, a, b}) EXPECT_EQ(Spawn(3, 0), expected);
    c->Destroy();
    const auto fresh = Spawn(3, 0);
    EXPECT_TRUE(fresh && fresh != a && fresh != b && fresh != c);
}

TEST_F(Effects, InARingOfOneAreExtendedInPlace) {
    const auto glow = Spawn(1, 100, 1);
    // The life grows from 100 to 200, while x stays 1. The call with 900 is ignored because the
    // effect exists, and the 10 does not shorten the life, so the effect ends at 199 + 1 = 200.
    Spawn(1, 200, 2);
    Spawn(1, 900, 3, true);
    Spawn(1, 10, 4);
    Pass(199);
    EXPECT_TRUE(glow->IsActiveSelf());
    EXPECT_EQ(glow->Node().Position().x, 1);
    Pass(1);
    EXPECT_FALSE(glow->IsActiveSelf());
    EXPECT_EQ(Spawn(1, 100, 5), glow);
    EXPECT_EQ(glow->Node().Position().x, 5);
}

TEST_F(Effects, ThatAreFreshAndTimedAreDestroyedEvenWhenHiddenOrBesideARing) {
    const auto inRing = Spawn(2, 50), fresh = Spawn(-1, 50), untimed = Spawn(-1, 0);
    // A timed object is only hidden here and destroyed when its time is up, at 40 + 20 = 60 of 50
    // milliseconds. An untimed one has no such moment and goes at once. The object in the ring is
    // hidden and kept for reuse.
    Manager().ForceDestroyVFX(fresh);
    Manager().ForceDestroyVFX(untimed);
    Pass(40);
    EXPECT_FALSE(fresh->IsActiveSelf());
    EXPECT_FALSE(untimed);
    Pass(20);
    EXPECT_FALSE(fresh);
    EXPECT_FALSE(inRing->IsActiveSelf());
}

TEST_F(Effects, AllEndWithTheClearingExceptThoseWithoutALife) {
    const auto inRing = Spawn(2, 0), timed = Spawn(-1, 50), untimed = Spawn(-1, 0);
    Manager().DoDestory();
    RunFrames();
    EXPECT_FALSE(inRing || timed);
    EXPECT_TRUE(untimed);
    EXPECT_EQ(Manager().MaxNum(Spark), 5);
}
