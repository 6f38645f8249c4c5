// Pictures in the interface.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace Engine {

// The side from which a partly filled image grows.
enum class Fill { None, FromLeft, FromRight, FromBottom, FromTop };
NAME_ENUM(Fill, None, FromLeft, FromRight, FromBottom, FromTop)

// A sprite stretched over the rectangle, nine-sliced if it has a border. Without a sprite it is plain colour.
class Image : public Graphic, public LayoutSource {
public:
    std::shared_ptr<Sprite> sprite;
    bool keepAspect = false;
    Fill fill = Fill::None;

    // From 0 to 1. A nine-sliced sprite shrinks to that share and keeps its ends; any other is cut off.
    float FillAmount() const { return Clamp01(fillAmount); }
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    void Describe(Fields& fields) override;
    void Draw(Painter& painter) override;
    LayoutSizes Measure(Axis axis) override;

private:
    float fillAmount = 1;
};

// The image under the name that custom graphics go by.
class UIImage : public Image {};

// A texture, or a part of one, stretched over the rectangle.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect part{0, 0, 1, 1};  // In fractions from the lower left.

    void Describe(Fields& fields) override;
    void Draw(Painter& painter) override;
};

}  // namespace Engine
