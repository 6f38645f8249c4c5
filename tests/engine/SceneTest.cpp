/*
 * Runs behaviours, templates, rectangles, scenes and routines frame by frame and checks what
 * happened and in what order. Probe notes its life-cycle calls in the shared list `calls`, and
 * TakeCalls hands the list over and empties it, so a comparison sees what came since the last one.
 * Tests set up objects or ask for a scene, let RunFrames do the work, and then look at the calls,
 * the log or the objects.
 */
#include <gmock/gmock.h>

#include "engine/Application.h"
#include "engine/base/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "support/Harness.h"

using namespace Engine;
using testing::ElementsAre;
using Testing::RunFrames;

namespace {

// Global because probes are also made inside scene factories, where no test could hand them a
// list.
std::vector<std::string> calls;

std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

// Writes "name call" for each life-cycle call. OnFrame is left out of the list, which would
// otherwise grow with the number of frames run; it runs the test's own `onFrame` instead.
class Probe : public Behaviour {
public:
    Action onFrame;
    Ref<Transform> head;
    std::vector<Ref<SceneObject>> friends;
    float seconds = 0;

    // Names the fields that the Template test expects to find again in a copy; `onFrame` is not
    // among them.
    void Describe(Fields& fields) override { fields("head", head)("friends", friends)("seconds", seconds); }
    void Note(const char* call) { calls.push_back(Owner().name + " " + call); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnAppQuit() override { Note("quit"); }
    void OnFrame() override {
        if (onFrame) onFrame();
    }
};

Ref<Probe> MakeProbe(const char* name, Ref<SceneObject> parent = {}) {
    return SceneObject::Create(name, parent)->AddComponent<Probe>();
}

// Offers a scene of two root objects: "old" gives old1 and old2, each with a Probe.
void OfferScene(const std::string& name, int buildIndex) {
    // The name is captured by value because the factory runs when the scene is read, long after
    // this function has returned.
    Scenes::Offer({{name, buildIndex}, [name] {
                       World::Trees trees;
                       for (const char* suffix : {"1", "2"}) {
                           trees.push_back(std::make_unique<SceneObject>(name + suffix, NodeKind::Plain));
                           trees.back()->AddComponent<Probe>();
                       }
                       return trees;
                   }});
}

TEST(Behaviour, FollowsTheActivityOfTheObjectsAboveIt) {
    const auto parent = SceneObject::Create("parent");
    parent->SetActive(false);
    const auto probe = MakeProbe("a", parent);
    RunFrames();
    // Nothing under an inactive parent is created yet, even after a frame.
    EXPECT_THAT(TakeCalls(), ElementsAre());

    parent->SetActive(true);
    RunFrames();
    parent->SetActive(false);
    // Moving out from under the inactive parent makes the object active again: a second enable,
    // but no second create or start.
    probe->Owner().SetParent({});
    RunFrames();
    Application::Shutdown();
    EXPECT_THAT(TakeCalls(), ElementsAre("a create", "a enable", "a start", "a disable", "a enable", "a quit",
                                         "a disable", "a destroy"));
}

TEST(Behaviour, MayDestroyItselfAndThrowWithoutEndingTheFrame) {
    Testing::ExpectErrors({"runtime_error: broken"});
    const auto first = MakeProbe("a");
    bool secondRan = false;
    first->onFrame = [&] {
        first->Owner().Destroy();
        // Destroy does not take effect at once, so the reference still holds for the rest of the
        // handler and is empty after the frame.
        EXPECT_TRUE(first);
        throw std::runtime_error("broken");
    };
    // Made after "a", so that it shows the frame going on past the exception.
    MakeProbe("b")->onFrame = [&] { secondRan = true; };
    Event<> event;
    event.Add({first.Get(), &Probe::OnCreate});

    RunFrames();
    EXPECT_TRUE(secondRan);
    EXPECT_THAT(Testing::Errors(), ElementsAre("runtime_error: broken"));
    EXPECT_FALSE(first);
    // Using a reference whose object is gone throws instead of reaching freed memory.
    EXPECT_THROW(first->OnCreate(), MissingObject);
    // The listener was bound to the destroyed probe and no longer counts.
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Behaviour, AFailureThatRepeatsEveryFrameIsWrittenOnceUntilItChangesOrEnds) {
    Testing::ExpectErrors({"no such id", "another id", "stage failed", "b fails too"});
    std::string cause = "no such id";
    bool fails = true;
    int frames = 0;
    MakeProbe("a")->onFrame = [&] {
        // Differs in each frame, yet the failure still counts as the same one: information lines
        // are written all 600 times and play no part in the comparison.
        WriteLog(LogType::Info, fmt::format("frame {}", ++frames));
        if (!fails) return;
        WriteLog(LogType::Error, cause);
        throw std::runtime_error("stage failed");
    };
    MakeProbe("b")->onFrame = [] { throw std::runtime_error("b fails too"); };

    RunFrames(600);
    EXPECT_THAT(Testing::Errors(),
                ElementsAre("no such id", "runtime_error: stage failed", "runtime_error: b fails too"));
    EXPECT_EQ(Testing::CountLogged("frame "), 600);

    Testing::ClearLog();
    // A changed error line makes it a new failure, although the exception is the same. The old one
    // is then summed up: 600 frames less the one written gives 599.
    cause = "another id";
    RunFrames(3);
    // A frame without a failure ends the series: three frames, one written, 2 more repeated. The
    // same failure after that is written in full again.
    fails = false;
    RunFrames(2);
    fails = true;
    RunFrames();
    // "b" has failed all along in the same way, so nothing new is written for it: repeats are told
    // apart by behaviour.
    EXPECT_THAT(Testing::Errors(),
                ElementsAre("another id", "runtime_error: stage failed", "another id", "runtime_error: stage failed"));
    EXPECT_EQ(Testing::CountLogged("the failure above repeated 599 more times"), 1);
    EXPECT_EQ(Testing::CountLogged("the failure above repeated 2 more times"), 1);
}

TEST(Behaviour, TheRepeatsOfAFailureAreCountedWhenItsBehaviourIsDestroyedAndAtShutdown) {
    Testing::ExpectErrors({"a fails", "b fails"});
    const auto a = MakeProbe("a");
    a->onFrame = [] { throw std::runtime_error("a fails"); };
    MakeProbe("b")->onFrame = [] { throw std::runtime_error("b fails"); };
    RunFrames(5);
    a->Owner().Destroy();
    RunFrames(3);
    // Five failures, one of them written, leave 4. The probe does not fail again after Destroy.
    EXPECT_EQ(Testing::CountLogged("the failure above repeated 4 more times"), 1);

    World::Instance().DestroyEverything();
    // "b" failed in all 5 + 3 = 8 frames, one of them written, which leaves 7.
    EXPECT_EQ(Testing::CountLogged("the failure above repeated 7 more times"), 1);
    // The count for "a" is not written a second time at shutdown.
    EXPECT_EQ(Testing::CountLogged("the failure above repeated"), 2);
}

TEST(Template, ACopyRefersToItsOwnObjects) {
    const auto outsider = SceneObject::Create("outsider");
    const auto original = MakeProbe("scarecrow");
    const auto head = SceneObject::Create("head", original->Owner());
    head->Node().SetLocalPosition({0, 2, 0});
    original->head = head->Node();
    original->friends = {outsider, head};
    original->seconds = 0.4f;

    const auto copy = Instantiate(original->Owner(), {5, 0, 0}, NoRotation)->GetComponent<Probe>();
    const auto copiedHead = copy->Owner().FindChild("head");
    EXPECT_EQ(copy->Owner().name, "scarecrow");
    EXPECT_EQ(copy->seconds, 0.4f);
    // The copy stands at (5, 0, 0) and its head 2 above it. A reference to the original's head
    // would give (0, 2, 0).
    EXPECT_EQ(copy->head->Position(), Vec3(5, 2, 0));
    // An object outside the copied tree stays the same one, while one inside it is replaced by its
    // copy.
    EXPECT_TRUE(copy->friends == (std::vector{outsider, copiedHead}));
}

TEST(RectNode, AnchorsDecideSizeAndPosition) {
    const auto parent = SceneObject::Create("parent", {}, NodeKind::Rectangle);
    parent->Rectangle().sizeDelta = {750, 1334};
    RectNode& bar = SceneObject::Create("bar", parent, NodeKind::Rectangle)->Rectangle();
    bar.anchorMin = {0, 0};
    // Anchored along the parent's whole lower edge, so the width follows the parent: 750 - 10 - 10
    // = 730.
    bar.anchorMax = {1, 0};
    bar.SetOffsets({10, 0}, {-10, 100});
    EXPECT_EQ(bar.Size(), Vec2(730, 100));
    // Positions are measured between centres: the lower edge is at -1334 / 2 = -667, and half the
    // bar's height brings it to -617.
    EXPECT_EQ(bar.LocalPosition(), Vec3(0, -617, 0));

    bar.SetLocalPosition({0, 0, 0});
    // Counted from the anchors on the lower edge, the parent's centre is 667 up.
    EXPECT_EQ(bar.AnchoredPosition(), Vec2(0, 667));
    parent->Node().localScale = {2, 2, 0};
    // A scale of zero cannot be divided by, so z comes out as 0 while x and y are halved.
    EXPECT_EQ(bar.PointToLocal({10, 20, 3}), Vec3(5, 10, 0));
}

TEST(Scenes, ALoadReplacesAllButTheSurvivors) {
    OfferScene("old", 0);
    OfferScene("new", 1);
    Scenes::Load("old");
    RunFrames();
    SceneObject::Find("old2")->survivesSceneLoads = true;
    Scenes::Unloaded().Add([](const SceneInfo& scene) { calls.push_back("unloaded " + scene.name); });
    Scenes::Loaded().Add([](const SceneInfo& scene) { calls.push_back("loaded " + scene.name); });
    // Drops what loading "old" noted, so that the list starts with the second load.
    calls.clear();

    Scenes::Load(1);
    RunFrames();
    // The old scene is gone before the new one is created, "loaded" comes before the first start,
    // and old2 appears nowhere because it survives.
    EXPECT_THAT(TakeCalls(), ElementsAre("old1 disable", "old1 destroy", "unloaded old", "new1 create", "new1 enable",
                                         "new2 create", "new2 enable", "loaded new", "new1 start", "new2 start"));
}

TEST(Scenes, TheFrameThatAsksForALoadLeavesTheReadingToTheNext) {
    int reads = 0;
    Scenes::Offer({{"farm"}, [&reads] {
                       ++reads;
                       World::Trees trees;
                       trees.push_back(std::make_unique<SceneObject>("farm1", NodeKind::Plain));
                       return trees;
                   }});
    Scenes::Load("farm");
    EXPECT_EQ(reads, 0);
    RunFrames(1);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Scenes::Active().name, "farm");
    EXPECT_TRUE(SceneObject::Find("farm1"));
}

TEST(Scenes, AHeldLoadWaitsAndABrokenOneChangesNothing) {
    Testing::ExpectErrors({"there is no scene unknown", "runtime_error: damaged"});
    OfferScene("farm", 0);
    const auto load = Scenes::LoadAsync("farm");
    load->allowActivation = false;
    RunFrames(5);
    // A load that may not activate stops at 0.9, however many frames pass.
    EXPECT_EQ(load->Progress(), 0.9f);
    load->allowActivation = true;
    RunFrames();
    EXPECT_TRUE(load->IsDone());

    Scenes::Offer({{"broken"}, []() -> World::Trees { throw std::runtime_error("damaged"); }});
    Scenes::Load("broken");
    Scenes::Load("unknown");
    RunFrames(2);
    EXPECT_EQ(Scenes::Active().name, "farm");
    EXPECT_TRUE(SceneObject::Find("farm1"));
    EXPECT_EQ(Testing::Errors().size(), 2u);
}

// Throws after a wait, so the exception arises in a later frame and must find its way to the
// routine that awaits this one.
Routine Failing() {
    co_await NextFrame{};
    throw std::runtime_error("nested");
}

// Notes the frame count after each wait. The list must outlive the routine, which holds just a
// pointer to it.
Routine Story(std::vector<std::int64_t>* frames) {
    frames->push_back(Time::FrameCount());
    co_await EndOfFrame{};
    frames->push_back(Time::FrameCount());
    co_await Seconds{0.5f};
    frames->push_back(Time::FrameCount());
    try {
        co_await Failing();
    } catch (const std::runtime_error&) {
        frames->push_back(Time::FrameCount());
    }
}

TEST(Routine, WaitsForFramesTimeAndNestedRoutines) {
    std::vector<std::int64_t> frames;
    const auto handle = MakeProbe("a")->StartRoutine(Story(&frames));
    RunFrames(40);
    // The first part runs at once, in frame 0, and the end of the next frame is 1. Half a second
    // takes 30 frames of 1/60 s, up to 31, and the nested wait ends in 32.
    EXPECT_THAT(frames, ElementsAre(0, 1, 31, 32));
    EXPECT_FALSE(handle);
}

TEST(Routine, EndsWithItsObjectButNotWithDisabling) {
    std::vector<std::int64_t> frames;
    const auto probe = MakeProbe("a");
    const auto handle = probe->StartRoutine(Story(&frames));
    probe->SetEnabled(false);
    RunFrames();
    EXPECT_TRUE(handle);
    // Deactivating the object ends the routine for good: activating it again does not resume it,
    // so frame 31 is never noted.
    probe->Owner().SetActive(false);
    probe->Owner().SetActive(true);
    RunFrames(40);
    EXPECT_THAT(frames, ElementsAre(0, 1));
}

}  // namespace
