/*
 * Exercises the event bus, the singleton components and the log helpers. The bus is a singleton,
 * so the fixture works on the shared instance and records calls as marks in a string, which Notify
 * returns and empties. The remaining tests follow singletons through the loss of their scene or
 * object and compare log lines in full, including the time stamp.
 */
#include <gmock/gmock.h>

#include "framework/core/SingletonBehaviour.h"
#include "framework/events/EventManager.h"
#include "framework/logging/DebugUtil.h"
#include "framework/logging/Logger.h"
#include "support/Harness.h"

using namespace Corvane;
using namespace testing;
using RkUtils::DebugUtil;
using RkUtils::LogMask;

namespace {

class EventBus : public Test {
protected:
    EventManager::EventDelegate Listen(
        char mark, std::function<void()> also = [] {}) {
        const EventManager::EventDelegate listener = [this, mark, also](const Corvane::Args&) {
            // The mark is recorded before the extra action runs, so a listener that throws is
            // still heard.
            heard += mark, also();
        };
        bus.AddEventListener(1, listener);
        return listener;
    }
    std::string Notify() {
        bus.NotifyEvent(1);
        return std::exchange(heard, "");
    }

    EventManager& bus = EventManager::Instance();
    std::string heard;
};

TEST_F(EventBus, CallsTheNewestFirstAndRefusesADuplicate) {
    Testing::ExpectErrors({"重复添加事件监听"});
    const auto first = Listen('a');
    Listen('b');
    bus.AddEventListener(1, first);
    // The receiver is called after the listeners and gets the event's id, hence the "1" at the end
    // of "ba1". It is kept apart from them: RemoveAllEventListener leaves it in place.
    bus.eventReceiver = [&](int id, const Corvane::Args&) { heard += std::to_string(id); };
    EXPECT_EQ(Notify(), "ba1");
    EXPECT_THAT(Testing::Errors(), ElementsAre(StartsWith("重复添加事件监听 eventId=1,")));

    bus.RemoveAllEventListener(1);
    EXPECT_EQ(Notify(), "1");
    // Still true although the listeners of event 1 were just removed, so this does not tell
    // whether a listener is left.
    EXPECT_TRUE(bus.IsHasEventListener(1));
    bus.RemoveEventListener(1, first);
    bus.RemoveEventListener(2, first);
    EXPECT_EQ(Testing::CountLogged("要删除的事件监听不存在"), 1);
}

TEST_F(EventBus, SkipsWhatIsRemovedOrAddedDuringANotification) {
    Listen('a');
    const auto removed = Listen('b');
    // The callback captures self by reference because the variable gets its value only when Listen
    // returns.
    EventManager::EventDelegate self = Listen('c', [&] {
        bus.RemoveEventListener(1, removed);
        bus.RemoveEventListener(1, self);
        for (const char mark : {'x', 'y', 'z'}) Listen(mark);
    });
    // The call order is c, b, a. While c runs it removes b and itself and adds x, y and z: b is
    // skipped at once, and the new ones wait until the next notification.
    EXPECT_EQ(Notify(), "ca");
    EXPECT_EQ(Notify(), "zyxa");

    Listen('!', [] { throw std::runtime_error("weeds"); });
    EXPECT_THROW(Notify(), std::runtime_error);
    // The exception leaves NotifyEvent before the older listeners run, and also skips the exchange
    // in Notify, so the mark is still in heard.
    EXPECT_EQ(heard, "!");
}

struct Keeper : SingletonBehaviour<Keeper> {};
struct Visitor : SceneSingletonBehaviour<Visitor> {};

TEST(BehaviourSingletons, AreFoundMadeAgainOrLostWithTheirScene) {
    EXPECT_FALSE(Visitor::Instance());
    const auto placed = Engine::SceneObject::Create("placed")->AddComponent<Keeper>();
    const auto visitor = Engine::SceneObject::Create("visitor")->AddComponent<Visitor>();
    EXPECT_EQ(&Keeper::Instance(), placed.Get());
    EXPECT_EQ(Visitor::Instance(), visitor);

    Engine::World::Instance().DestroyScene();
    EXPECT_TRUE(placed);
    EXPECT_FALSE(Visitor::Instance());

    placed->Owner().Destroy();
    Testing::RunFrames();
    // With the placed object gone, Instance makes a new one named after the class. A Visitor is
    // never made this way: its Instance is just empty.
    EXPECT_EQ(Keeper::Instance().Owner().name, "Keeper");
    EXPECT_TRUE(Keeper::Instance().Owner().survivesSceneLoads);
}

TEST(DebugUtil, FiltersByChannelAndFormatsOnlyWithArguments) {
    Testing::ExpectErrors({"{\"code\":1}"});
    DebugUtil::showMask = 1;
    DebugUtil::Log(LogMask::NETWORK, "hidden");
    DebugUtil::LogWarning(LogMask::COMMON, "{0} eggs", 3);
    // Turning this off silences Log but not LogError.
    Logger::printLog = false;
    DebugUtil::Log("hidden");
    // Without arguments the text is not treated as a format, so the braces of the JSON come
    // through unchanged.
    DebugUtil::LogError(R"({"code":1})");
    EXPECT_THAT(Testing::LogLines(), ElementsAre("<12:00:00.000>[警告]3 eggs\n", "<12:00:00.000>{\"code\":1}\n"));
    EXPECT_THAT([] { DebugUtil::Assert(false, "cell {0}", 4); },
                ThrowsMessage<RkUtils::AssertionError>(StrEq("<Assert :12:00:00.000>cell 4")));
}

}  // namespace
