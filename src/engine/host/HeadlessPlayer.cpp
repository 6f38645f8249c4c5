/*
 * Plays the game by queueing input and then running frames in which the game can take it in. A
 * target's text becomes a point on the screen, and a press, perhaps some moves and a release are
 * queued there with frames in between. Time moves by a fixed step a frame on a manual clock, or at
 * real pace without one. Waits run frames until a condition holds, and what fails throws.
 */
#include "engine/host/HeadlessPlayer.h"

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/Frame.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/assets/PictureFile.h"
#include "engine/audio/Mixer.h"
#include "engine/base/WorkInFlight.h"
#include "engine/render/Collider.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/ObjectQuery.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

constexpr double GamePatience = 30;
constexpr auto RealPatience = std::chrono::seconds(10);
constexpr int FramesOfAPress = 2;
constexpr float LongestDragStep = 10;

std::vector<SceneObject*> Matches(const ObjectQuery& query, Include include) {
    std::vector<SceneObject*> matches;
    for (const auto& root : World::Instance().Roots()) query.Collect(*root, include, matches);
    return matches;
}

// The counts leave the target's index aside, so asking for the third of two active matches reports
// 2 active. The subtraction relies on Include::Inactive collecting the active ones too.
[[noreturn]] void FailToFind(std::string_view target) {
    const ObjectQuery query(target);
    const auto active = Matches(query, Include::Active).size();
    throw std::runtime_error(
        fmt::format("no target {} in the scene \"{}\": found {} active and {} inactive by that name", target,
                    Scenes::Active().name, active, Matches(query, Include::Inactive).size() - active));
}

SceneObject& Require(std::string_view target) {
    SceneObject* object = HeadlessPlayer::Find(target);
    if (!object) FailToFind(target);
    return *object;
}

Vec2 ScreenSize() { return {Screen::width, Screen::height}; }

Vec2 CentreOnScreen(const SceneObject& object) {
    if (object.IsRectangle()) {
        return LocalToScreen(object.Node(), object.Rectangle().LocalRect().Center(), CanvasCameraOf(object));
    }
    const Collider* collider = object.TryGet<Collider>();
    return LocalToScreen(object.Node(), collider ? collider->offset : Vec2(0), Camera::Main().Get());
}

// The check must come first, because SetFocused(true) also lifts a pause: without it, a tap would
// quietly resume a paused game.
void TakeFocus() {
    if (Host::IsPaused()) throw std::runtime_error("the game is paused");
    Host::SetFocused(true);
}

}  // namespace

HeadlessPlayer::HeadlessPlayer(ManualClock* clock) : clock(clock) { Mixer::StaySilent(); }

void HeadlessPlayer::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        if (clock) {
            AwaitWorkInFlight();
            clock->Advance(FrameSeconds);
        } else {
            pacer.SleepUntilNextFrame();
        }
        if (!Host::IsPaused() && !Application::IsQuitRequested()) RunFrame();
    }
}

// After a timeout the frame goes ahead. The wait starts afresh with the next frame, so work that
// never ends can cost 10 s a frame.
void HeadlessPlayer::AwaitWorkInFlight() {
    if (!WorkInFlight::AwaitNone(RealPatience)) {
        WriteLog(LogType::Warning,
                 fmt::format("the next frame comes while work is still in flight after {} s", RealPatience.count()));
    }
}

void HeadlessPlayer::Wait(double seconds) {
    // Half a frame is taken off so that rounding in the summed steps cannot add a frame. For 0.1 s
    // from time 0 the end is 0.0917: five frames reach 0.0833, and the sixth reaches 0.1 and ends
    // the loop.
    const double end = Clock::RealTime() + seconds - FrameSeconds / 2;
    while (Clock::RealTime() < end && !Application::IsQuitRequested()) RunFrames();
}

// The condition is tested before the first frame, so one that already holds succeeds even when the
// game is quitting. On a manual clock 30 s are 1800 frames, which may pass in a moment; the limit
// in real time then keeps the loop going.
bool HeadlessPlayer::RunUntil(const std::function<bool()>& done) {
    const double gameEnd = Clock::RealTime() + GamePatience;
    const auto realEnd = std::chrono::steady_clock::now() + RealPatience;
    while (!done()) {
        if (Application::IsQuitRequested()) return false;
        if (Clock::RealTime() >= gameEnd && std::chrono::steady_clock::now() >= realEnd) return false;
        RunFrames();
    }
    return true;
}

void HeadlessPlayer::WaitFor(std::string_view target) {
    if (!RunUntil([&] { return Find(target) != nullptr; })) FailToFind(target);
}

void HeadlessPlayer::WaitGone(std::string_view target) {
    if (!RunUntil([&] { return !Find(target); })) throw std::runtime_error(fmt::format("{} is still there", target));
}

void HeadlessPlayer::SetWallClock(UtcTime now) {
    if (!clock) throw std::runtime_error("the wall clock is the system's when frames follow real time");
    clock->SetUtcNow(now);
}

void HeadlessPlayer::Tap(std::string_view target) { Touch(std::array{PointOf(target)}); }

// The points are all found before the press, so a bad target throws with nothing held down, and an
// object that moves during the drag is not followed.
void HeadlessPlayer::Drag(std::span<const std::string> targets) {
    std::vector<Vec2> way;
    for (const std::string& target : targets) way.push_back(PointOf(target));
    if (!way.empty()) Touch(way);
}

// `way` must not be empty. A single point makes a press and a release in place.
void HeadlessPlayer::Touch(std::span<const Vec2> way) {
    TakeFocus();
    Input::QueueMouseButton(0, true, way.front());
    RunFrames(FramesOfAPress);
    for (std::size_t i = 1; i < way.size(); ++i) {
        // A way of 25 pixels gives ceil(2.5) = 3 steps of 8.33, one a frame. Equal points give 0
        // steps, so nothing is divided by zero. The last step takes the point itself, free of
        // rounding.
        const float steps = std::ceil(glm::distance(way[i - 1], way[i]) / LongestDragStep);
        for (float step = 1; step <= steps; ++step) {
            Input::QueueMouseMove(step == steps ? way[i] : Lerp(way[i - 1], way[i], step / steps));
            RunFrames();
        }
    }
    Input::QueueMouseButton(0, false, way.back());
    RunFrames(FramesOfAPress);
}

void HeadlessPlayer::PressBack() {
    TakeFocus();
    Input::QueueKey(Key::Escape);
    RunFrames(FramesOfAPress);
}

SceneObject* HeadlessPlayer::Find(std::string_view target) {
    const ObjectQuery query(target);
    const auto matches = Matches(query, Include::Active);
    // The index counts from 0, so index 2 among two matches gives null.
    const std::size_t index = query.index.value_or(0);
    return index < matches.size() ? matches[index] : nullptr;
}

Vec2 HeadlessPlayer::PointOf(std::string_view target) {
    Vec2 point;
    if (target.starts_with('@')) {
        const auto numbers = Split(target.substr(1), ',');
        if (numbers.size() != 2) throw FormatError("a point is written as @0.5,0.5");
        point = Vec2(Parse<float>(numbers[0]), Parse<float>(numbers[1])) * ScreenSize();
    } else {
        point = CentreOnScreen(Require(target));
    }
    // The edges count as on the screen: "@1,1" passes and "@1.01,1" throws.
    if (point != glm::clamp(point, Vec2(0), ScreenSize())) {
        throw std::runtime_error(fmt::format("{} is off the screen, at {:.0f},{:.0f}", target, point.x, point.y));
    }
    return point;
}

std::string HeadlessPlayer::TextOf(std::string_view target) {
    const auto label = Require(target).GetComponentInChildren<Text>();
    if (!label) throw std::runtime_error(fmt::format("{} has no text", target));
    return label->GetText();
}

void HeadlessPlayer::SaveScreenshot(const Path& png) {
    WriteFileAtomically(png, PictureFile::Encode(CaptureScreen()), Durability::Cached);
}

}  // namespace Engine
