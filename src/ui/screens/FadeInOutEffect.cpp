#include "ui/screens/FadeInOutEffect.h"

#include "framework/logging/Logger.h"
#include "ui/UIManager.h"
#include "ui/screens/UITransitionsFade.h"

namespace Corvane {

FadeInOutEffect::FadeInOutEffect() {
    Engine::Guard([this] { screen = UIManager::Instance().OpenUI<UITransitionsFade>(); });
    if (!screen) Logger::LogError("");
}

bool FadeInOutEffect::IsFading() const { return IsOpen(screen) && !screen->IsOver(); }

void FadeInOutEffect::DoInAction() {
    if (IsOpen(screen)) screen->ActionIn();
}

void FadeInOutEffect::DoInUpdate() {
    if (!IsFading()) NotifyInOver();
}

void FadeInOutEffect::DoOutAction() {
    if (IsOpen(screen)) screen->ActionOut();
}

void FadeInOutEffect::DoOutUpdate() {
    if (!IsFading()) NotifyOutOver();
}

void FadeInOutEffect::Destroy() {
    if (screen) screen->Close();
}

}  // namespace Corvane
