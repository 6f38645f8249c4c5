/*
 * Turns the display list into SDL draw calls. In each frame the device builds the list, the
 * painter makes batches of vertices from it, and these are submitted in order, with textures
 * uploaded on demand from a store that keeps them by texture and level. With a render scale below
 * 1 the batches go to a smaller target, which is then stretched over the output. A software
 * renderer gets textured quads as rectangle copies; the rest goes out as triangles.
 */
#include "engine/render/SceneDrawer.h"

#include <cmath>
#include <unordered_map>

#include "engine/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/Painter.h"
#include "engine/render/SdlHandles.h"

namespace Engine {
namespace {

using Vertex = Painter::Vertex;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

TextureHandle CreateTexture(SDL_Renderer* renderer, SDL_TextureAccess access, glm::ivec2 size) {
    TextureHandle texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, size.x, size.y));
    if (!texture) Fail("cannot create a texture");
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

// The device's copies of the textures, in the sizes that have been drawn.
class TextureStore {
public:
    explicit TextureStore(SDL_Renderer* renderer) : renderer(renderer) {}

    SDL_Texture* Get(const Texture& texture, int level) {
        // The key is an address, which a new texture may take over from a destroyed one. The
        // expired pointer gives such an entry away, and a newly made entry looks expired too, so
        // both are filled below. Replacing the entry drops the copies of all levels, as an edit
        // makes each of them stale.
        Entry& entry = entries[&texture];
        if (entry.source.expired() || entry.revision != texture.Revision()) {
            entry = {texture.shared_from_this(), texture.Revision()};
        }
        if (std::ssize(entry.levels) <= level) entry.levels.resize(level + 1);
        if (!entry.levels[level]) entry.levels[level] = Upload(texture, level);
        return entry.levels[level].get();
    }

    // Get renews only the entries of textures that are drawn, so the copies of destroyed ones
    // would otherwise stay on the device.
    void DropUnloaded() {
        std::erase_if(entries, [](const auto& entry) { return entry.second.source.expired(); });
    }
    void Clear() { entries.clear(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        int revision = 0;
        std::vector<TextureHandle> levels;
    };

    TextureHandle Upload(const Texture& texture, int level) const {
        // Level n is halved n times: 100 x 60 pixels at level 2 become 25 x 15. The work is done
        // on a bitmap of its own, since the steps below change the pixels. From level 1 on, the
        // first halving reads the texture directly and spares a copy at full size.
        Bitmap bitmap = level == 0 ? texture.Pixels() : texture.Pixels().Halved();
        for (int i = 1; i < level; ++i) bitmap = bitmap.Halved();
        if (texture.reducible) bitmap.BleedEdges();

        // In place: each pixel keeps its four bytes and only their order changes.
        const int pitch = bitmap.width * sizeof(Pixel);
        SDL_ConvertPixels(bitmap.width, bitmap.height, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), pitch,
                          SDL_PIXELFORMAT_ARGB8888, bitmap.pixels.data(), pitch);
        TextureHandle copy = CreateTexture(renderer, SDL_TEXTUREACCESS_STATIC, {bitmap.width, bitmap.height});
        SDL_UpdateTexture(copy.get(), nullptr, bitmap.pixels.data(), pitch);
        return copy;
    }

    SDL_Renderer* renderer;
    std::unordered_map<const Texture*, Entry> entries;
};

// Rounds the edges, not the size, so that rectangles which touch leave no seam.
SDL_Rect Between(Vec2 a, Vec2 b) {
    // Spans from 0.4 to 10.6 and from 10.6 to 20.4 become 0 to 11 and 11 to 20, as both round the
    // shared edge alike. The corners may come in either order.
    const glm::ivec2 corner = glm::floor(glm::min(a, b) + 0.5f);
    const glm::ivec2 size = glm::ivec2(glm::floor(glm::max(a, b) + 0.5f)) - corner;
    return {corner.x, corner.y, size.x, size.y};
}

// In software, SDL smooths the rectangles that it copies but not the triangles that it fills.
void CopyQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Vertex* quad) {
    glm::ivec2 size;
    SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
    // Corners 0 and 2 lie opposite each other, so they span the whole rectangle.
    SDL_Rect source = Between(quad[0].uv * Vec2(size), quad[2].uv * Vec2(size));
    // A thin slice can round to nothing: from 4.1 to 4.4 both edges become 4, and the width is
    // raised to 1. At the far end of 10 pixels, 9.6 rounds to 10, and the start is moved back to
    // 9.
    source = {std::min(source.x, size.x - 1), std::min(source.y, size.y - 1), std::max(source.w, 1),
              std::max(source.h, 1)};
    // A copy has a single tint, so the colour of the first corner stands for the whole quad.
    const Pixel color = quad[0].color;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);

    const Vec2 across = quad[1].position - quad[0].position;
    const Vec2 down = quad[3].position - quad[0].position;
    // The top edge is level and the side upright, so no turning is needed. A half turn ends up
    // here as well: both edges are reversed, which makes both flips.
    if (std::abs(across.y) + std::abs(down.x) < 0.01f) {
        const SDL_Rect area = Between(quad[0].position, quad[2].position);
        const int flip = (across.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (down.y < 0 ? SDL_FLIP_VERTICAL : 0);
        if (SDL_RectEmpty(&area)) return;
        SDL_RenderCopyEx(renderer, texture, &source, &area, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    } else {
        // SDL turns the area around its centre, so it is laid out unturned around the quad's
        // middle, with the lengths of the quad's edges as its size.
        const Vec2 middle = (quad[0].position + quad[2].position) * 0.5f;
        const Vec2 half = Vec2(length(across), length(down)) * 0.5f;
        const SDL_Rect area = Between(middle - half, middle + half);
        // The sign of the cross product tells a mirrored quad from a turned one. With `across` (0,
        // 10) and `down` (10, 0), 0 < 100 holds: a quarter turn alone would point `down` to (-10,
        // 0), and the vertical flip reverses it.
        const bool mirrored = across.x * down.y < across.y * down.x;
        if (SDL_RectEmpty(&area)) return;
        SDL_RenderCopyEx(renderer, texture, &source, &area, glm::degrees(std::atan2(across.y, across.x)), nullptr,
                         mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return info.flags & SDL_RENDERER_SOFTWARE;
}

}  // namespace

class SceneDrawer::Device {
public:
    explicit Device(SDL_Renderer* renderer) : renderer(renderer), software(IsSoftware(renderer)), textures(renderer) {}

    void Draw() {
        // A renderer that cannot draw into textures gets the scene at full size.
        const bool reduced = Screen::renderScale < 1 && SDL_RenderTargetSupported(renderer);
        const float scale = reduced ? std::max(Screen::renderScale, 0.1f) : 1;
        list.Build(DisplayList::Purpose::Drawing);
        painter.Paint(list, scale);
        textures.DropUnloaded();

        // The target is set before clearing, so that the clearing and the batches both go to it.
        if (reduced) SDL_SetRenderTarget(renderer, ReducedTarget(scale));
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Painter::Batch& batch : painter.Batches()) Submit(batch);
        // The clip of the last batch would otherwise still hold for what the caller draws next.
        SDL_RenderSetClipRect(renderer, nullptr);
        if (reduced) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderCopy(renderer, target.get(), nullptr, nullptr);
        }
    }

    void ForgetTextures() {
        textures.Clear();
        target.reset();
    }

private:
    // Keeps the target until the size changes or ForgetTextures drops it. A screen of 1280 x 720
    // at 0.5 gives 640 x 360, and neither side falls below one pixel.
    SDL_Texture* ReducedTarget(float scale) {
        const glm::ivec2 size = glm::max(glm::round(Vec2(Screen::width, Screen::height) * scale), Vec2(1));
        if (!target || size != targetSize) target = CreateTexture(renderer, SDL_TEXTUREACCESS_TARGET, size);
        targetSize = size;
        return target.get();
    }

    void Submit(const Painter::Batch& batch) {
        const Painter::Style& style = batch.style;
        const SDL_Rect clip{style.clip[0], style.clip[1], style.clip[2], style.clip[3]};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_Texture* texture = style.texture ? textures.Get(*style.texture, style.level) : nullptr;
        const SDL_BlendMode mode = style.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        // The mode belongs to the texture's copy, which several batches may share, so each batch
        // sets it anew. Without a texture the renderer's own mode counts.
        texture ? SDL_SetTextureBlendMode(texture, mode) : SDL_SetRenderDrawBlendMode(renderer, mode);

        const Vertex* vertices = &painter.Vertices()[batch.first];
        if (software && texture && style.quads) {
            for (int i = 0; i < batch.count; i += 4) CopyQuad(renderer, texture, vertices + i);
            return;
        }
        // Four vertices make a quad of two triangles: 8 vertices need 12 indexes. Batches without
        // quads are drawn from their vertices in order, with no indexes.
        const int indexCount = style.quads ? batch.count / 4 * 6 : 0;
        // The list only grows, and goes on where it stopped: after 12 indexes `first` is 8, and
        // the next quad adds 8, 9, 10, 8, 10, 11. All batches can share it because `vertices`
        // already starts at the batch's first vertex.
        for (int first = std::ssize(quadIndexes) / 6 * 4; std::ssize(quadIndexes) < indexCount; first += 4) {
            for (const int corner : {0, 1, 2, 0, 2, 3}) quadIndexes.push_back(first + corner);
        }
        SDL_RenderGeometryRaw(renderer, texture, &vertices->position.x, sizeof(Vertex),
                              reinterpret_cast<const SDL_Color*>(&vertices->color), sizeof(Vertex), &vertices->uv.x,
                              sizeof(Vertex), batch.count, style.quads ? quadIndexes.data() : nullptr, indexCount,
                              sizeof(int));
    }

    SDL_Renderer* renderer;
    bool software;
    TextureStore textures;
    TextureHandle target;
    glm::ivec2 targetSize{0};
    DisplayList list;
    Painter painter;
    std::vector<int> quadIndexes;
};

SceneDrawer::SceneDrawer(SDL_Renderer& renderer) : device(std::make_unique<Device>(&renderer)) {
    Font::Default();  // Better missed now than by the first text in every frame.
}

SceneDrawer::~SceneDrawer() = default;

void SceneDrawer::Draw() { device->Draw(); }

void SceneDrawer::ForgetTextures() { device->ForgetTextures(); }

Bitmap CaptureScreen() {
    // The order of these matters, as they are destroyed in reverse: the drawer's textures go
    // before their renderer, and the renderer before the surface that it draws into.
    const SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height, 32, SDL_PIXELFORMAT_ARGB8888));
    const RendererHandle renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!renderer) Fail("cannot draw in software");
    SceneDrawer drawer(*renderer);
    drawer.Draw();
    // SDL may hold drawing commands back, and they must be carried out before the pixels are read.
    SDL_RenderFlush(renderer.get());
    return ToBitmap(*surface);
}

}  // namespace Engine
