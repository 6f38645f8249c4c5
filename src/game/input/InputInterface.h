// A source of one tracked pointer. Points are screen pixels.
#pragma once

#include "engine/base/Math.h"

class InputInterface {
public:
    virtual ~InputInterface() = default;

    // How many pointers are down, the tracked one among them.
    virtual int PointCount() const = 0;
    virtual bool IsPressed() const = 0;
    virtual int FingerId() const = 0;
    virtual Engine::Vec2 GetPointDelta() const = 0;
    virtual Engine::Vec2 GetPoint() const = 0;
    virtual bool GetDown() const = 0;
    virtual bool GetUp() const = 0;
    virtual bool GetPress() const = 0;
    // Reads the engine's input again.
    virtual void UpdateInput() = 0;
};
