/*
 * Checks how raw touches and mouse events become game input. TouchEvents listens to the
 * GameInputManager singleton, polls it twice in every frame, and compares the notes that its
 * handlers took. The last test feeds one mouse drag to TouchInput and MouseInput side by side and
 * expects the same answers from both.
 */
#include <gmock/gmock.h>

#include "engine/base/Format.h"
#include "game/input/GameInputManager.h"
#include "game/input/MouseInput.h"

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class TouchEvents : public testing::Test {
protected:
    TouchEvents() {
        const auto note = [this](const char* kind) {
            return [this, kind](int finger, Vec2 point) {
                heard.push_back(Format("{0} {1} at {2}", kind, finger, point.x));
            };
        };
        input.OnTouchDown.Add(note("down"));
        input.OnTouchPressed.Add(note("pressed"));
        input.OnTouchUp.Add(note("up"));
    }

    // One frame with its two polls.
    std::vector<std::string> Frame(int finger, TouchPhase phase, float x) {
        Input::QueueTouch(finger, phase, {x, 0});
        Input::BeginFrame();
        input.DoUpdate();
        input.DoUpdate();
        // Hands the notes over and leaves the list empty, so each call returns those of its own
        // frame.
        return std::exchange(heard, {});
    }

    GameInputManager& input = GameInputManager::Instance();
    std::vector<std::string> heard;
};

TEST_F(TouchEvents, TwoPollsAFrameGiveOneDownAndOneUp) {
    // Only the first poll of a frame may report a down or an up. The second turns a down into
    // "pressed", and after an up it stays silent.
    EXPECT_THAT(Frame(1, TouchPhase::Began, 10), ElementsAre("down 1 at 10", "pressed 1 at 10"));
    EXPECT_THAT(Frame(1, TouchPhase::Moved, 30), ElementsAre("pressed 1 at 30", "pressed 1 at 30"));
    EXPECT_THAT(Frame(1, TouchPhase::Ended, 30), ElementsAre("up 1 at 30"));

    input.Enable = false;
    EXPECT_THAT(Frame(1, TouchPhase::Began, 10), IsEmpty());
}

TEST_F(TouchEvents, ASecondFingerCarriesTheTouchOnWithoutAnUp) {
    Frame(1, TouchPhase::Began, 10);
    EXPECT_THAT(Frame(2, TouchPhase::Began, 90), ElementsAre("pressed 1 at 10", "pressed 1 at 10"));
    EXPECT_EQ(input.GetPointCount(), 2);
    // The first finger is still reported in the frame in which it lifts. The second takes over in
    // the next one, and the up comes only when that finger goes too.
    EXPECT_THAT(Frame(1, TouchPhase::Ended, 10), ElementsAre("pressed 1 at 10", "pressed 1 at 10"));
    EXPECT_THAT(Frame(2, TouchPhase::Moved, 95), ElementsAre("pressed 2 at 95", "pressed 2 at 95"));
    EXPECT_THAT(Frame(2, TouchPhase::Canceled, 95), ElementsAre("up 2 at 95"));
}

TEST(InputBackends, BothFollowADragOfTheMouse) {
    TouchInput touch;
    MouseInput mouse;
    const auto expectFrame = [&](bool down, int count, Vec2 point, Vec2 delta) {
        Input::BeginFrame();
        for (InputInterface* backend : std::array<InputInterface*, 2>{&touch, &mouse}) {
            backend->UpdateInput();
            EXPECT_EQ(
                std::tuple(backend->GetDown(), backend->PointCount(), backend->GetPoint(), backend->GetPointDelta()),
                std::tuple(down, count, point, delta));
        }
    };
    Input::QueueMouseButton(0, true, {5, 5});
    expectFrame(true, 1, {5, 5}, {0, 0});
    Input::QueueMouseMove({8, 9});
    expectFrame(false, 1, {8, 9}, {3, 4});
    Input::QueueMouseButton(0, false, {8, 9});
    // After the release the count drops to 0, but the point and the last delta, (8, 9) - (5, 5) =
    // (3, 4), remain.
    expectFrame(false, 0, {8, 9}, {3, 4});
}

}  // namespace
