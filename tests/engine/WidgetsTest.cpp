/*
 * Plays touches, mouse events and keys on the widgets of a 200 x 200 stage and checks what they
 * do. Input is queued and takes effect when a frame runs, which the helpers Tap, Swipe and Hold of
 * Stage see to for each point. Buttons made by CountingButton add to the fixture's `clicks`, and
 * Recorder keeps the pointer events that reach it as one text.
 */
#include "Stage.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace Engine;
using testing::ElementsAre;
using Testing::RunFrames;

namespace {

class Recorder : public EventTrigger {
public:
    std::string heard;

    // Puts a space after each name, which is why the expected texts end with one.
    void OnPointer(PointerEventKind kind, PointerData&) override { heard += EnumName(kind) + " "; }
};

class Widgets : public Stage {
protected:
    Ref<Button> CountingButton(const Object& parent, Rect area) {
        const auto button = Panel(parent, area)->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        return button;
    }

    int clicks = 0;
};

TEST_F(Widgets, AButtonIsClickedThroughItsChildrenWhenReleasedOverIt) {
    Panel(CountingButton(canvas, {0, 0, 100, 100})->Owner(), {0, 0, 50, 50});
    // The press lands on the child and the release beside it, but both are on the button, so
    // leaving it on the way does not matter.
    Swipe({{10, 10}, {150, 150}, {90, 90}});
    EXPECT_EQ(clicks, 1);

    // None of these is a click: released outside, pressed outside, cancelled while held, and
    // pressed with mouse button 1.
    Swipe({{10, 10}, {150, 150}});
    Swipe({{150, 150}, {10, 10}});
    Hold({{10, 10}});
    Input::QueueCancel();
    Input::QueueMouseButton(1, true, {10, 10});
    Input::QueueMouseButton(1, false, {10, 10});
    RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, WhatKeepsATapFromAButton) {
    using Change = std::function<void(Object holder, Button&)>;
    // `clicked` tells whether the tap reaches the button, `overInterface` whether anything at all
    // is hit there. A disabled button is not clicked, but its image is still hit.
    const struct {
        const char* name;
        bool clicked;
        bool overInterface;
        Change change;
    } cases[] = {
        {"nothing", true, true, [](auto, auto&) {}},
        {"faded out", true, true, [](Object holder, auto&) { holder->AddComponent<CanvasGroup>()->alpha = 0; }},
        {"a text over it", true, true,
         [](Object holder, auto&) {
             Box(holder, {0, 0, 99, 99})->AddComponent<Text>();
         }},
        {"a clear image over it", false, true,
         [](auto holder, auto&) {
             Panel(holder, {0, 0, 99, 99}, Color(0));
         }},
        {"disabled", false, true, [](auto, auto& button) { button.SetEnabled(false); }},
        {"locked", false, true,
         [](Object holder, auto&) { holder->AddComponent<CanvasGroup>()->interactable = false; }},
        {"see-through", false, false,
         [](Object holder, auto&) { holder->AddComponent<CanvasGroup>()->blocksPointer = false; }},
        {"clipped", false, false, [](Object holder, auto&) { holder->AddComponent<ClipMask>(); }},
        {"flattened", false, false, [](auto, auto& button) { button.Node().localScale = Vec3(0); }},
        {"canvas off", false, false, [](Object holder, auto&) { holder->AddComponent<Canvas>()->SetEnabled(false); }},
        {"caster off", false, false,
         [](Object holder, auto&) { holder->AddComponent<GraphicRayCaster>()->SetEnabled(false); }},
    };
    for (const auto& row : cases) {
        // Smaller than the button in it, so that the tap at (50, 50) is outside the holder and a
        // ClipMask on the holder cuts it off.
        const auto holder = Box(canvas, {0, 0, 20, 20});
        // The button is made before the change runs, so what a change adds to the holder lies over
        // it.
        row.change(holder, *CountingButton(holder, {0, 0, 100, 100}));
        Tap({50, 50});
        // Sets the count back to 0 for the next row.
        EXPECT_EQ(std::exchange(clicks, 0) == 1, row.clicked) << row.name;
        EXPECT_EQ(EventSystem::IsOverInterface({50, 50}), row.overInterface) << row.name;
        holder->Destroy();
    }
}

TEST_F(Widgets, TheHigherSortingLayerIsHitWhateverTheOrder) {
    const auto lower = Panel(canvas, {0, 0, 99, 99})->AddComponent<Canvas>();
    const auto higher = Panel(canvas, {0, 0, 99, 99})->AddComponent<Canvas>();
    // The order of siblings and the sortingOrder of 9000 both speak for `lower`, so the layer
    // alone can decide for `higher`.
    higher->Owner().MoveToFirstSibling();
    lower->overrideSorting = higher->overrideSorting = true;
    lower->sortingLayer = SortingLayer::High;
    lower->sortingOrder = 9000;
    higher->sortingLayer = SortingLayer::StopPanel;
    EXPECT_EQ(EventSystem::ObjectAt({50, 50}).Get(), &higher->Owner());
}

TEST_F(Widgets, ADragStaysWithItsObjectAndDropsOnAnother) {
    const auto seed = Panel(canvas, {0, 0, 50, 50})->AddComponent<Recorder>();
    const auto soil = Panel(canvas, {100, 0, 50, 50})->AddComponent<Recorder>();
    Swipe({{10, 10}, {15, 10}, {30, 10}, {120, 10}});
    // The drag goes on for the seed after the finger has left it, and the release counts for it
    // too.
    EXPECT_EQ(seed->heard, "Enter Down PrepareDrag BeginDrag Drag Exit Drag Up EndDrag ");
    // The object under the release gets the Drop, but none of the Drag events.
    EXPECT_EQ(soil->heard, "Enter Drop Exit ");
    EXPECT_EQ(EventSystem::Current()->PointerPosition(), Vec2(120, 10));
}

TEST_F(Widgets, HandlersMayThrowOrDestroyTheWholeInterface) {
    Testing::ExpectErrors({"broken listener"});
    const auto button = CountingButton(canvas, {0, 0, 100, 100});
    button->onClick.Add([] { throw std::runtime_error("broken listener"); });
    // Runs although the listener before it threw, and destroys the button while its click is still
    // being handled.
    button->onClick.Add([this] {
        canvas->SetActive(false);
        canvas->Destroy();
    });
    Tap({50, 50});
    // Meets an empty screen, so the count stays at 1.
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(canvas);
    EXPECT_THAT(Testing::Errors(), ElementsAre(testing::HasSubstr("broken listener")));
}

TEST_F(Widgets, AListScrollsByItsButtonsGlidesAndSpringsBack) {
    const auto view = Panel(canvas, {0, 0, 100, 200})->AddComponent<ScrollRect>();
    // The content is 400 high in a view of 200. At y = -200 its top is level with the view's, and
    // y = 0 would show its lower end.
    const auto content = Box(view->Owner(), {0, -200, 100, 400});
    view->content = content->Rectangle();
    view->horizontal = false;
    CountingButton(content, {0, 0, 100, 400});

    Swipe({{50, 20}, {50, 40}, {60, 50}, {70, 60}});
    // The press began on the button, but the drag went to the list and took the click from it.
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(AreaOf(content).y, -180);
    Testing::RunFor(4);
    // The finger also moved 20 to the right, which has no effect with `horizontal` off.
    EXPECT_EQ(AreaOf(content).x, 0);
    EXPECT_EQ(view->velocity, Vec2(0));

    Input::QueueMouseMove({50, 50});
    Input::QueueMouseWheel({0, 10});
    RunFrames();
    // The wheel stops exactly at the edge; it does not pull the content past it.
    EXPECT_EQ(AreaOf(content).y, -200);

    Hold({{50, 190}, {50, 170}, {50, 70}});
    // Past the edge the content follows with resistance: the finger goes down by 120, the content
    // by less than 100.
    EXPECT_THAT(AreaOf(content).y, testing::AllOf(testing::Lt(-200), testing::Gt(-300)));
    Touch(TouchPhase::Ended, {50, 70});
    Testing::RunFor(2);
    EXPECT_EQ(AreaOf(content).y, -200);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ASliderFollowsTheFingerOnlyWithAHandle) {
    const auto track = Panel(canvas, {50, 0, 100, 20});
    const auto slider = track->AddComponent<Slider>();
    const auto fill = Box(track, {0, 0, 0, 20});
    slider->fill = fill->Rectangle();
    slider->maxValue = 8;
    std::vector<float> values;
    slider->onValueChanged.Add([&](float value) { values.push_back(value); });
    slider->SetValue(2);
    // Without a handle the tap at 140 changes nothing. The fill keeps the value set before: 2 of 8
    // is a quarter of the track's 100.
    Tap({140, 10});
    EXPECT_EQ(AreaOf(fill), (Rect{50, 0, 25, 20}));

    slider->handle = Box(track, {})->Rectangle();
    Swipe({{100, 10}, {190, 90}});
    slider->SetValue(99);
    // The finger at 100 is halfway along the track from 50 to 150, which gives 4, and past the end
    // the value stops at 8. SetValue(99) is cut to 8 as well, which is no change and so not
    // reported.
    EXPECT_THAT(values, ElementsAre(2, 4, 8));
}

TEST_F(Widgets, AnInputFieldEditsByCharactersWhileItHasTheFocus) {
    const auto box = Panel(canvas, {0, 0, 100, 40});
    const auto field = box->AddComponent<InputField>();
    field->label = Box(box, {0, 0, 100, 40})->AddComponent<Text>();
    field->label->alignment = Alignment::Left;
    field->characterLimit = 5;
    // Queues all the keystrokes, text or keys, for a single frame and returns what the field then
    // holds.
    const auto type = [&](std::initializer_list<Keystroke> keystrokes) {
        for (const Keystroke& stroke : keystrokes) {
            stroke.index() == 0 ? Input::QueueText(std::get<0>(stroke)) : Input::QueueKey(std::get<1>(stroke));
        }
        RunFrames();
        return field->GetText();
    };
    EXPECT_EQ(type({"早"}), "");

    Tap({5, 20});
    EXPECT_TRUE(Input::wantsText);
    // Backspace in an empty field does nothing, the line break is dropped, and the limit of 5
    // counts characters, not bytes, so the sixth is left out.
    EXPECT_EQ(type({Key::Backspace, "一二\n三四五六"}), "一二三四五");
    // The label shows the end of the text, as much as fits its width of 100.
    EXPECT_EQ(field->label->GetText(), "三四五");
    Tap({35, 20});
    // The tap put the caret after the first visible character, so Backspace takes that one and
    // Delete the one after it.
    EXPECT_EQ(type({Key::Backspace, Key::Delete}), "一二五");
    Swipe({{1, 20}, {62, 20}});
    // The swipe selected the first two characters, which "a" replaces. At the end of the text,
    // Right and Delete have no effect.
    EXPECT_EQ(type({"a", Key::End, Key::Right, Key::Delete, "b"}), "a五b");

    field->password = true;
    Tap({150, 150});
    EXPECT_FALSE(Input::wantsText);
    EXPECT_EQ(type({"c"}), "a五b");
    // One star for a character, whatever its length in bytes; GetText still gives the real text.
    EXPECT_EQ(field->label->GetText(), "***");
}

TEST_F(Widgets, OneToggleOfAGroupIsOn) {
    const auto left = Panel(canvas, {0, 0, 50, 50})->AddComponent<Toggle>();
    const auto right = Panel(canvas, {50, 0, 50, 50})->AddComponent<Toggle>();
    left->group = right->group = canvas->AddComponent<ToggleGroup>();
    Tap({10, 10});
    Tap({60, 10});
    // A second tap does not turn off the toggle that is on, as long as it belongs to the group.
    Tap({60, 10});
    EXPECT_FALSE(left->IsOn());
    EXPECT_TRUE(right->IsOn());

    right->group = {};
    Tap({60, 10});
    EXPECT_FALSE(right->IsOn());
}

TEST_F(Widgets, ADropdownListsItsOptionsAndClosesOnAChoice) {
    const auto dropdown = Panel(canvas, {0, 150, 100, 50})->AddComponent<Dropdown>();
    dropdown->options = {"白菜", "番茄"};
    dropdown->caption = Box(dropdown->Owner(), {})->AddComponent<Text>();
    // Lies below the dropdown, from 50 to 150 on the screen. Rows of 50 put the second option
    // between 50 and 100, where the second tap goes.
    const auto list = Box(dropdown->Owner(), {0, -100, 100, 100});
    list->AddComponent<VerticalLayoutGroup>();
    dropdown->item = Panel(list, {0, 0, 100, 50})->AddComponent<Button>();
    // The item is a pattern for the rows and must not be seen or hit itself.
    dropdown->item->Owner().SetActive(false);

    Tap({50, 175});
    Tap({50, 75});
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(dropdown->caption->GetText(), "番茄");
    // The list has closed, so nothing is left where the chosen row was.
    EXPECT_FALSE(EventSystem::IsOverInterface({50, 75}));
}

}  // namespace
