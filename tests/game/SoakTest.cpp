/*
 * Plays the game with random touches for ten minutes of game time and checks after each action
 * that no error was logged and no money was lost. Act picks a kind of touch, AnyPoint picks where
 * it lands, and both draw from one generator. The order of the draws therefore decides the whole
 * run, and a seed repeats it as long as that order is kept.
 */
#include <random>

#include "FarmFixture.h"
#include "engine/Screen.h"
#include "engine/base/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

using namespace Engine;
using namespace Testing;

namespace {

// A restless player. Half of the touches are aimed at something that answers, since blind ones would seldom get through
// a mini-level. Using a destroyed object throws, which the frame logs as an error, and the fixture allows none.
class Soak : public OnTheFarm {
protected:
    void Act() {
        // Out of eight, one draw waits, one drums, two drag, one drags with a second finger down,
        // and the remaining three tap once.
        switch (Below(8)) {
            case 0: return RunFrames(Below(90));
            case 1: return Drum(AnyPoint());
            case 2:
            case 3: return Drag();
            case 4: return DragWithAStrayFinger();
            default: TapAt(AnyPoint());
        }
    }

    // The limit must not be 0. A plain remainder is used, since the standard distributions may
    // give different numbers on different libraries.
    int Below(std::size_t limit) { return static_cast<int>(random() % limit); }

private:
    Vec2 AnyPoint() {
        std::vector<Vec2> aims;
        World::Instance().ForEachActive([&](SceneObject& object) {
            if (object.TryGet<Collider>() && object.name != "Cell") aims.push_back(PointOf(object.Node()));
            if (!object.TryGet<Button>()) return;
            const Vec2 centre = LocalToScreen(object.Node(), Vec2(0), CanvasCameraOf(object));
            const auto top = EventSystem::ObjectAt(centre);
            // A button is an aim only if a touch at its centre would reach it and nothing covers
            // it. Buttons of the main interface are left to the blind touches.
            if (top && top->IsAtOrBelow(object) && !object.IsAtOrBelow(Shown("UI_Main"))) aims.push_back(centre);
        });
        // The test for empty comes first and keeps Below from being called with 0 further down.
        // Braces fix the order of the two draws, x before y.
        if (aims.empty() || Below(2) == 0) return {Below(Screen::width), Below(Screen::height)};
        return aims[Below(aims.size())];
    }

    void Drum(Vec2 point) {
        for (int taps = Below(14); taps > 0; --taps) TapAt(point);
    }

    void Drag() {
        const Vec2 from = AnyPoint();
        const Vec2 to = AnyPoint();
        Press(from);
        for (int step = 1, steps = 1 + Below(25); step <= steps; ++step)
            MoveTo(Lerp(from, to, float(step) / float(steps)));
        Release(to);
    }

    void DragWithAStrayFinger() {
        const Vec2 point = AnyPoint();
        // The second finger stays down at its point for the whole drag and is then lifted or
        // cancelled at random.
        Input::QueueTouch(2, TouchPhase::Began, point);
        Drag();
        Input::QueueTouch(2, Below(2) ? TouchPhase::Ended : TouchPhase::Canceled, point);
    }

    static unsigned Seed() {
        const char* chosen = std::getenv("FARM_SOAK_SEED");
        return chosen ? Parse<unsigned>(chosen) : 1;
    }

    std::mt19937 random{Seed()};
};

TEST_F(Soak, TenMinutesOfRandomTouchesBreakNothing) {
    std::map<std::string, int> visits;
    const Action stopCounting = Scenes::Loaded().Listen([&](const SceneInfo& scene) { ++visits[scene.name]; });

    for (const double end = Time::Now() + 600; Time::Now() < end; ClearLog()) {
        const int before = Money();
        Act();
        // As after a change of account, the farm may be loaded at any moment.
        if (Below(400) == 0) Scenes::Load("Main");
        ASSERT_GE(Money(), before);
        ASSERT_THAT(Errors(), testing::IsEmpty());
    }
    stopCounting();

    // Guards against a run that passes because the touches never got into the mini-levels.
    EXPECT_GE(visits["Recall01"], 2);
    EXPECT_GE(visits["Recall02"], 2);
    EXPECT_GT(Money(), 467);
}

}  // namespace
