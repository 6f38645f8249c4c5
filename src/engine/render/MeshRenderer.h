// Renderers of textured triangles.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

// A square of one unit around the origin unless changed.
struct Mesh {
    std::vector<Vec2> vertices{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<Vec2> uvs{{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // From the texture's lower left; it repeats beyond 0..1.
    std::vector<Color> colors;                              // A vertex without one is white.
    std::vector<int> triangles{0, 1, 2, 0, 2, 3};           // Three vertex indexes each.

    void Describe(Fields& fields) {
        fields("vertices", vertices)("uvs", uvs)("colors", colors)("triangles", triangles);
    }
};

// Anything that has a mesh.
class MeshHolder : public Renderer {
public:
    Mesh mesh;
    std::shared_ptr<Texture> texture;

    void Describe(Fields& fields) override;
    void Draw(Painter& painter) override;

protected:
    virtual Vec2 VertexPosition(std::size_t index) const { return mesh.vertices[index]; }
};

class MeshRenderer : public MeshHolder {};

// A mesh whose vertices move with other objects.
class SkinnedMeshRenderer : public MeshHolder {
public:
    std::vector<Ref<Transform>> bones;  // For each vertex, the object in whose space it is given.

    void Describe(Fields& fields) override;

protected:
    Vec2 VertexPosition(std::size_t index) const override;
};

}  // namespace Engine
