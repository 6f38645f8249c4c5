/*
 * Run reaches for the singleton only while the game plays; Wait needs no singleton, as it steps
 * the routine itself in a loop within the caller's frame.
 */
#include "framework/threading/RoutineRunner.h"

#include "framework/app/ApplicationUtils.h"

namespace Corvane {

Engine::RoutineHandle RoutineRunner::Run(Engine::Routine function) {
    return ApplicationUtils::IsPlaying() ? Instance().StartRoutine(std::move(function)) : Engine::RoutineHandle();
}

void RoutineRunner::Stop(const Engine::RoutineHandle& routine) {
    if (ApplicationUtils::IsPlaying()) routine.Stop();
}

void RoutineRunner::Wait(Engine::Routine function) {
    while (function.Step() && std::holds_alternative<Engine::NextFrame>(function.Waiting())) continue;
}

}  // namespace Corvane
