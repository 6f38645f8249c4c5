/*
 * Checks who hears pointer events, engine events and bus messages, and how drags and carets react
 * to touch. Screens register through UIBase, which ends their listening when they close; EventUtil
 * instead returns an action that the caller uses to stop.
 */
#include "ScreenFixture.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/base/Format.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "ui/events/X2InputField.h"
#include "ui/screens/UILogin.h"

using namespace Engine;
using namespace Testing;

namespace {

using Listening = ScreenFixture;
using enum EventUtil::PointerEvent;

TEST_F(Listening, AClosedScreenHearsNothingWhileOthersStillDo) {
    const auto pad = SceneObject::Create("Pad", Screens().Root()->GetCanvas(), NodeKind::Rectangle);
    pad->AddComponent<Image>();
    Event<int> changed;
    std::string heard;
    const auto listen = [&](UIBase& ui, std::string who) {
        // The pad belongs to neither screen, so it outlives both listeners. The name is captured
        // by value because the parameter is gone when the event arrives.
        ui.ListenPointerEvent(*pad, PointerDown,
                              [&, who](SceneObject& object, PointerData&) { heard += who + object.name; });
        ui.ListenEngineEvent(changed, [&, who](int value) { heard += who + ToText(value); });
        ui.ListenMessage<int, std::string>(77, [&, who](int n, std::string text) { heard += who + ToText(n) + text; });
    };
    const auto raiseAll = [&] {
        Tap("Pad");
        changed(1);
        Corvane::EventManager::Instance().NotifyEvent(77, {2, "x"});
        // Returns what was heard and empties it, so each round starts afresh.
        return std::exchange(heard, "");
    };
    listen(*Probe<1>::Open(), " a");
    listen(*Probe<2>::Open(), " b");
    // Pointer and engine events reach listeners in the order they were added, messages the newest
    // first.
    EXPECT_EQ(raiseAll(), " aPad bPad a1 b1 b2x a2x");
    Probe<1>::Instance()->Close();
    EXPECT_EQ(raiseAll(), " bPad b1 b2x");
}

TEST_F(Listening, HandlesOutliveTheirSourceAndBadMessagesThrow) {
    const auto pad = SceneObject::Create("Pad");
    const auto ignore = [](SceneObject&, PointerData&) {};
    // Drop is not an event that can be listened to here, so the returned action is empty.
    EXPECT_FALSE(EventUtil::ListenPointerEvent(*pad, Drop, ignore));
    const Action unlisten = EventUtil::ListenPointerEvent(*pad, Drag, ignore);
    pad->Destroy();
    RunFrames();
    // Stopping must do nothing once the object is gone, and nothing the second time.
    unlisten(), unlisten();

    EventUtil::ListenMessage<int>(77, [](int) {});
    auto& bus = Corvane::EventManager::Instance();
    // Arguments are unpacked by position and type: a missing one is out of range, and text where
    // an int is expected fails the cast.
    EXPECT_THROW(bus.NotifyEvent(77), std::out_of_range);
    EXPECT_THROW(bus.NotifyEvent(77, {"text"}), std::bad_any_cast);
}

TEST_F(Listening, TheDragThresholdFollowsThePixelDensity) {
    Screen::dpi = 441;
    Screens().Root();
    RunFrames();
    EXPECT_EQ(EventSystem::Current()->dragThreshold, 23);
}

TEST_F(Listening, OnlyAPressOnAFocusedFieldMovesTheCaret) {
    Screens().OpenUI<UILogin>();
    RunFor(0.3);
    const auto field = Shown("InputUserName").GetComponent<X2InputField>();
    field->SetText("farmer");
    const Vec2 leftEnd = CenterOf(field->Owner()) - Vec2(250, 0);
    TapAt(leftEnd);
    EXPECT_TRUE(field->IsFocused());
    // The first tap only focuses the field and leaves the caret behind the six letters of
    // "farmer", although it lands at the left end.
    EXPECT_EQ(field->caret, 6);
    TapAt(leftEnd);
    EXPECT_EQ(field->caret, 0);
}

}  // namespace
