// Shows a sprite in the world, with its pivot at the object's origin.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = White;
    bool flipX = false;
    bool flipY = false;

    void Describe(Fields& fields) override;
    void Draw(Painter& painter) override;
};

}  // namespace Engine
