// Two behaviours for trying popups out by hand. No shipped scene carries them.
#pragma once

#include "engine/scene/Behaviour.h"

// Every click counts a honey and opens the summary; from the third on it also loads the first scene.
class GoHomeTest : public Engine::Behaviour {
public:
    void OnFrame() override;

private:
    int i = 0;  // Clicks so far.
};

namespace Test {

// Every click opens the random event.
class InputTest : public Engine::Behaviour {
public:
    void OnFrame() override;
};

}  // namespace Test
