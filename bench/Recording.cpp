/*
 * Stands in front of SDL's drawing functions, writes the calls down while a Recorder runs, and can
 * save, load and replay them. A call enters through the extern "C" functions at the end, which add
 * it to the current recorder and then pass it to the real function found with dlsym. Two globals
 * steer them: the recorder, null outside Record, and the mute flag, which holds back the calls
 * that touch pixels. BareLoop takes the finished recording, rebuilds its textures once and issues
 * the calls of one frame at a time. Its own SDL calls run through the same functions, so they too
 * are muted or recorded if either is switched on.
 */
#include "Recording.h"

#include <dlfcn.h>

#include <fstream>
#include <functional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>

// This program defines the drawing functions of SDL itself, so that the game's calls come here first. Each one hands
// its call on to SDL's own, and writes it down while a recording runs.

namespace Bench {
namespace {

// Set only for the length of Recorder::Record. Each wrapper tests it first, so outside a recording
// a call costs little more than this check.
Recorder* recorder = nullptr;
bool pixelsMuted = false;

// RTLD_NEXT searches the libraries loaded after this program, which skips the function of the same
// name defined here. A plain call by name would come back to the wrapper and recurse without end.
template <typename Function>
Function* Real(const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) throw std::runtime_error(std::string("SDL has no ") + name);
    return reinterpret_cast<Function*>(found);
}

// Declares `real` with the exact type of the named function. It is static, so dlsym runs on the
// first call of each wrapper and not on each draw.
#define REAL(name) static auto* const real = Bench::Real<std::remove_pointer_t<decltype(&name)>>(#name)

// Copies the rectangle, because the caller's pointer may be gone by the time of the replay. For a
// null one `has` turns false and `to` stays as it was.
void Keep(bool present, SDL_Rect& to, bool& has, const SDL_Rect* from) {
    has = present && from;
    if (has) to = *from;
}

}  // namespace

int Recording::FrameCount() const { return static_cast<int>(std::ranges::count(calls, Kind::Present, &Call::kind)); }

// Counts copies and geometry, not clears or state changes: 600 such calls over 3 presents give
// 200. A recording without a present is divided by 1 instead of 0.
double Recording::DrawsPerFrame() const {
    const auto draws = std::ranges::count_if(calls, [](const Call& call) {
        return call.kind == Kind::Copy || call.kind == Kind::CopyEx || call.kind == Kind::Geometry;
    });
    return double(draws) / std::max(FrameCount(), 1);
}

void MutePixels(bool muted) { pixelsMuted = muted; }

void Recorder::Record(const std::function<void()>& draw) {
    // The wrappers are plain C functions that take no recorder, so they reach it through the
    // global. It has to be cleared on the way out by exception as well, or later calls would write
    // into a recorder that may no longer exist.
    recorder = this;
    try {
        draw();
    } catch (...) {
        recorder = nullptr;
        throw;
    }
    recorder = nullptr;
}

// No texture gives -1, which the replay turns back into null. An unknown texture throws, since its
// size and pixels were never written down and the replay could not rebuild it.
int Recorder::IndexOf(const SDL_Texture* texture) const {
    if (!texture) return -1;
    const auto found = indexes.find(texture);
    if (found == indexes.end()) throw std::logic_error("a texture made before the recording was drawn");
    return found->second;
}

// The reference points into the growing vector of calls, so fill it in before the next Add, which
// may move them all.
Recording::Call& Recorder::Add(Recording::Kind kind, const SDL_Texture* texture) {
    return recording.calls.emplace_back(Recording::Call{.kind = kind, .texture = IndexOf(texture)});
}

void Recorder::AddTexture(const SDL_Texture* texture, Recording::Texture description) {
    // Overwrites an older entry on purpose: SDL may give a new texture the address of a destroyed
    // one. The earlier calls keep the old index, and later ones get the new.
    indexes[texture] = static_cast<int>(recording.textures.size());
    recording.textures.push_back(std::move(description));
}

namespace {

// Writes the count as 64 bits and then the items as raw memory. T must therefore be trivially
// copyable, and the file fits only a reader with the same type layout and byte order.
template <typename T>
void Write(std::ostream& out, const std::vector<T>& items) {
    const std::uint64_t size = items.size();
    out.write(reinterpret_cast<const char*>(&size), sizeof size);
    out.write(reinterpret_cast<const char*>(items.data()), static_cast<std::streamsize>(size * sizeof(T)));
}

// The counterpart of Write: the count comes first, so that the vector has its size before the
// bytes are read into it.
template <typename T>
void Read(std::istream& in, std::vector<T>& items) {
    std::uint64_t size = 0;
    in.read(reinterpret_cast<char*>(&size), sizeof size);
    items.resize(size);
    in.read(reinterpret_cast<char*>(items.data()), static_cast<std::streamsize>(size * sizeof(T)));
}

template <typename T>
void WritePlain(std::ostream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
void ReadPlain(std::istream& in, T& value) {
    in.read(reinterpret_cast<char*>(&value), sizeof value);
}

}  // namespace

// Textures go field by field because they own vectors, whose raw memory would be mere pointers.
// The calls, vertices and indexes are flat and go as blocks. Load reads the same fields in the
// same order with the same types, so a change here needs its twin there.
void Recording::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    WritePlain(out, textures.size());
    for (const Texture& texture : textures) {
        WritePlain(out, texture.format);
        WritePlain(out, texture.access);
        WritePlain(out, texture.width);
        WritePlain(out, texture.height);
        WritePlain(out, texture.scaleMode);
        WritePlain(out, texture.updates.size());
        for (const Update& update : texture.updates) {
            WritePlain(out, update.area);
            WritePlain(out, update.whole);
            WritePlain(out, update.pitch);
            Write(out, update.pixels);
        }
    }
    Write(out, calls);
    Write(out, vertices);
    Write(out, indexes);
    // One check at the end is enough, because a stream that failed once stays failed. This also
    // covers a file that could not be opened.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

Recording Recording::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    Recording recording;
    std::size_t count = 0;
    ReadPlain(in, count);
    recording.textures.resize(count);
    for (Texture& texture : recording.textures) {
        ReadPlain(in, texture.format);
        ReadPlain(in, texture.access);
        ReadPlain(in, texture.width);
        ReadPlain(in, texture.height);
        ReadPlain(in, texture.scaleMode);
        // Reuses the count, which is free again: the list of textures has already been resized.
        ReadPlain(in, count);
        texture.updates.resize(count);
        for (Update& update : texture.updates) {
            ReadPlain(in, update.area);
            ReadPlain(in, update.whole);
            ReadPlain(in, update.pitch);
            Read(in, update.pixels);
        }
    }
    Read(in, recording.calls);
    Read(in, recording.vertices);
    Read(in, recording.indexes);
    // A file that ends early sets the fail state in one of the reads above, and it is still set
    // here.
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return recording;
}

// Keeps a reference to the recording, not a copy, so the recording must outlive this loop. The
// textures belong to the renderer, which therefore has to outlive it too.
BareLoop::BareLoop(SDL_Renderer& renderer, const Recording& recording) : renderer(&renderer), recording(recording) {
    for (const Recording::Texture& texture : recording.textures) {
        SDL_Texture* copy = SDL_CreateTexture(&renderer, texture.format, texture.access, texture.width, texture.height);
        if (!copy) throw std::runtime_error(std::string("cannot create a texture: ") + SDL_GetError());
        // The owner takes the texture before anything else can throw. The textures stand in
        // recorded order, so the index in a call finds its copy.
        textures.emplace_back(copy);
        SDL_SetTextureScaleMode(copy, texture.scaleMode);
        for (const Recording::Update& update : texture.updates) {
            // Uploads are replayed here, in their recorded order, and never in DrawFrame. What a
            // frame costs there does not include them.
            SDL_UpdateTexture(copy, update.whole ? nullptr : &update.area, update.pixels.data(), update.pitch);
        }
    }
    for (std::size_t i = 0; i < recording.calls.size(); ++i) {
        // A frame starts at the first call and after each present. For Clear, Copy, Present,
        // Clear, Present the starts are 0 and 3.
        if (i == 0 || recording.calls[i - 1].kind == Recording::Kind::Present) frameStarts.push_back(i);
    }
    // DrawFrame stops at a present, so the last frame needs one as well. This also refuses an
    // empty recording.
    if (recording.calls.empty() || recording.calls.back().kind != Recording::Kind::Present) {
        throw std::logic_error("a recorded frame was not presented");
    }
}

// Issues the calls from the frame's start up to its present. Draw colour, clip, blend modes and
// texture tints carry over from the frame drawn before, as they did in the recording, so frames
// drawn out of order may look different. A frame number out of range throws.
void BareLoop::DrawFrame(int frame) {
    using Kind = Recording::Kind;
    for (std::size_t i = frameStarts.at(frame); i < recording.calls.size(); ++i) {
        const Recording::Call& call = recording.calls[i];
        SDL_Texture* texture = call.texture < 0 ? nullptr : textures[call.texture].get();
        const SDL_Rect* source = call.hasSource ? &call.source : nullptr;
        const SDL_Rect* area = call.hasArea ? &call.area : nullptr;
        const SDL_Color& color = call.color;
        switch (call.kind) {
            case Kind::DrawColor: SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a); break;
            case Kind::Clear: SDL_RenderClear(renderer); break;
            case Kind::Clip: SDL_RenderSetClipRect(renderer, area); break;
            case Kind::ColorMod: SDL_SetTextureColorMod(texture, color.r, color.g, color.b); break;
            case Kind::AlphaMod: SDL_SetTextureAlphaMod(texture, color.a); break;
            case Kind::TextureBlend: SDL_SetTextureBlendMode(texture, call.blend); break;
            case Kind::DrawBlend: SDL_SetRenderDrawBlendMode(renderer, call.blend); break;
            case Kind::Copy: SDL_RenderCopy(renderer, texture, source, area); break;
            // A null centre turns the copy about the middle of its area. The recorder refuses any
            // other centre.
            case Kind::CopyEx: SDL_RenderCopyEx(renderer, texture, source, area, call.angle, nullptr, call.flip); break;
            // A recorded index of -1 arrives as null here, which sets the target back to the
            // default one.
            case Kind::Target: SDL_SetRenderTarget(renderer, texture); break;
            case Kind::Present: SDL_RenderPresent(renderer); return;
            case Kind::Geometry: {
                // Recorded vertices lie as whole SDL_Vertex items, so position, colour and texture
                // coordinate share one stride. The indexes count from this call's first vertex and
                // need no shift.
                const SDL_Vertex* first = &recording.vertices[call.firstVertex];
                SDL_RenderGeometryRaw(renderer, texture, &first->position.x, sizeof(SDL_Vertex), &first->color,
                                      sizeof(SDL_Vertex), &first->tex_coord.x, sizeof(SDL_Vertex), call.vertexCount,
                                      call.indexCount ? &recording.indexes[call.firstIndex] : nullptr, call.indexCount,
                                      sizeof(int));
                break;
            }
        }
    }
}

}  // namespace Bench

using Bench::pixelsMuted;
using Bench::recorder;
using Kind = Bench::Recording::Kind;

extern "C" {

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    REAL(SDL_CreateTexture);
    SDL_Texture* texture = real(renderer, format, access, w, h);
    // Added after the real call, as only then is the address known. A texture that SDL failed to
    // create is not recorded.
    if (recorder && texture) recorder->AddTexture(texture, {format, access, w, h});
    return texture;
}

int SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode mode) {
    REAL(SDL_SetTextureScaleMode);
    // The scale mode is kept as a property of the texture and not as a call, so the last one set
    // holds for the whole replay.
    if (recorder) recorder->recording.textures.at(recorder->IndexOf(texture)).scaleMode = mode;
    return real(texture, mode);
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    REAL(SDL_UpdateTexture);
    if (recorder) {
        auto& copy = recorder->recording.textures.at(recorder->IndexOf(texture));
        // Copies whole rows including their padding, so the recorded pitch still fits: 16 rows at
        // a pitch of 256 make 4096 bytes. A null rectangle means the full height of the texture.
        const int rows = rect ? rect->h : copy.height;
        const auto* bytes = static_cast<const std::uint8_t*>(pixels);
        copy.updates.push_back({rect ? *rect : SDL_Rect{}, !rect, pitch, {bytes, bytes + std::size_t(rows) * pitch}});
    }
    return real(texture, rect, pixels, pitch);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    REAL(SDL_RenderPresent);
    if (recorder) recorder->Add(Kind::Present);
    // The present is recorded even while muted, since it is what ends a frame in the recording.
    if (!pixelsMuted) real(renderer);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    REAL(SDL_SetRenderDrawColor);
    if (recorder) recorder->Add(Kind::DrawColor).color = {r, g, b, a};
    // Calls that only set state go through even while muted; they touch no pixels.
    return real(renderer, r, g, b, a);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    REAL(SDL_RenderClear);
    if (recorder) recorder->Add(Kind::Clear);
    // 0 is what SDL returns for success, so the game goes on as if the clear had been done.
    return pixelsMuted ? 0 : real(renderer);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    REAL(SDL_RenderSetClipRect);
    if (recorder) {
        auto& call = recorder->Add(Kind::Clip);
        Bench::Keep(true, call.area, call.hasArea, rect);
    }
    return real(renderer, rect);
}

int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    REAL(SDL_SetTextureColorMod);
    if (recorder) recorder->Add(Kind::ColorMod, texture).color = {r, g, b, 255};
    return real(texture, r, g, b);
}

int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    REAL(SDL_SetTextureAlphaMod);
    // Only the alpha matters to the replay of this kind, as only the red, green and blue do for
    // ColorMod.
    if (recorder) recorder->Add(Kind::AlphaMod, texture).color = {255, 255, 255, alpha};
    return real(texture, alpha);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
    REAL(SDL_SetTextureBlendMode);
    if (recorder) recorder->Add(Kind::TextureBlend, texture).blend = mode;
    return real(texture, mode);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
    REAL(SDL_SetRenderDrawBlendMode);
    if (recorder) recorder->Add(Kind::DrawBlend).blend = mode;
    return real(renderer, mode);
}

int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    REAL(SDL_SetRenderTarget);
    if (recorder) recorder->Add(Kind::Target, texture);
    return real(renderer, texture);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* area) {
    REAL(SDL_RenderCopy);
    if (recorder) {
        auto& call = recorder->Add(Kind::Copy, texture);
        Bench::Keep(true, call.source, call.hasSource, source);
        Bench::Keep(true, call.area, call.hasArea, area);
    }
    return pixelsMuted ? 0 : real(renderer, texture, source, area);
}

int SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* area,
                     const double angle, const SDL_Point* centre, const SDL_RendererFlip flip) {
    REAL(SDL_RenderCopyEx);
    if (recorder) {
        // Better to stop than to replay a rotation about the wrong point.
        if (centre) throw std::logic_error("the recording keeps no centre of rotation");
        auto& call = recorder->Add(Kind::CopyEx, texture);
        Bench::Keep(true, call.source, call.hasSource, source);
        Bench::Keep(true, call.area, call.hasArea, area);
        call.angle = angle;
        call.flip = flip;
    }
    return pixelsMuted ? 0 : real(renderer, texture, source, area, angle, centre, flip);
}

int SDL_RenderGeometryRaw(SDL_Renderer* renderer, SDL_Texture* texture, const float* xy, int xyStride,
                          const SDL_Color* color, int colorStride, const float* uv, int uvStride, int vertexCount,
                          const void* indexes, int indexCount, int indexSize) {
    REAL(SDL_RenderGeometryRaw);
    if (recorder) {
        auto& recording = recorder->recording;
        auto& call = recorder->Add(Kind::Geometry, texture);
        // Taken before the vertices are appended, so it is the place of this call's first one in
        // the shared list.
        call.firstVertex = static_cast<int>(recording.vertices.size());
        call.vertexCount = vertexCount;
        // Strides count bytes, so the step is made on a byte pointer before the cast to the real
        // type.
        const auto at = [](const void* base, int stride, int i) {
            return reinterpret_cast<const std::uint8_t*>(base) + std::ptrdiff_t(stride) * i;
        };
        for (int i = 0; i < vertexCount; ++i) {
            SDL_Vertex vertex{};
            vertex.position = *reinterpret_cast<const SDL_FPoint*>(at(xy, xyStride, i));
            vertex.color = *reinterpret_cast<const SDL_Color*>(at(color, colorStride, i));
            // Geometry without a texture may come without coordinates; they then stay zero.
            if (uv) vertex.tex_coord = *reinterpret_cast<const SDL_FPoint*>(at(uv, uvStride, i));
            recording.vertices.push_back(vertex);
        }
        call.firstIndex = static_cast<int>(recording.indexes.size());
        // Without an index list the count is stored as 0, whatever was passed, and the replay then
        // hands SDL a null list.
        call.indexCount = indexes ? indexCount : 0;
        for (int i = 0; indexes && i < indexCount; ++i) {
            const auto* index = at(indexes, indexSize, i);
            // Indexes of 4, 2 or 1 bytes are all widened to int, which is why the replay can give
            // sizeof(int) as their size.
            recording.indexes.push_back(indexSize == 4   ? *reinterpret_cast<const std::int32_t*>(index)
                                        : indexSize == 2 ? *reinterpret_cast<const std::uint16_t*>(index)
                                                         : *index);
        }
    }
    if (pixelsMuted) return 0;
    return real(renderer, texture, xy, xyStride, color, colorStride, uv, uvStride, vertexCount, indexes, indexCount,
                indexSize);
}

}  // extern "C"
