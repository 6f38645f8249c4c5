// Reports, as an error line each frame, how many nodes the tree of its object has had to make room for.
#pragma once

#include "engine/scene/Behaviour.h"

class NodeHierachyCapacity : public Engine::Behaviour {
public:
    void OnFirstFrame() override { capacity = 1; }
    void OnFrame() override;

private:
    int capacity = 0;  // Grows with the tree, and never shrinks.
};
