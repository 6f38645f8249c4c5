/*
 * Plays the logo pictures in the scene that StartLogo loads. OnFrame counts each picture's time
 * down and has ShowNext put up the following one, and after the last it calls LogoPlayOver through
 * LogoManager.
 */
#include "app/Logo.h"

#include "engine/Screen.h"
#include "engine/assets/Resources.h"
#include "engine/base/Time.h"
#include "engine/scene/Scenes.h"
#include "framework/logging/Logger.h"

namespace Corvane::Logo {
namespace {

// Only ever shrinks, and keeps the proportions. A 2000x1000 picture on a 1000x800 screen has room
// {0.5, 0.8}, so the factor is 0.5 and the result 1000x500; the 1.0f keeps small pictures at their
// own size.
Engine::Vec2 ShrunkToScreen(Engine::Vec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        Logger::LogError("");
        return {0, 0};
    }
    const Engine::Vec2 room = Engine::Vec2(Engine::Screen::width, Engine::Screen::height) / size;
    return size * std::min({room.x, room.y, 1.0f});
}

}  // namespace

void LogoManager::StartLogo() {
    IsOver = true;
    Engine::Scenes::LoadAsync("Logo");
}

void LogoManager::NotifyLogoPlayOver() {
    if (LogoPlayOver) LogoPlayOver();
}

void Logo::OnFirstFrame() {
    sprites = Engine::Resources::LoadAll<Engine::Sprite>("C_Logo");
    isOver = sprites.empty() || !image;
    if (!isOver) ShowNext();
}

void Logo::OnFrame() {
    if (isOver) return;
    remaining -= Engine::Time::Delta();
    if (remaining > 0) return;
    if (shown < sprites.size()) return ShowNext();
    isOver = true;
    LogoManager::NotifyLogoPlayOver();
}

void Logo::ShowNext() {
    const auto& sprite = sprites[shown++];
    remaining = const_time;
    if (!image) return;
    image->sprite = sprite;
    image->Rectangle().sizeDelta = ShrunkToScreen({sprite->rect.width, sprite->rect.height});
}

}  // namespace Corvane::Logo
