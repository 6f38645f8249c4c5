/*
 * Drives the shared state machine through scene changes and compares the calls that each state
 * receives, in order. Two recording states append lines to one trace owned by the fixture, and the
 * states themselves move a transition on by calling back into StateTransform from their load
 * hooks. Run() plays frames until the transition ends, then hands the trace over and leaves it
 * empty for the next step.
 */
#include <gmock/gmock.h>

#include "assets/AssetManagerSetup.h"
#include "framework/states/StateManager.h"
#include "framework/states/StateTransform.h"
#include "support/Harness.h"

using namespace Corvane;
using namespace testing;

namespace {

using Trace = std::vector<std::string>;
using enum StateTransform::TransformType;

// EnumName() prints these values as digits, so the traces below show Barn as 7 and Pond as 8.
constexpr auto Barn = StateDefine(7);
constexpr auto Pond = StateDefine(8);

class TracingState : public IState {
public:
    TracingState(std::string scene, Trace& trace) : scene(std::move(scene)), trace(trace) {
        // Puts up an empty scene under the state's name, for the transition to load. The prefix
        // this-> matters: the parameter of the same name has been moved from by now.
        Engine::Scenes::Offer({{this->scene}, [] { return Engine::World::Trees(); }});
    }

    std::string GetSceneName() const override { return scene; }
    void DoLevelBefore(StateDefine preType, const Arg& param) override {
        Note("before from " + Engine::EnumName(preType) + param.As<std::string>());
    }
    void DoUpdateLoad() override {}
    void DoLevelWasLoaded(int level) override {
        Note("loaded");
        StateTransform::Instance().CompleteLoadScene(level);
    }
    void DoLevelAfter() override {
        Note("after");
        StateTransform::Instance().NotifyLoadOver();
    }
    bool DoStart(StateDefine) override { return Note("start"); }
    void DoFixedUpdate() override { Note("fixed"); }
    void DoUpdate(int) override { Note("update"); }
    void DoLateUpdate() override { Note("late"); }
    void DoGUI() override { Note("gui"); }
    bool DoExit(StateDefine nextType) override { return Note("exit to " + Engine::EnumName(nextType)); }

private:
    // Returns true in every case, so that DoStart and DoExit can record the call and consent to it
    // in one expression.
    bool Note(const std::string& call) {
        trace.push_back(scene + " " + call);
        return true;
    }

    std::string scene;
    // Belongs to the fixture and is shared by both states, so calls on Barn and Pond land in one
    // common order.
    Trace& trace;
};

class States : public Test {
protected:
    States() {
        AssetManagerSetup::Setup();
        states.Register(Barn, std::make_shared<TracingState>("Barn", trace));
        states.Register(Pond, std::make_shared<TracingState>("Pond", trace));
    }

    // What the states were told until the transition ended, or in five seconds.
    Trace Run() {
        // The bound ends the loop for a transition that is being held back. With no transition
        // under way not a single frame is played.
        for (int frame = 0; frame < 300 && StateTransform::IsTransform(); ++frame) {
            states.DoFixedUpdate();
            states.DoLateUpdate();
            states.Update(16);
            Testing::RunFrames();
        }
        return std::exchange(trace, {});
    }

    Trace trace;
    StateManager& states = StateManager::Instance();
    StateTransform& transform = StateTransform::Instance();
};

TEST_F(States, ChangeInOrderAndGetNoFramesMeanwhile) {
    transform.TransformState(Barn, Nothing);
    // Run() offers fixed, late and plain updates in each frame, yet a single update is heard,
    // after the start. The others fall into the transition and are withheld.
    EXPECT_THAT(Run(),
                ElementsAre("Barn before from STATE_NONE", "Barn loaded", "Barn after", "Barn start", "Barn update"));

    // The pause is why this second list ends at "start", without the update that ended the first
    // one.
    states.IsPauseUpdate = true;
    transform.TransformState(Pond, "Pond", " with eggs", Nothing, false, false);
    // The change is already requested, but Barn has not been told to exit, so it still gets this
    // call.
    states.DoGUI();
    EXPECT_THAT(Run(), ElementsAre("Barn gui", "Barn exit to 8", "Pond before from 7 with eggs", "Pond loaded",
                                   "Pond after", "Pond start"));
    EXPECT_EQ(states.GetStateType(), Pond);
    EXPECT_EQ(Engine::Scenes::Active().name, "Pond");
    EXPECT_THAT(Testing::Errors(), IsEmpty());
}

TEST_F(States, RefuseAnUnknownTargetAndASecondRequestUnlessForced) {
    Testing::ExpectErrors({"状态没有注册场景", "state error = 9"});
    transform.TransformState(StateDefine(9));
    EXPECT_FALSE(StateTransform::IsTransform());
    EXPECT_THAT(Testing::Errors(), ElementsAre("状态没有注册场景：stateDefine=9", "state error = 9"));

    transform.TransformState(Barn, Nothing);
    // While Barn's change is under way, a plain second request is logged and dropped, and the next
    // state stays Barn.
    transform.TransformState(Pond, Nothing);
    EXPECT_TRUE(Testing::Logged("【警告】场景正在转换中重新插入 旧场景=Barn 新场景=Pond"));
    EXPECT_EQ(transform.GetNextState(), Barn);
    // The last argument forces the request through. Barn's change has had no frame yet, so Barn
    // hears nothing at all.
    transform.TransformState(Pond, Nothing, false, true);
    EXPECT_THAT(Run(), AllOf(Contains("Pond start"), Each(StartsWith("Pond"))));
}

TEST_F(States, HoldTheNewSceneUntilItsActivationIsAllowed) {
    // The third argument holds the loaded scene back. Run() then uses up its 300 frames, and the
    // state is not told of the load before allowSceneActivation().
    transform.TransformState(Barn, Nothing, true);
    EXPECT_THAT(Run(), ElementsAre("Barn before from STATE_NONE"));
    EXPECT_FLOAT_EQ(transform.LoadLevelProcess(), 4.5f);
    transform.allowSceneActivation();
    EXPECT_THAT(Run(), Contains("Barn start"));
}

}  // namespace
