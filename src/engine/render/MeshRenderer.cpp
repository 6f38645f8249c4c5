/*
 * Hands a mesh to the painter triangle by triangle. Draw asks VertexPosition for each corner,
 * which SkinnedMeshRenderer overrides so that bones can move the vertices.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Painter.h"

namespace Engine {

void MeshHolder::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("mesh", mesh)("texture", texture);
}

void MeshHolder::Draw(Painter& painter) {
    const Vec2 offset = sharedMaterial ? sharedMaterial->textureOffset : Vec2(0);
    const auto exists = [&](std::size_t index) { return index < mesh.vertices.size(); };
    const auto corner = [&](std::size_t index) -> Painter::Corner {
        return {VertexPosition(index), (index < mesh.uvs.size() ? mesh.uvs[index] : Vec2(0)) + offset,
                index < mesh.colors.size() ? mesh.colors[index] : White};
    };
    // One or two indexes left over at the end are ignored.
    for (std::span rest(mesh.triangles); rest.size() >= 3; rest = rest.subspan(3)) {
        // A negative index turns into a huge unsigned one and fails as well. The triangle is then
        // skipped whole.
        if (!std::ranges::all_of(rest.first(3), exists)) continue;
        painter.Triangle({corner(rest[0]), corner(rest[1]), corner(rest[2])}, texture.get());
    }
}

void SkinnedMeshRenderer::Describe(Fields& fields) {
    MeshHolder::Describe(fields);
    fields("bones", bones);
}

Vec2 SkinnedMeshRenderer::VertexPosition(std::size_t index) const {
    if (index >= bones.size() || !bones[index]) return mesh.vertices[index];
    // The way leads through the world and back into this object's space, because the painter
    // applies the object's own transform afterwards.
    return Node().PointToLocal(bones[index]->PointToWorld({mesh.vertices[index], 0}));
}

}  // namespace Engine
