/*
 * Drives the sound engine frame by frame with its mixer silent and checks what callers can
 * observe: results, playing ids, volumes and end callbacks. The fixture writes a bank named Farm
 * to a scratch folder and registers two objects, but leaves loading the bank to each test. Posts
 * are made through a helper that counts their ends, and time advances through RunFrames and
 * RunFor. Callbacks and asynchronous loads are delivered during frames, so a test has to run at
 * least one before it looks at their results.
 */
#include <gmock/gmock.h>

#include "engine/audio/Mixer.h"
#include "platform/SoundEngine.h"
#include "support/Harness.h"
#include "support/SoundBank.h"

namespace Sound = Platform::SoundEngine;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr Sound::ObjectId Hen = 7, Goose = 8;

struct SoundEngine : testing::Test {
    Engine::Path banks = ScratchDir() / "banks";

    SoundEngine() {
        Engine::Mixer::StaySilent();
        Sound::Initialize("Android");
        WriteSoundBank(banks, "Farm");
        Sound::AddBasePath(banks);
        Sound::RegisterObject(Hen, "Hen");
        Sound::RegisterObject(Goose, "Goose");
    }

    // Counts the ends of one post.
    struct Post {
        // Shared with the callback, which keeps its own copy of the pointer, so an end that
        // arrives after this Post has gone still counts into live memory.
        std::shared_ptr<int> ends = std::make_shared<int>(0);
        Sound::PlayingId id = 0;

        Post(std::string_view event, Sound::ObjectId object) {
            // Captures only the counter and not this, since the callback may outlive the Post.
            id = Sound::PostEvent(event, object, Sound::EndOfEventFlag,
                                  [ends = ends](const std::any&, Sound::CallbackType type, const Sound::CallbackInfo&) {
                                      if (type == Sound::CallbackType::EndOfEvent) ++*ends;
                                  });
        }
    };

    static std::vector<std::string> Playing() {
        std::vector<std::string> names;
        for (const auto& play : Sound::Playings()) names.push_back(play.eventName);
        return names;
    }
    // Returns -1 when nothing plays under the id, which keeps a finished sound apart from one
    // faded down to 0.
    static float VolumeOf(Sound::PlayingId id) {
        for (const auto& play : Sound::Playings()) {
            if (play.id == id) return play.volume;
        }
        return -1;
    }
};

}  // namespace

TEST_F(SoundEngine, EveryPostEndsExactlyOnce) {
    ASSERT_EQ(Sound::LoadBank("Farm"), Sound::Result::Success);
    // Each entry ends a running post in another way. The first does nothing and lets the sound run
    // out by itself.
    const std::vector<std::pair<std::string, std::function<void(Post&)>>> endings{
        {"runs out", [](Post&) {}},
        {"stopped", [](Post&) { Sound::ExecuteActionOnEvent("Beep", Sound::ActionType::Stop, Hen); }},
        {"stopped with a fade", [](Post&) { Sound::ExecuteActionOnEvent("Beep", Sound::ActionType::Stop, Hen, 200); }},
        {"stopped while paused",
         [](Post&) {
             Sound::ExecuteActionOnEvent("Beep", Sound::ActionType::Pause, Hen);
             Sound::StopAll(Hen);
         }},
        {"object unregistered", [](Post&) { Sound::UnregisterObject(Hen); }},
        {"bank unloaded", [](Post&) { Sound::UnloadBank("Farm"); }},
    };
    for (const auto& [how, end] : endings) {
        SCOPED_TRACE(how);
        // Bank and object are set up again in each round, because the last two endings unregister
        // the object and unload the bank.
        Sound::LoadBank("Farm");
        Sound::RegisterObject(Hen, "Hen");
        Post post("Beep", Hen);
        ASSERT_NE(post.id, 0u);
        // Lets the sound start before it is ended.
        RunFrames();
        end(post);
        // One second outlasts both the beep and the 200 ms fade, so a second end from the sound
        // running out after a stop would be counted too.
        RunFor(1);
        EXPECT_EQ(*post.ends, 1);
        EXPECT_THAT(Playing(), IsEmpty());
    }
    Sound::LoadBank("Farm");
    // Two posts that cannot play: an event that is not in the bank, and a known event on an object
    // that was never registered. Both return id 0, yet their end still comes, in a later frame and
    // not inside PostEvent, so a caller never gets the callback before the id.
    for (const auto& [event, object] : {std::pair{"Moo", Hen}, {"Beep", Sound::ObjectId{99}}}) {
        Post failed(event, object);
        EXPECT_EQ(failed.id, 0u);
        EXPECT_EQ(*failed.ends, 0) << "not within the post";
        RunFrames(2);
        EXPECT_EQ(*failed.ends, 1);
    }
}

TEST_F(SoundEngine, EndsWhenTheSoundRunsOutAlsoWithoutADevice) {
    Sound::LoadBank("Farm");
    Post beep("Beep", Hen), tune("Tune", Hen);
    // The beep has to last between 0.4 and 0.7 seconds for the checks around it to hold.
    RunFor(0.4);
    EXPECT_EQ(*beep.ends, 0);
    RunFor(0.3);
    EXPECT_EQ(*beep.ends, 1);
    RunFor(3);
    EXPECT_EQ(*tune.ends, 0) << "it loops";
    EXPECT_THAT(Playing(), ElementsAre("Tune"));
}

TEST_F(SoundEngine, FadesOutStopsAndPausesAndFadesBackIn) {
    Sound::LoadBank("Farm");
    Post tune("Tune", Hen);
    RunFrames();
    // The tune's own volume, from which the fades below start and to which they return.
    EXPECT_FLOAT_EQ(VolumeOf(tune.id), 0.5f);

    Sound::ExecuteActionOnEvent("Tune", Sound::ActionType::Pause, Hen, 400);
    // Halfway through the fade of 400 ms, half of 0.5 is left. The tolerance allows for the fade
    // moving in frame steps.
    RunFor(0.2);
    EXPECT_NEAR(VolumeOf(tune.id), 0.25f, 0.03f);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(VolumeOf(tune.id), 0);
    // A paused sound stays alive at volume 0 however long it waits, and its post does not end.
    RunFor(5);
    EXPECT_EQ(*tune.ends, 0);

    Sound::ExecuteActionOnEvent("Tune", Sound::ActionType::Resume, Hen, 400);
    RunFor(0.2);
    EXPECT_NEAR(VolumeOf(tune.id), 0.25f, 0.03f);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(VolumeOf(tune.id), 0.5f);

    Sound::ExecuteActionOnEvent("Tune", Sound::ActionType::Stop, Hen, 1000, Sound::FadeCurve::EaseInOut);
    // With 100 of 1000 ms left, a straight line would stand at 0.05. The eased curve is already
    // below that, and the post ends only once the fade is over.
    RunFor(0.9);
    EXPECT_EQ(*tune.ends, 0);
    EXPECT_LT(VolumeOf(tune.id), 0.05f);
    RunFor(0.2);
    EXPECT_EQ(*tune.ends, 1);
}

TEST_F(SoundEngine, BusesFollowTheirVolumeParameterOnTheObjectOrGlobally) {
    Sound::LoadBank("Farm");
    Post beep("Beep", Hen), tune("Tune", Hen), goose("Tune", Goose);
    // Parameters work as percentages of the bus volume, and one set on an object overrides the
    // global one. The hen's tune gets 0.5 * 50% = 0.25. The goose's gets 0.5 * 100%, halved by its
    // output volume, which is 0.25 as well.
    Sound::SetGlobalParameter("Music", 50);
    Sound::SetGlobalParameter("Sfx", 0);
    Sound::SetParameter("Music", 100, Goose);
    Sound::SetOutputVolume(Goose, 0.5f);
    RunFrames();
    EXPECT_FLOAT_EQ(VolumeOf(beep.id), 0);
    EXPECT_FLOAT_EQ(VolumeOf(tune.id), 0.25f);
    EXPECT_FLOAT_EQ(VolumeOf(goose.id), 0.25f);
    EXPECT_EQ(Sound::ParameterOf("Music", Hen), 50);
    EXPECT_EQ(Sound::ParameterOf("Music", Goose), 100);
}

TEST_F(SoundEngine, KeepsSwitchesStatesAuxSendsAndPositions) {
    Sound::SetSwitch("Music", "Win", Hen);
    Sound::SetState("Weather", "Rain");
    Sound::SetAuxSends(Hen, {{Sound::IdOf("Barn"), 0.4f}});
    Sound::SetPosition(Hen, {1, 2, 3}, {0, 0, 1}, {0, 1, 0});
    EXPECT_EQ(Sound::SwitchOf("Music", Hen), "Win");
    EXPECT_EQ(Sound::SwitchOf("Music", Goose), std::nullopt);
    EXPECT_EQ(Sound::StateOf("Weather"), "Rain");
    ASSERT_EQ(Sound::AuxSendsOf(Hen).size(), 1u);
    // Ids ignore case: the send was set with "Barn" and is compared with "barn".
    EXPECT_EQ(Sound::AuxSendsOf(Hen)[0].bus, Sound::IdOf("barn"));
    EXPECT_EQ(Sound::PositionOf(Hen), Engine::Vec3(1, 2, 3));
    // Unregistering forgets the object's switch.
    Sound::UnregisterObject(Hen);
    EXPECT_EQ(Sound::SwitchOf("Music", Hen), std::nullopt);
}

TEST_F(SoundEngine, FindsBanksInTheAddedFoldersFirstAndReportsWhatFails) {
    ExpectErrors({"damaged sound bank"});
    const Engine::Path downloads = ScratchDir() / "downloads";
    // This Farm knows only Cluck. Its folder is added after the fixture's and must be searched
    // first, so Cluck plays and Beep, which only the other Farm has, does not.
    WriteSoundBank(downloads, "Farm", R"({"Cluck": {"sound": "beep.wav"}})");
    Sound::AddBasePath(downloads);
    EXPECT_EQ(Sound::LoadBank("Farm"), Sound::Result::Success);
    EXPECT_NE(Sound::PostEvent("Cluck", Hen), 0u);
    EXPECT_EQ(Sound::PostEvent("Beep", Hen), 0u);

    EXPECT_EQ(Sound::LoadBank("Stable"), Sound::Result::NotFound);
    Engine::WriteFileAtomically(banks / "Stable.bnk", "not a zip");
    EXPECT_EQ(Sound::LoadBank("Stable"), Sound::Result::Damaged);
    EXPECT_TRUE(Logged("damaged sound bank"));
    EXPECT_FALSE(Sound::IsBankLoaded("Stable"));
    // A bank is found by its plain name only. This one is refused although the path leads to an
    // existing bank.
    EXPECT_EQ(Sound::LoadBank("../banks/Farm"), Sound::Result::NotFound);

    std::vector<Sound::Result> results;
    // Both loads only note their result when a frame runs, in the order of the requests. The
    // lambdas refer to the local vector, so the frames must run before it goes out of scope.
    Sound::LoadBankAsync("Stable", [&](Sound::Result result) { results.push_back(result); });
    Sound::UnloadBank("Farm");
    // Adding the folder again puts it in front of the downloads, so the second load finds the Farm
    // that has Beep.
    Sound::AddBasePath(banks);
    Sound::LoadBankAsync("Farm", [&](Sound::Result result) { results.push_back(result); });
    EXPECT_THAT(results, IsEmpty());
    RunFrames();
    EXPECT_THAT(results, ElementsAre(Sound::Result::Damaged, Sound::Result::Success));
    EXPECT_NE(Sound::PostEvent("Beep", Hen), 0u);
}

TEST_F(SoundEngine, TheSoundsOfTheLoadedBanksShareOneBudget) {
    ExpectErrors({"damaged sound bank"});
    // Two minutes of sound in each bank, in ten files of twelve seconds: 21 MB for the device.
    std::string events = "{";
    std::map<std::string, Engine::Bytes> sounds;
    for (int i = 0; i < 10; ++i) {
        events += fmt::format(R"({}"Low{}": {{"sound": "low{}.wav"}})", i ? "," : "", i, i);
        sounds.emplace(fmt::format("low{}.wav", i), Silence(12 * 88200));
    }
    events += "}";
    // One bank of 21 MB fits into the budget of 32 MiB, but two together do not, whichever comes
    // second.
    for (const char* bank : {"Barn", "Field"}) WriteSoundBank(banks, bank, events, sounds);

    EXPECT_EQ(Sound::LoadBank("Barn"), Sound::Result::Success);
    EXPECT_EQ(Sound::LoadBank("Field"), Sound::Result::Damaged);
    EXPECT_TRUE(Logged("Field.bnk: its sounds would take those of the loaded banks past 32 MiB"));
    // Unloading gives the bank's share back, so the load that was just refused now succeeds.
    EXPECT_EQ(Sound::UnloadBank("Barn"), Sound::Result::Success);
    EXPECT_EQ(Sound::LoadBank("Field"), Sound::Result::Success);
    EXPECT_NE(Sound::PostEvent("Low9", Hen), 0u);
}

// Uses no fixture, since the fixture's constructor would initialize the engine.
TEST(SoundEngineBeforeItStarts, RefusesWorkButStillEndsEveryPost) {
    int ends = 0;
    const auto count = [&](const std::any&, Sound::CallbackType, const Sound::CallbackInfo&) { ++ends; };
    EXPECT_EQ(Sound::LoadBank("Quend_Sound"), Sound::Result::NotInitialized);
    EXPECT_EQ(Sound::RegisterObject(Hen, "Hen"), Sound::Result::NotInitialized);
    EXPECT_EQ(Sound::PostEvent("Quend_UI_Common_Click", Hen, Sound::EndOfEventFlag, count), 0u);
    std::vector<Sound::Result> loads;
    Sound::LoadBankAsync("Quend_Sound", [&](Sound::Result result) { loads.push_back(result); });
    // Even without an engine the end of the post and the result of the load arrive through the
    // frames.
    RunFrames();
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(loads, ElementsAre(Sound::Result::NotInitialized));
}
