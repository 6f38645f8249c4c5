// How a renderer or graphic is shaded. Without a material it is drawn as with a new one.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace Engine {

class Material : public Asset {
public:
    // This shader adds its light to what lies behind. Every other one covers it.
    static constexpr std::string_view AdditiveShader = "Additive";
    static constexpr int DefaultQueue = 3000;

    explicit Material(std::string shader = "Default") : shader(std::move(shader)) {}

    std::string shader;
    Color color = White;             // Multiplies the colours that are drawn.
    Vec2 textureOffset{0};           // Added to a mesh's texture coordinates.
    int renderQueue = DefaultQueue;  // Within one sorting order, a higher queue is drawn later.

    // Every shader reads one texture, whose offset is `textureOffset`.
    bool HasTexture(std::string_view property) const { return property == "_MainTex"; }
    // Everything but the name and the shader.
    void CopyPropertiesFrom(const Material& other) {
        color = other.color;
        textureOffset = other.textureOffset;
        renderQueue = other.renderQueue;
    }
};

}  // namespace Engine
