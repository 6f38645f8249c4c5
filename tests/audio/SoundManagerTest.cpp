/*
 * Plays sounds through the audio manager on a silent mixer and follows three things that depend on
 * each other: banks, sound objects and playings. Posting an event loads its bank if needed and
 * borrows a sound object from a pool. When the playing ends, the object goes back after a short
 * silence and the bank starts to count as idle, until a sweep unloads it. Bank loads and endings
 * are reported as frames run, so tests run frames between an action and its check.
 */
#include <gmock/gmock.h>

#include "assets/AssetManagerSetup.h"
#include "audio/WAudioManager.h"
#include "config/tables/EIDCSVWwise.h"
#include "config/tables/Tables.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Time.h"
#include "support/Harness.h"
#include "support/SoundBank.h"

namespace Sound = Platform::SoundEngine;
using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using Result = Sound::Result;

namespace {

constexpr int Click = static_cast<int>(EIDCSVWwise::Quend_UI_Common_Click);
constexpr int Music = static_cast<int>(EIDCSVWwise::Quend_Main_BGM);

struct SoundManager : testing::Test {
    Ref<SceneObject> hen = SceneObject::Create("Hen");

    // Sets the mixer silent before the sound engine starts. Only Farm is written to the added
    // folder, so a test that asks for Stable gets a failed load unless it writes that bank itself.
    SoundManager() {
        Mixer::StaySilent();
        Sound::Initialize(WAudioManager::GetPlatformName());
        AssetManagerSetup::Setup();
        WriteSoundBank(ScratchDir(), "Farm");
        Sound::AddBasePath(ScratchDir());
    }

    static WAudioManager& Manager() { return WAudioManager::Instance(); }
    // Sweeps are timed by the seconds passed in, and the default is just enough to make one run.
    static void Sweep(float seconds = 5) { Manager().OnUpdateUnLoadByTime(seconds); }
    static bool IsLoaded(const std::string& bank) { return Manager().bankDic.contains(bank); }
    // Posts "Beep" of "Farm" with that idle time, and runs to its end.
    void Beep(float unLoadTime, const Ref<SceneObject>& on = {}) {
        Manager().PostEventAuto(on ? on : hen, "Farm", "Beep", {}, {}, unLoadTime);
        RunFor(1);
    }
};

}  // namespace

TEST_F(SoundManager, APooledObjectPlaysThroughTheBankLoadAndGoesBackAfterASilence) {
    std::vector<Result> loads;
    Manager().PostEventAuto(hen, Click, [&](Result result) { loads.push_back(result); });
    const Ref<AkGameObj> akGo = Manager().GetAKGo(hen);
    ASSERT_TRUE(akGo);
    // A pooled object hangs under the manager's root and not under the hen, so it can be reused
    // for others.
    EXPECT_EQ(akGo->Owner().Parent(), Manager().soundObjRoot.Get());
    EXPECT_TRUE(Manager().IsPlaying(hen, Click)) << "listed while the bank loads";
    RunFrames();
    EXPECT_THAT(loads, ElementsAre(Result::Success));
    EXPECT_THAT(Sound::Playings(), testing::SizeIs(1));
    EXPECT_TRUE(Manager().IsPlaying(hen, Click));

    ASSERT_TRUE(RunUntil([&] { return !akGo->IsPlaying(Click); }, 2));
    // Silent for 0.05 s, the object is still held back. After 0.15 s in all it has passed the 0.1
    // s and is unregistered and pooled.
    RunFor(0.05);
    EXPECT_FALSE(akGo->isCache);
    RunFor(0.1);
    EXPECT_TRUE(akGo->isCache) << "back after 0.1 s of silence";
    EXPECT_FALSE(Sound::IsRegistered(akGo->SoundId()));
    EXPECT_THAT(Manager().akGameObjPool.list, ElementsAre(akGo));

    const auto goose = SceneObject::Create("Goose");
    EXPECT_EQ(Manager().GetAKGo(goose), akGo) << "reused";
    EXPECT_TRUE(Sound::IsRegistered(akGo->SoundId())) << "registered again";
}

TEST_F(SoundManager, APooledObjectWaitsWhileTheGameIsHeld) {
    const Ref<AkGameObj> akGo = Manager().GetAKGo(hen);
    // The silence is counted in scaled time, so a whole second at scale 0 adds nothing to it.
    Time::scale = 0;
    RunFor(1);
    EXPECT_FALSE(akGo->isCache);
    Time::scale = 1;
    RunFor(0.2);
    EXPECT_TRUE(akGo->isCache);
}

TEST_F(SoundManager, AFailedBankLoadIsReportedAndNothingPlays) {
    std::vector<Result> loads;
    Manager().PostEventAuto(
        hen, "Stable", "Neigh", [&](Result result) { loads.push_back(result); }, {}, 0);
    RunFrames();
    // The callback still comes, with the reason. The bank's entry stays too, but with a last use
    // of -1, which means that it does not count as idle.
    EXPECT_THAT(loads, ElementsAre(Result::NotFound));
    EXPECT_FALSE(Manager().IsPlaying(hen, "Stable", "Neigh"));
    EXPECT_THAT(Sound::Playings(), IsEmpty());
    EXPECT_EQ(Manager().bankDic.at("Stable")->lastUseTime, -1) << "never swept";
}

TEST_F(SoundManager, AnIdleBankUnloadsAfterTheLongestIdleTimeOfItsEvents) {
    struct Case {
        std::vector<float> unLoadTimes;
        float staysFor, goneAfter;
    };
    // A time of 0 stands for the usual 5 s, the longer of 3 and 20 wins, and -1 gives way to 3.
    // Each row ends with the bank gone, so the next one starts with a fresh idle time.
    for (const Case& row : {Case{{0}, 4.5f, 5.5f}, Case{{3, 20}, 19.5f, 20.5f}, Case{{-1, 3}, 2.5f, 3.5f}}) {
        SCOPED_TRACE(row.unLoadTimes.front());
        for (const float time : row.unLoadTimes) Beep(time);
        // The sound ended before the second in Beep was over, so some idle time has already
        // passed. Taking it off makes the checks fall half a second before and after the limit.
        const float idleFor = static_cast<float>(Clock::RealTime()) - Manager().bankDic.at("Farm")->lastUseTime;
        Sweep();
        RunFor(row.staysFor - idleFor);
        Sweep();
        EXPECT_TRUE(IsLoaded("Farm"));
        RunFor(row.goneAfter - row.staysFor);
        Sweep();
        EXPECT_FALSE(IsLoaded("Farm"));
        EXPECT_FALSE(Sound::IsBankLoaded("Farm"));
    }
    // Alone, -1 keeps the bank for good, since no event has given it a time to go by.
    Beep(-1);
    RunFor(30);
    Sweep();
    EXPECT_TRUE(IsLoaded("Farm")) << "-1 holds";
}

TEST_F(SoundManager, ABankIsIdleOnlyOnceEveryPlayingOfItHasEnded) {
    const auto goose = SceneObject::Create("Goose");
    Manager().PostEventAuto(hen, "Farm", "Beep", {}, {}, 0);
    Manager().PostEventAuto(goose, "Farm", "Tune", {}, {}, 0);
    Manager().PostEventAuto(goose, "Farm", "Tune", {}, {}, 0);
    RunFor(1);
    // Beep is over, but Tune still plays twice on the goose, so the last use stays -1. One Stop
    // ends both, and only then does the idle time begin.
    EXPECT_EQ(Manager().bankDic.at("Farm")->lastUseTime, -1);
    Manager().Stop(goose, "Tune");
    RunFrames();
    EXPECT_GT(Manager().bankDic.at("Farm")->lastUseTime, 0);
}

TEST_F(SoundManager, TheSweepRunsOncePerFiveSecondsOfFrameTime) {
    Beep(0);
    RunFor(6);
    // The bank has been idle long enough, but 4 s do not reach the 5 s between sweeps. With 12
    // more they do, and the count restarts at 0 and not at 16 - 5 = 11.
    Sweep(4);
    EXPECT_TRUE(IsLoaded("Farm"));
    Sweep(12);
    EXPECT_FALSE(IsLoaded("Farm")) << "the 5 s were reached";
    EXPECT_EQ(Manager().accTime, 0) << "the excess is dropped";
}

TEST_F(SoundManager, LoadRequestsDuringALoadShareItAndLaterOnesAreAnsweredAtOnce) {
    std::string calls;
    const auto note = [&](char name) { return [&, name](const std::shared_ptr<WBank>&, Result) { calls += name; }; };
    const auto bank = Manager().LoadAsync("Farm", [&](const std::shared_ptr<WBank>&, Result) {
        calls += 'a';
        // Made while the waiting callbacks are being called. It goes to the end of the same list,
        // after b, and needs no further frame.
        Manager().LoadAsync("Farm", note('x'));
    });
    Manager().LoadAsync("Farm", note('b'));
    EXPECT_TRUE(bank->isLoading);
    RunFrames();
    EXPECT_EQ(calls, "abx") << "a request from a callback joins the pass";
    EXPECT_TRUE(bank->isLoad);
    // The bank is loaded by now, so the callback runs within the call and no frame is needed.
    Manager().LoadAsync("Farm", note('c'));
    EXPECT_EQ(calls, "abxc");
}

TEST_F(SoundManager, AFailedSynchronousLoadIsTriedAgain) {
    const auto bank = Manager().LoadBank("Stable");
    EXPECT_FALSE(bank->isLoad);
    WriteSoundBank(ScratchDir(), "Stable");
    // The bank object from the failed attempt is used again, so references to it see the load
    // succeed.
    Manager().LoadBank("Stable");
    EXPECT_TRUE(bank->isLoad);
    EXPECT_TRUE(Sound::IsBankLoaded("Stable"));
}

TEST_F(SoundManager, AnExistingBankKeepsItsAutoUnloadFlag) {
    ExpectErrors({"不存在 bank Barn"});
    Manager().LoadBank("Farm", false, false, false);
    // The flag was settled by the first load, and asking for automatic unloading here does not
    // change it.
    Manager().LoadAsync("Farm", {}, true);
    EXPECT_FALSE(Manager().bankDic.at("Farm")->isAutoUnLoad);
    Manager().UnLoadBank("Barn");
    EXPECT_TRUE(Logged("不存在 bank Barn"));
}

TEST_F(SoundManager, ASoundObjectAtAPositionIsPlacedThereEvenAtTheOrigin) {
    const auto first = Manager().GetAKGo(Vec3(5, 6, 0));
    EXPECT_EQ(first->Owner().name, "Pos");
    EXPECT_EQ(Sound::PositionOf(first->SoundId()), Vec3(5, 6, 0));
    RunFor(0.2);
    ASSERT_TRUE(first->isCache);
    // The reused object still stands at (5, 6, 0). A manager that took the zero vector to mean "no
    // position" would leave it there.
    const auto again = Manager().GetAKGo(Vec3(0));
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->Owner().Node().Position(), Vec3(0));
    EXPECT_EQ(Sound::PositionOf(again->SoundId()), Vec3(0));
}

TEST_F(SoundManager, TheListenerGetsASoundObjectOfItsOwnWhileAPooledOneFinishes) {
    Manager().PostEventAuto(hen, "Farm", "Beep", {}, {}, 0);
    // The pooled object is busy with Beep on the hen when the hen becomes the listener. It may not
    // be taken over, because it has to return to the pool, while the listener's object must stay.
    const Ref<AkGameObj> pooled = Manager().GetAKGo(hen);
    RunFrames();
    Manager().SetListener(hen);
    EXPECT_NE(Manager().listenerAObj, pooled);
    EXPECT_EQ(&Manager().listenerAObj->Owner(), hen.Get());
    // From now on the hen's sounds go to the listener's object. The pooled one finishes what it
    // plays and returns by itself.
    EXPECT_EQ(Manager().GetAKGo(hen), Manager().listenerAObj);
    EXPECT_EQ(Sound::DefaultListener(), hen->Id());
    EXPECT_TRUE(pooled->IsPlaying("Farm", "Beep"));
    RunFor(1);
    EXPECT_TRUE(pooled->isCache);
    EXPECT_THAT(Manager().akGameObjPool.list, ElementsAre(pooled));
    EXPECT_FALSE(Manager().listenerAObj->isCache) << "the listener's own stays";

    // Setting the same listener again must not lose the object that it already has.
    Manager().SetListener(hen);
    EXPECT_TRUE(Manager().listenerAObj);
}

TEST_F(SoundManager, OneEndActionServesTheObjectWhilePerPostActionsStayApart) {
    std::string ends;
    Manager().PostEventAuto(
        hen, "Farm", "Beep", {}, [&] { ends += "first "; }, 0);
    Manager().PostEventAuto(
        hen, "Farm", "Beep", {}, [&] { ends += "second "; }, 0);
    RunFor(1);
    // The second post replaces the end action of the whole object. Both playings end after that,
    // so the new action runs twice and the first one not at all.
    EXPECT_EQ(ends, "second second ");

    ends.clear();
    const auto akGo = Manager().GetAKGo(hen);
    // Posted on the sound object directly, each playing keeps its own action.
    akGo->PostEvent("Beep", [&] { ends += "a "; });
    akGo->PostEvent("Beep", [&] { ends += "b "; });
    RunFor(1);
    EXPECT_EQ(ends, "a b ");
}

TEST_F(SoundManager, ASoundObjectPostedOnceIsDestroyedAtTheEnd) {
    const auto goose = SceneObject::Create("Goose");
    Manager().LoadBank("Farm");
    const auto akGo = Manager().GetAKGo(goose, false, false);
    // This object comes from outside the pool, so it is destroyed after its one sound, and its
    // entry under the goose's id must go with it.
    akGo->PostEventOnce("Beep");
    RunFor(1);
    EXPECT_FALSE(akGo);
    EXPECT_FALSE(Manager().akGoDic.contains(goose->Id()));
}

TEST_F(SoundManager, IdsWithoutARowAreLoggedOrIgnored) {
    ExpectErrors({"wwise 表 key 12345", "wwise不存在id = 12345"});
    Manager().PostEventAuto(12345, hen, 0, {}, {});
    EXPECT_TRUE(Logged("wwise不存在id = 12345，阿栎请检查"));
    ClearLog();
    // An id of 0 means no sound and is passed over without a message, unlike an unknown id.
    Manager().PostEventAuto(0, hen, 0, {}, {});
    EXPECT_THAT(LogLines(), IsEmpty());
    // A parameter that was not set yet reads as -1. Setting it by its id must reach both the
    // manager's own record and the sound engine.
    EXPECT_EQ(Manager().GetGlobalRTPCValue("Device_SFX"), -1);
    Manager().SetGlobalRTPCValue(WAudioManager::SoundVolumeId, 30);
    EXPECT_EQ(Manager().GetGlobalRTPCValue("Device_SFX"), 30);
    EXPECT_EQ(Sound::ParameterOf("Device_SFX"), 30);
}

TEST_F(SoundManager, TheStartUpBankHoldsTheMusicAndTheDialogSounds) {
    Manager().LoadBank("Quend_Sound", false, false, false);
    const auto akGo = Manager().GetAKGo(hen);
    for (const int id : {800010, 820007, 820008, 820009}) {
        SCOPED_TRACE(id);
        const auto row = CSVWwise::GetWwise(id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->bank_name, "Quend_Sound");
        // Posting gives 0 when the event cannot play, so this proves that the loaded bank really
        // contains each event named in the table.
        EXPECT_NE(Sound::PostEvent(row->event_name, akGo->SoundId()), 0u);
    }
}

TEST_F(SoundManager, MusicPlaysOnceAndCanBePlayedAgainAfterItStops) {
    Manager().SetListener(hen);
    WACustomManager music;
    music.PlayBGM(Music);
    RunFrames();
    EXPECT_EQ(music.curBgmID, Music);
    // The same music is playing already, so this must not start a second playing over the first.
    music.PlayBGM(Music);
    RunFrames();
    EXPECT_THAT(Sound::Playings(), testing::SizeIs(1));

    music.PauseBGM();
    EXPECT_TRUE(Sound::Playings().at(0).paused);
    music.ResumeBGM();
    EXPECT_FALSE(Sound::Playings().at(0).paused);

    music.StopBGM();
    RunFrames();
    // Going back to 0 is what lets the same music start again, since a request for the current one
    // is ignored.
    EXPECT_EQ(music.curBgmID, 0);
    EXPECT_THAT(Sound::Playings(), IsEmpty());
    music.PlayBGM(Music);
    RunFrames();
    EXPECT_THAT(Sound::Playings(), testing::SizeIs(1));
}

TEST_F(SoundManager, NothingSoundsOnceClosed) {
    // After this, lookups and bank loads give null, and posting or setting a listener does
    // nothing, so callers must be ready for a null sound object.
    Manager().CloseWwiseBeforeInit();
    EXPECT_FALSE(Manager().GetAKGo(hen));
    EXPECT_FALSE(Manager().LoadBank("Farm"));
    Manager().PostEventAuto(hen, Click);
    Manager().SetListener(hen);
    RunFrames();
    EXPECT_THAT(Sound::Playings(), IsEmpty());
    EXPECT_FALSE(Manager().listenerGO);
}
