/*
 * Checks which object receives each gesture, then how music and pooled objects survive a scene
 * load. Witness objects are placed in the sky and registered with the interaction manager, and
 * each writes its name and the gesture into one shared list. Stroke plays a touch of three frames
 * and returns what was noted. The last two tests need only the farm.
 */
#include "FarmFixture.h"
#include "assets/pools/BaseFactory.h"
#include "engine/assets/Resources.h"

using namespace Engine;
using namespace Game::Interaction;
using namespace Testing;
using testing::ElementsAre;

namespace {

// One list serves all witnesses, so the order of gestures across two objects can be compared.
std::vector<std::string> gestures;

// Notes each gesture, and a run of drags as one.
class Witness : public ObjectInteractionBase {
public:
    using enum InteractionType;
    // A test may replace this list while the game runs: InteractionTypes gives a view of whatever
    // it holds at the time of the call.
    std::vector<InteractionType> accepted{CLICK_DOWN, CLICK_UP, LONG_CLICK, DRAP, DRAP_END, OTHER_AREA_UP};
    bool follows = false;

    std::span<const InteractionType> InteractionTypes() const override { return accepted; }
    bool IsDontDestory() const override { return false; }

private:
    void ClickDownCallBackEvent(Vec2, Hit) override { Note("down"); }
    void ClickUpCallBackEvent(Vec2, Hit) override { Note("click"); }
    void LongClickCallBackEvent(Vec2, Hit) override { Note("long"); }
    void DragCallBackEvent(Vec2, Hit) override { Note("drag"); }
    void DragEndCallBackEvent(Vec2, Hit) override { Note("drop"); }
    void OtherAreaUpCallBaclEvent(Vec2, Hit) override { Note("end"); }
    void OnDrapMove(Vec2 pos) override {
        // A witness stays put by default, so that the points computed for a series of strokes
        // remain valid.
        if (follows) ObjectInteractionBase::OnDrapMove(pos);
    }

    void Note(const std::string& gesture) const {
        const std::string line = Owner().name + " " + gesture;
        // A drag is compared with the last entry, so the list must not be empty when one arrives.
        // Here the press has always noted a "down" before it.
        if (gesture != "drag" || gestures.back() != line) gestures.push_back(line);
    }
};

class Gestures : public OnTheFarm {
protected:
    // In the sky, clear of the field and of every control.
    static Witness& Place(std::string name, float x) {
        const auto object = SceneObject::Create(std::move(name));
        object->Node().SetPosition({x, 4, 0});
        object->AddComponent<BoxCollider>();
        Witness& witness = *object->AddComponent<Witness>();
        // A collider alone is not enough: a touch on an object that is not registered finds no
        // interaction and is only logged.
        Game().objInteractionManager->AddInteractionObject(witness);
        witness.DoStart();
        return witness;
    }

    static std::vector<std::string> Stroke(Vec2 from, Vec2 to) {
        Press(from);
        MoveTo(to);
        Release(to);
        // Empties the list as well, so the next stroke starts afresh.
        return std::exchange(gestures, {});
    }
};

TEST_F(Gestures, DependOnWhereATouchBeginsAndEnds) {
    const Vec2 a = PointOf(Place("a", -2));
    const Vec2 b = PointOf(Place("b", 0));
    // Halfway between the two objects, where neither collider reaches.
    const Vec2 nothing = (a + b) / 2.0f;
    const Vec2 interface = CenterOf(Shown("Img_MoneyRectTrans"));

    // The object under the finger at the release gets the last gestures, even if another was
    // pressed: from a to b, it is b that notes "drop" and "end". Over nothing or the interface
    // there is no drop, and the end goes back to a. A touch that began on no object counts as a
    // click where it ends, without a "down".
    const struct {
        const char* what;
        Vec2 from, to;
        std::vector<std::string> expected;
    } cases[] = {
        {"a tap", a, a, {"a down", "a click", "a end"}},
        {"a pixel of jitter", a, a + Vec2(1, 0), {"a down", "a drag", "a drop", "a end"}},
        {"onto another object", a, b, {"a down", "a drag", "b drop", "b end"}},
        {"onto nothing", a, nothing, {"a down", "a drag", "a end"}},
        {"onto the interface", a, interface, {"a down", "a drag", "a end"}},
        {"from nothing", nothing, b, {"b click", "b end"}},
        {"from the interface", interface, b, {"b click", "b end"}},
    };
    for (const auto& one : cases) EXPECT_EQ(Stroke(one.from, one.to), one.expected) << one.what;
}

TEST_F(Gestures, ReachAndMoveOnlyWhatAcceptsThem) {
    Witness& witness = Place("a", -2);
    witness.follows = true;
    const Vec2 start = PointOf(witness);
    const Vec2 away = start + Vec2(150, 0);

    // Takes the full list out and leaves only the press. The witness is willing to follow, but it
    // must not move, because drags are not accepted.
    const auto all = std::exchange(witness.accepted, {InteractionType::CLICK_DOWN});
    EXPECT_THAT(Stroke(start, away), ElementsAre("a down"));
    EXPECT_EQ(PointOf(witness), start);

    witness.accepted = all;
    Stroke(start, away);
    EXPECT_NEAR(PointOf(witness).x, away.x, 0.01);

    // The object and its collider stay in the scene, so the touch still hits it, but the manager
    // no longer knows it.
    Game().objInteractionManager->RemoveInteractionObject(witness);
    EXPECT_THAT(Stroke(away, away), testing::IsEmpty());
    EXPECT_TRUE(Logged("ObjectInteraction在ObjInteractionManager中获取失败..."));
}

TEST_F(Gestures, StopWhenTheirTargetGoesWithItsScene) {
    const Vec2 a = PointOf(Place("a", -2));
    Press(a);
    // The scene changes while the finger is down, and the pressed object goes with it. The move
    // and the release that follow must reach nothing.
    Enter("Main");
    MoveTo(a + Vec2(5, 0));
    Release(a + Vec2(5, 0));
    EXPECT_THAT(gestures, ElementsAre("a down"));

    // A new touch has to work as usual, so the broken one left no state behind.
    TapAt(PointOf(Cell(40)));
    EXPECT_TRUE(IsShown("UI_BackPack"));
}

TEST_F(OnTheFarm, TheTunePlaysOnThroughSceneLoadsAndNeedsBothSources) {
    ExpectErrors({"AudioSource count less than zero"});
    const auto sources = Game().Owner().GetComponents<AudioSource>();
    Enter("Recall02");
    EXPECT_TRUE(sources[0]->IsPlaying() && sources[0]->loop);

    // The tune is stopped first, so that silence at the end proves that the new manager refused to
    // start it.
    Game().audioSourceManager->CloseBGMusic();
    sources[1]->Destroy();
    // With one source left, creating this manager and asking it to play log the complaint twice in
    // all.
    Manager::AudioSourceManager().PlayBGMusic(sources[0]->clip);
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_EQ(CountLogged("AudioSource count less than zero"), 2);
    ClearLog();
}

TEST_F(OnTheFarm, TheOlderPoolParksItsObjectsUnderTheManager) {
    Factory::BaseFactory factory;
    // A name without a template gives null.
    EXPECT_FALSE(factory.GetItem("hornet"));

    factory.factoryDic["hornet"] = Resources::Load<Template>("Recall/Hornet");
    const auto hornet = factory.GetItem("hornet");
    factory.PushItem("hornet", hornet);
    EXPECT_FALSE(hornet->IsActiveSelf());
    Enter("Main");
    // The parked hornet outlives the scene it was made in, and the pool returns that same object,
    // active again, instead of making another.
    EXPECT_EQ(factory.GetItem("hornet"), hornet);
    EXPECT_TRUE(hornet->IsActiveInScene());
}

}  // namespace
