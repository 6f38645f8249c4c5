/*
 * Opens, covers and closes probe screens and checks what `UIManager` makes of their order,
 * visibility and lifetime. Most tests set flags or a template first, open through `Probe::Open`,
 * and then read the call log, the canvas orders or the references. A reference that turns false
 * shows that a screen has been freed, which needs a frame to pass after the close. The log strings
 * are static, so one log covers successive instances of the same probe.
 */
#include "ScreenFixture.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIExt.h"
#include "ui/binding/CustomWidgetBinds.h"
#include "ui/ordering/RenderOrder.h"
#include "ui/screens/UILoading.h"

using namespace Engine;
using namespace Testing;

namespace {

using ScreenManager = ScreenFixture;
using A = Probe<1>;
using B = Probe<2>;
using C = Probe<3>;
using Layer = UIBase::UILayerOrder;
using Mode = UIManager::UICloseType;

// The setter runs from the probe's constructor, so the flag is in place before `DoStart` and
// before the manager shows the screen.
auto With(bool UIFlags::*flag) {
    return [=](UIBase& ui) { ui.*flag = true; };
}

// Gives a screen a close that takes time, so a test can act while the old instance is still alive.
void ShrinksAway(UIBase& ui) {
    ui.appear_type = EUIOpenType::TransformBig;
    ui.closeAnimated = true;
}

// The parent takes ownership of the new object; the caller holds just a reference to the
// component.
template <class T>
Ref<T> AddPart(SceneObject& parent, const std::string& name) {
    return parent.Adopt(std::make_unique<SceneObject>(name, NodeKind::Rectangle)).AddComponent<T>();
}

// Names `caption` as a field of the screen's template, so that leaving it null makes the check of
// the template fail.
struct CaptionBinds : UIWidgetBinds {
    Ref<Text> caption;
    void Describe(Fields& fields) override { fields("caption", caption); }
};

TEST_F(ScreenManager, ReusesAnOpenScreenAndFreesItAtTheEndOfTheFrameOfItsClose) {
    const auto first = A::Open();
    first->SetActive(false);
    RunFrames();
    EXPECT_EQ(A::Open(), first);
    RunFrames();

    Screens().CloseUI(A::Kind);
    EXPECT_TRUE(first->IsClose());
    EXPECT_FALSE(A::Instance());
    RunFrames();
    EXPECT_FALSE(first);
    // Reopening adds a second "open" but no "start", as the instance is the same. There is one
    // "update": the frame spent hidden gives none, and neither does the frame after the close.
    EXPECT_EQ(A::calls, "start open open update close ");
}

TEST_F(ScreenManager, OpensAScreenAgainAfterEveryKindOfFailure) {
    ExpectErrors({"找不到资源ID = 904", "caption is null", "UIMono检查不合格"});
    using Typed = Probe<4, CaptionBinds>;
    // Goes straight to the manager, because `Typed::Open` would supply the missing template by
    // itself.
    EXPECT_THROW(Screens().OpenUI<Typed>(), ContentError);
    EXPECT_FALSE(Typed::Instance());

    SceneObject& original = Typed::Supply();
    // A template that fails its check yields an empty reference, unlike a missing one, which
    // throws.
    EXPECT_FALSE(Typed::Open());
    EXPECT_TRUE(Logged("caption is null"));
    EXPECT_TRUE(Logged("Probe4 - UIMono检查不合格!"));

    // `original` is the root of the supplied template, so the caption added here is there for the
    // opens that follow.
    original.AddComponent<CaptionBinds>()->caption = AddPart<Text>(original, "Caption");
    Event<> clicked;
    Typed::onStart = [&](UIBase& ui) {
        ui.ListenEngineEvent(clicked, [] {});
        throw std::runtime_error("broken");
    };
    EXPECT_THROW(Typed::Open(), std::runtime_error);
    // The screen had subscribed before it threw, so the failed open must also take back its
    // listeners.
    EXPECT_EQ(clicked.Count(), 0u);

    Typed::onStart = nullptr;
    EXPECT_TRUE(Typed::Open());
    RunFrames();
    // One child means that none of the three failed attempts left an object on the canvas.
    EXPECT_EQ(Screens().Root()->GetCanvas()->ChildCount(), 1);
}

TEST_F(ScreenManager, ReplacesAScreenWhoseObjectWasDestroyed) {
    // The object goes away without a close, so the manager still has an entry whose root is dead
    // and must replace it, not add a second.
    A::Open()->Root()->Destroy();
    RunFrames();
    EXPECT_TRUE(A::Open()->Visible());
    EXPECT_EQ(Screens().OpenScreens().size(), 1u);
}

TEST_F(ScreenManager, ASecondCloseLeavesTheNewerScreenAlone) {
    const auto old = A::Open(ShrinksAway);
    old->Close();
    const auto newer = A::Open(ShrinksAway);
    // `old` is already closing and is no longer the current instance. Closing it by screen kind at
    // this point would hit `newer`.
    old->Close();
    RunFrames(2);
    ASSERT_TRUE(old) << "its animation still runs";

    old->ForceClose();
    old->ForceClose();
    RunFrames();
    EXPECT_FALSE(old);
    EXPECT_EQ(A::Instance(), newer);
    // "close" is logged as soon as the animation starts, and `old` gets no update after that. The
    // three updates belong to `newer`, for two frames and then one.
    EXPECT_EQ(A::calls, "start open close start open update update update ");

    newer->Close();
    // Leaves the closing animation time to end before the reference is read.
    RunFor(0.35);
    EXPECT_FALSE(newer);
}

TEST_F(ScreenManager, AHiddenScreenDoesNotWaitForItsCloseAnimation) {
    const auto ui = A::Open(ShrinksAway);
    ui->SetActive(false);
    ui->Close();
    RunFrames();
    EXPECT_FALSE(ui);
}

// The first screen's update closes two screens and then throws, while the manager is in the middle
// of its round. The second must miss its update because it is already closed, and the third must
// still get its own. Under pause the second frame adds no update to the log.
TEST_F(ScreenManager, UpdatesSurviveClosesAndExceptions) {
    ExpectErrors({"runtime_error: broken"});
    A::onUpdate = [](UIBase& ui) {
        ui.Close();
        B::Instance()->Close();
        throw std::runtime_error("broken");
    };
    A::Open(), B::Open(), C::Open();
    RunFrames();
    Screens().SetPause(true);
    RunFrames();
    EXPECT_EQ(B::calls, "start open close ");
    EXPECT_EQ(C::calls, "start open update ");
}

TEST_F(ScreenManager, AScreenOpenedByAnUpdateHasItsOwnInTheSameFrame) {
    A::onUpdate = [](UIBase&) {
        // The check keeps the second frame from opening B again, which would add another "open" to
        // its log.
        if (!B::Instance()) B::Open();
    };
    A::Open();
    RunFrames();
    EXPECT_EQ(B::calls, "start open update ");
    RunFrames();
    EXPECT_EQ(A::calls, "start open update update ");
    EXPECT_EQ(B::calls, "start open update update ");
}

// A screen gets a block of 100 orders, and the parts keep their offset in it: with the base at
// 4100, 37 becomes 4137 and 5 becomes 4105. The particle order 103 counts as 3, giving 4103. The
// canvas at 20001 is outside the scheme and stays put.
TEST_F(ScreenManager, EverythingInAScreenFollowsItsBlockOfOrders) {
    SceneObject& original = B::Supply();
    AddPart<Canvas>(original, "Nested")->sortingOrder = 37;
    AddPart<Canvas>(original, "Above")->sortingOrder = 20001;
    AddPart<ParticleRenderer>(original, "Sparks")->Owner().AddComponent<UIRendererOrder>()->orderInLayer = 103;
    const auto follower = AddPart<SortingGroup>(original, "Group")->Owner().AddComponent<UICanvasSorder>();
    follower->addSorder = 5;
    original.AddComponent<Canvas>()->sortingLayer = SortingLayer::StopPanel;
    const auto orders = [] {
        return std::vector{B::Instance()->canvas()->sortingOrder, Shown("Nested").TryGet<Canvas>()->sortingOrder,
                           Shown("Above").TryGet<Canvas>()->sortingOrder,
                           Shown("Sparks").TryGet<Renderer>()->sortingOrder,
                           Shown("Group").TryGet<SortingGroup>()->sortingOrder};
    };

    const auto below = A::Open();
    B::Open();
    EXPECT_EQ(orders(), (std::vector{4100, 4137, 20001, 4103, 4105}));
    // The group takes its sorting layer from the canvas on the template's root, besides its order.
    EXPECT_EQ(Shown("Group").TryGet<SortingGroup>()->sortingLayer, SortingLayer::StopPanel);

    below->layer_order = Layer::Notice;  // It must still be found in the layer that it was inserted into.
    below->Close();
    // Closing the lower screen moves B down a block. The offsets are added to the new base and not
    // to the earlier result, so 4137 becomes 4037.
    EXPECT_EQ(orders(), (std::vector{4000, 4037, 20001, 4003, 4005}));
}

TEST_F(ScreenManager, ADefaultScreenIsCoveredByTheNextOneUntilThatCloses) {
    A::Open();
    C::Open([](UIBase& ui) { ui.layer_order = Layer::Notice; });
    const auto top = B::Open();
    // A single "off" shows that the Notice screen opened in between does not cover A; the next
    // default screen does.
    EXPECT_EQ(A::shown, "on off ");
    top->Close();
    EXPECT_EQ(A::shown, "on off on ");
    EXPECT_EQ(B::shown, "on off ");
}

TEST_F(ScreenManager, OnlyTheTopmostMaskShowsAndATapOnItCloses) {
    // One screen gets its mask from a `UIConfig` on the template and the other from its own flags,
    // so both ways are covered.
    const auto config = B::Supply().AddComponent<UIConfig>();
    config->needMask = config->needMaskClose = true;
    const auto first = A::Open(With(&UIFlags::needMask));
    const auto second = B::Open();
    const auto masks = [&] {
        return std::pair(first->GetMaskObj()->IsActiveSelf(), second->GetMaskObj()->IsActiveSelf());
    };
    EXPECT_EQ(masks(), std::pair(false, true));

    // Sibling order decides which screen is on top. After the move and the adjustment A takes the
    // second block, 4100, and with it the visible mask.
    second->Root()->MoveToFirstSibling();
    Screens().AdjustAllUI(false);
    EXPECT_EQ(masks(), std::pair(true, false));
    EXPECT_EQ(first->canvas()->sortingOrder, 4100);

    // With A gone, B's mask is the top one again and can receive the tap.
    first->Close();
    TapAt({10, 10});
    EXPECT_FALSE(Screens().IsHasUI(B::Kind));
}

TEST_F(ScreenManager, HiddenScreensReturnWithTheLastScreenThatHidThem) {
    const auto plain = A::Open();
    const auto earlier = B::Open(With(&UIFlags::hideOther));
    const auto later = C::Open(With(&UIFlags::hideOther));
    later->Close();
    // Two screens have hidden this one, so the close of the later must leave it hidden on account
    // of the earlier.
    EXPECT_FALSE(plain->Visible());
    EXPECT_EQ(Screens().GetTopUI(), Ref<UIBase>(earlier));
    earlier->Close();
    EXPECT_TRUE(plain->Visible());
}

// A full screen disables the canvases below it. Closing the top one works downwards and stops at
// the next full screen, so `middle` comes back and `bottom`, still covered, does not.
TEST_F(ScreenManager, ClosingAFullScreenUncoversDownToTheNextOne) {
    const auto bottom = A::Open();
    const auto middle = B::Open(With(&UIFlags::fullFillScreen));
    const auto top = C::Open(With(&UIFlags::fullFillScreen));
    EXPECT_FALSE(middle->canvas()->IsEnabled());
    top->Close();
    EXPECT_TRUE(middle->canvas()->IsEnabled());
    EXPECT_FALSE(bottom->canvas()->IsEnabled());
}

TEST_F(ScreenManager, EachCloseAllSparesItsOwn) {
    ExpectErrors({"找不到资源ID = 903"});
    // Returns the letters of the screens left open. Those spared in one round are still open in
    // the next, where `Open` finds them again.
    const auto openAfter = [](const std::function<void()>& close) {
        A::Open(), B::Open(With(&UIFlags::isMain)), C::Open(With(&UIFlags::dontDestroy));
        close();
        return std::string(A::Instance() ? "A" : "") + (B::Instance() ? "B" : "") + (C::Instance() ? "C" : "");
    };
    // A normal close of all spares the main screen and the one marked `dontDestroy`. A forced one
    // spares just the kinds in its list, and a scene change just `dontDestroy`.
    EXPECT_EQ(openAfter([] { Screens().CloseAllUI(Mode::Normal); }), "BC");
    EXPECT_EQ(openAfter([] { Screens().CloseAllUI(Mode::ForceClose, {A::Kind}); }), "A");
    EXPECT_EQ(openAfter(ChangeScene), "C");
}

TEST_F(ScreenManager, KeepsFiveTemplatesUntilTheSceneChanges) {
    ExpectErrors({"找不到资源ID = 901", "通过id加载失败"});
    // Emptying the asset service first means that the open can succeed only from the templates
    // that the screens keep themselves. It avoids `A::Open`, which would supply a new template.
    const auto opensFromCache = [] {
        Corvane::AssetManager::Instance().DoExitScene();
        return Guard([] { Screens().OpenUI<A>()->Close(); });
    };
    A::Open()->Close();
    EXPECT_TRUE(opensFromCache());
    RunFrames();
    // Five uses of the same screen B are enough to push A's template out.
    for (int i = 0; i < 5; ++i) B::Open()->Close();
    EXPECT_FALSE(opensFromCache());

    A::Open()->Close();
    ChangeScene();
    EXPECT_FALSE(opensFromCache());
}

TEST_F(ScreenManager, GivesAScreenClassItsTemplate) {
    const SceneObject& supplied = A::Supply();
    const Ref<A> screen = A::Open();
    Corvane::AssetManager::Instance().DoExitScene();  // From the screens' own cache now.
    // Comparing addresses shows that the template comes back itself and not as a copy.
    EXPECT_EQ(&Screens().GetUITemplate<A>(*screen)->Root(), &supplied);
}

TEST_F(ScreenManager, ACachedTemplateOutlivesItsBundle) {
    Screens().OpenUI<UILoading>()->Close();
    Corvane::AssetManager::Instance().DoExitScene();
    RunFrames();
    Screens().OpenUI<UILoading>();
    // The sprite belongs to the loaded assets, so it must still be alive when the screen is built
    // from the kept template.
    EXPECT_TRUE(Shown("Background").TryGet<Image>()->sprite);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ScreenManager, TheLightStaysOnUntilItsLastScreenCloses) {
    const auto light = Screens().UIDirectionalLight();
    Screens().CloseDirectionalLight();
    A::Open(With(&UIFlags::needDirectionalLight));
    // Both screens ask for the light. Closing B must not switch it off while A is open; closing A
    // then does.
    B::Open(With(&UIFlags::needDirectionalLight))->Close();
    EXPECT_TRUE(light->IsActiveAndEnabled());
    EXPECT_FLOAT_EQ(light->intensity, 0.2f);
    Screens().CloseTopUI();
    EXPECT_FALSE(light->IsActiveAndEnabled());
}

TEST(WidgetBinds, FindWidgetsByNameAndType) {
    const auto root = SceneObject::Create("Root");
    const auto image = AddPart<Image>(*root, "Icon");
    WidgetBindParam binding{"Picture"};
    CustomWidgetBinds::GetBindTypeHandleMap().at("Image")(binding, image->Owner());
    const auto binds = root->AddComponent<UIWidgetBinds>();
    // The binding gives the image the name "Picture", while the `named` list goes by the object's
    // name, "Icon". An entry without a widget still passes `Check`.
    binds->widgets = {binding, {"Unset"}};
    binds->named = {image};
    EXPECT_TRUE(binds->Check());
    EXPECT_EQ(binds->Widget<Image>("Picture"), image);
    EXPECT_EQ(binds->Widget<Image>("Icon"), image);
    EXPECT_FALSE(binds->Widget<Text>("Icon"));
    EXPECT_FALSE(binds->Widget<Image>("Other"));

    const auto twice = root->AddComponent<UIWidgetBinds>();
    twice->widgets = {binding, binding};
    // Two entries with one name are reported at the lookup, as neither could be preferred.
    EXPECT_THROW(twice->Widget<Image>("Picture"), std::invalid_argument);
}

TEST(Layers, SkipIndicatorsAndSetParticlesApart) {
    const auto root = SceneObject::Create("Root");
    const auto sparks = AddPart<ParticleRenderer>(*root, "Sparks");
    const auto indicator = SceneObject::Create("Indicator", root);
    indicator->tag = "SCI";
    const auto below = SceneObject::Create("Below", indicator);
    // Particles get the second layer and the rest the first. An object tagged "SCI" is skipped
    // together with what is below it, so both of those keep layer 0.
    UIExt::SetLayer(*root, "UI", "Water", true);
    EXPECT_EQ((std::vector{root->layer, sparks->Owner().layer, indicator->layer, below->layer}),
              (std::vector{5, 4, 0, 0}));
}

}  // namespace
