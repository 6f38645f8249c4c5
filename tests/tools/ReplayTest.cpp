/*
 * Plays short replay scripts in this process against a small scene and checks their effects. The
 * fixture loads the scene into a headless player, and Play runs each script on that same player,
 * so what one script leaves behind meets the next. Results are read from engine state, a
 * screenshot or the thrown message.
 */
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "replay/Script.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

constexpr std::string_view Scene = R"([
    {"name": "Canvas", "rect": {}, "components": {"Canvas": {}, "CanvasScaler": {}, "GraphicRayCaster": {}, "EventSystem": {}},
     "children": [
        {"name": "Go", "rect": {"position": [0, 400], "pivot": [0, 0]},
         "components": {"Image": {"color": "#FF0000"}, "Button": {}}},
        {"name": "Sign", "active": false, "children": [{"name": "Label", "components": {"Text": {"text": "你好 农场"}}}]}]}])";

// Notes callbacks as words in order of arrival. "frame " is added only if a frame runs during a
// pause, so an expected string without it shows that none did.
struct Witness : Behaviour {
    std::string calls;
    float longestMove = 0;

    void OnFrame() override {
        if (Input::KeyWentDown(Key::Escape)) calls += "back ";
        if (Host::IsPaused()) calls += "frame ";
        for (const Touch& touch : Input::Touches()) longestMove = std::max(longestMove, length(touch.delta));
    }
    void OnAppPause(bool paused) override { calls += paused ? "pause " : "resume "; }
    void OnAppFocus(bool focused) override { calls += focused ? "focus " : "blur "; }
};

struct ReplayScript : testing::Test {
    ReplayScript() {
        World::Instance().AddAll(SceneFile::ReadScene("Scene", Scene, &Resources::Find));
        player.RunFrames();
    }
    void Play(const std::string& text) { Replay::Script("test", text).Play(player); }

    HeadlessPlayer player{&Testing::Clock()};
};

TEST_F(ReplayScript, TapsAButtonAndPhotographsTheResult) {
    SceneObject::Find("Go")->GetComponent<Button>()->onClick.Add(
        [] { SceneObject::Find("Canvas")->FindChild("Sign")->SetActive(true); });
    const Path png = Testing::ScratchDir() / "shot.png";
    // Sign starts inactive, so wait-gone holds at once, while wait-for Label needs the tap to have
    // worked.
    Play("# A comment.\nwait-gone Sign\ntap Canvas/Go#0\nwait-for Label\nexpect-text Sign 你好 农场\nscreenshot " +
         png.string());

    const auto shot = Texture::Decode(ReadFile(png).value());
    EXPECT_EQ(shot->Size(), Vec2(750, 1334));
    // Go's lower left corner is 400 above the screen's centre: x 375, row 1334 - 667 - 400 = 267
    // from the top. This pixel is 50 inside it both ways, the next one 50 to its left.
    EXPECT_GT(shot->Pixels().At(425, 217).r, 200);
    EXPECT_EQ(shot->Pixels().At(325, 217).r, 0);
}

TEST_F(ReplayScript, DrivesDragsPausesAndTheEnd) {
    const auto witness = SceneObject::Create("Witness")->AddComponent<Witness>();
    Play("focus-lost\ndrag @0,0 Go @1,0.5\npause\npause\nwait 60\nresume\nback\nquit\ntap Nothing");
    // The second pause adds nothing, and quit ends the script, or the tap on a missing target
    // would throw.
    EXPECT_EQ(witness->calls, "blur focus blur pause resume focus back ");
    EXPECT_NEAR(witness->longestMove, 9.9f, 0.1f);
    EXPECT_EQ(Input::MousePosition(), Vec2(750, 667));
    EXPECT_GT(Clock::RealTime(), 60);
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(ReplayScript, SetsTheWallClockWhileRealTimeGoesOn) {
    using namespace std::chrono;
    const double real = Clock::RealTime();
    Play("set-clock 2026-10-25T00:59:30Z\nwait 1");
    // 00:59:30 plus the wait of 1 s, with the fraction of a second floored away.
    EXPECT_EQ(floor<seconds>(Clock::UtcNow()), sys_days(2026y / October / 25) + 59min + 31s);
    EXPECT_NEAR(Clock::RealTime() - real, 1, 0.02);
}

TEST_F(ReplayScript, FailuresTellTheLineAndWhatWasFound) {
    SceneObject::Find("Go")->AddComponent<Text>()->SetText("走");
    const std::pair<const char*, const char*> cases[] = {
        {"\njump", "test, line 2: unknown command \"jump\""},
        {"drag Go", "expected: drag TARGET TARGET..."},
        {"wait 1\ntap Sign", "line 2: no target Sign in the scene \"\": found 0 active and 1 inactive"},
        {"tap @2,0", "off the screen"},
        {"expect-text Go 停", "found \"走\""},
        {"pause\ntap Go", "the game is paused"},
        {"set-clock 2026-02-29T00:00:00Z", "not a moment in UTC"},
        {"set-clock 2026-10-25T24:00:00Z", "not a moment in UTC"},
    };
    // The cases share one player and nothing resumes it after the pause case, so those that need a
    // running game come earlier.
    for (const auto& [script, message] : cases) {
        EXPECT_THAT([&] { Play(script); }, testing::ThrowsMessage<std::exception>(testing::HasSubstr(message)));
    }
}

}  // namespace
