// Runs routines for code that is no behaviour. They go on across scene loads. Main thread only.
#pragma once

#include "framework/core/SingletonBehaviour.h"

namespace Corvane {

class RoutineRunner : public SingletonBehaviour<RoutineRunner> {
public:
    // The first step runs inside the call. Once the game has stopped playing, nothing starts and the handle is false.
    static Engine::RoutineHandle Run(Engine::Routine function);
    static void Stop(const Engine::RoutineHandle& routine);

    // Runs the routine at once, nested ones included, without letting frames pass. It is given up at its first wait
    // for anything but the next frame.
    static void Wait(Engine::Routine function);
};

}  // namespace Corvane
