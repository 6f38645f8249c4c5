/*
 * Starts the game inside the benchmark process, steps it frame by frame, plays one long swipe
 * across a grown row and reads the memory use of the process. StartGame has to come first: it
 * fills the player that Player and Swipe use, and the manual clock that Frame moves on when there
 * is one. A Swipe then goes from its constructor through Step to Finish, with one touch id
 * throughout, and queues each touch before the frame that follows it.
 */
#include "Farm.h"

#include <malloc.h>

#include <fstream>

#include "app/Components.h"
#include "engine/Frame.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/base/Random.h"
#include "engine/render/Font.h"
#include "game/interaction/CoordinateCommon.h"
#include "game/map/MapMaker.h"
#include "game/produce/LandPlantModel.h"

using namespace Engine;

namespace Bench {
namespace {

constexpr int SwipedRow = 5;

// Stays null when the game follows the real clock; Frame then advances nothing.
ManualClock* manualClock = nullptr;
std::optional<HeadlessPlayer> player;

Game::Map::MapMaker& Map() { return *Game::Map::MapMaker::Instance(); }

Vec2 ScreenPointOf(const Game::Map::GridPoint& cell) {
    return Conmmon::CoordinateCommon::Instance().WorldToScreenPos(cell.Node().Position());
}

// A line reads like "VmRSS:   204800 kB": stod skips the blanks and stops at the unit, and 204800
// / 1024 gives 200. Without such a line the result is 0.
double StatusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
    }
    return 0;
}

}  // namespace

SoftwareWindow::SoftwareWindow()
    : surface(SDL_CreateRGBSurfaceWithFormat(0, WindowSize.x, WindowSize.y, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {
    if (!renderer) throw std::runtime_error(std::string("cannot draw in software: ") + SDL_GetError());
    drawer = std::make_unique<SceneDrawer>(*renderer);
}

void SoftwareWindow::DrawAndPresent() {
    drawer->Draw();
    SDL_RenderPresent(renderer.get());
}

void StartGame(bool realTime) {
    Engine::Screen::width = WindowSize.x;
    Engine::Screen::height = WindowSize.y;
    Font::Default();
    if (!realTime) {
        // Static, because later frames still advance it through manualClock after this function
        // has returned.
        static ManualClock clock(Clock::UtcNow());
        manualClock = &clock;
        Clock::SetSource(&clock);
        Random::Seed(1);
    }
    player.emplace(manualClock);
    RegisterAllComponents();
    Host::LoadFirstScene();
}

bool IsPlayable() { return HeadlessPlayer::Find("UI_Menu") && !HeadlessPlayer::Find("UI_StartLoading"); }

HeadlessPlayer& Player() { return *player; }

void Frame(const std::function<void()>& draw) {
    if (manualClock) manualClock->Advance(HeadlessPlayer::FrameSeconds);
    RunFrame(draw);
}

void FramesFor(double seconds, const std::function<void()>& draw) {
    // Rounds to whole frames, so a span under half a frame runs none.
    for (int i = std::lround(seconds / HeadlessPlayer::FrameSeconds); i > 0; --i) Frame(draw);
}

Swipe::Swipe() {
    const auto& cells = Map().GridPoints();
    auto& plants = Model::LandPlantModel::Instance();
    int kind = 0;
    for (const auto& cell : cells) {
        if (cell->gridState.hasPlant) continue;
        cell->PlaySeedAnim();
        // The kinds take turns over the empty cells alone: cabbage, tomato, onion, then cabbage
        // again.
        plants.AddPlant(cell->Owner(), std::array{Const::CollectionType::CABBAGE, Const::CollectionType::TOMATO,
                                                  Const::CollectionType::ONION}[kind++ % 3]);
    }
    FramesFor(Const::GrowthSeconds() + 0.2);
    const int columns = static_cast<int>(Map().MapColumu);
    // Indexes the cells row by row: with 8 columns the swipe goes from cell 40 to cell 47.
    from = ScreenPointOf(*cells.at(SwipedRow * columns));
    to = ScreenPointOf(*cells.at(SwipedRow * columns + columns - 1));
    Input::QueueTouch(1, TouchPhase::Began, from);
    Frame();
}

void Swipe::Step(const std::function<void()>& draw) {
    // After 6 steps the share is 6 / 24 = 0.25. From step 24 on it stays 1, so the holding frames
    // keep the finger at the end of the row.
    const float share = std::min(1.0f, float(++frame) / MovingFrames);
    Input::QueueTouch(1, TouchPhase::Moved, Lerp(from, to, share));
    Frame(draw);
}

void Swipe::Finish() {
    Input::QueueTouch(1, TouchPhase::Ended, to);
    Frame();
    player->WaitFor("Btn_Confirm");
    FramesFor(0.7);
    player->Tap("Btn_Confirm");
    player->WaitGone("UI_ColletionTip");
}

double ResidentMegabytes() { return StatusMegabytes("VmRSS:"); }
double PeakResidentMegabytes() { return StatusMegabytes("VmHWM:"); }

double HeapMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    // Blocks that malloc mapped on their own are counted apart from the arenas, so both figures
    // are added.
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

}  // namespace Bench
