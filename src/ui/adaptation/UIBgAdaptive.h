// Scales a background picture to its canvas, once, when it starts.
#pragma once

#include "engine/scene/Behaviour.h"

class BackgroundScaler : public Engine::Behaviour {
public:
    // The canvas's size. A template's values serve when there is no canvas scaler above.
    float width = 0;
    float height = 0;

    void ScaleBg();

    void Describe(Engine::Fields& fields) override { fields("width", width)("height", height); }
    void OnFirstFrame() override { ScaleBg(); }

protected:
    // Chooses from the scales that would fit the width and the height.
    virtual float Choose(Engine::Vec2 fits) const = 0;
};

// Covers the canvas.
class UIBgAdaptive : public BackgroundScaler {
    float Choose(Engine::Vec2 fits) const override { return std::max(fits.x, fits.y); }
};

class UIBgHeightAdaptive : public BackgroundScaler {
    float Choose(Engine::Vec2 fits) const override { return fits.y; }
};

class UIBgWidthAdaptive : public BackgroundScaler {
    float Choose(Engine::Vec2 fits) const override { return fits.x; }
};
