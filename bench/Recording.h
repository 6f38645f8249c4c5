// Frames of drawing as the SDL calls that made them, and a bare loop that makes the same calls again without the game.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Bench {

struct Recording {
    struct Update {
        SDL_Rect area;
        bool whole;
        int pitch;
        std::vector<std::uint8_t> pixels;
    };

    struct Texture {
        Uint32 format;
        int access, width, height;
        SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
        std::vector<Update> updates;
    };

    enum class Kind : std::uint8_t {
        DrawColor,
        Clear,
        Clip,
        ColorMod,
        AlphaMod,
        TextureBlend,
        DrawBlend,
        Copy,
        CopyEx,
        Geometry,
        Target,
        Present
    };

    // The texture is an index into `textures`, or -1 for none. A rectangle with a zero `hasX` stands for a null one.
    struct Call {
        Kind kind;
        int texture = -1;
        bool hasSource = false, hasArea = false;
        SDL_Rect source{}, area{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{};
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Into `vertices` and `indexes`.
    };

    std::vector<Texture> textures;
    std::vector<Call> calls;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indexes;

    // Each frame ends with its present.
    int FrameCount() const;
    // How many of the calls draw something, on average in a frame.
    double DrawsPerFrame() const;

    void Save(const std::filesystem::path& file) const;
    static Recording Load(const std::filesystem::path& file);
};

// Records the calls to SDL's drawing functions, and every texture that is created meanwhile. The textures that the
// calls use must be created while it records.
class Recorder {
public:
    // Adds the calls that `draw` makes.
    void Record(const std::function<void()>& draw);

    Recording recording;

    // For the functions that it stands in front of.
    int IndexOf(const SDL_Texture* texture) const;
    Recording::Call& Add(Recording::Kind kind, const SDL_Texture* texture = nullptr);
    void AddTexture(const SDL_Texture* texture, Recording::Texture description);

private:
    std::unordered_map<const SDL_Texture*, int> indexes;
};

// While muted, the calls that touch pixels (clearing, copying, geometry and presenting) return at once, having done
// nothing: what a frame takes then is the game's own share.
void MutePixels(bool muted);

// Owns copies of the recorded textures on `renderer`, and draws the recorded calls with them.
class BareLoop {
public:
    BareLoop(SDL_Renderer& renderer, const Recording& recording);

    int FrameCount() const { return static_cast<int>(frameStarts.size()); }
    void DrawFrame(int frame);

private:
    struct Deleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };

    SDL_Renderer* renderer;
    const Recording& recording;
    std::vector<std::size_t> frameStarts;
    std::vector<std::unique_ptr<SDL_Texture, Deleter>> textures;
};

}  // namespace Bench
