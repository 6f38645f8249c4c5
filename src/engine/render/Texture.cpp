#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <atomic>
#include <cstring>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/render/SdlHandles.h"

namespace Engine {
namespace {

// Of the pictures from DecodeMeanwhile that are still held.
std::atomic<std::uint64_t> decodedBytes = 0;

PixelBlock Unfilled(std::size_t count) {
    std::shared_ptr<Pixel[]> own = std::make_unique_for_overwrite<Pixel[]>(count);
    Pixel* const first = own.get();
    return PixelBlock(first, count, std::move(own));
}

// The surface's own pixels become the bitmap's: a surface of another format or with padded rows is converted first.
Bitmap DecodeBitmap(ByteView file) {
    SurfaceHandle surface(IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1));
    if (surface && (surface->format->format != SDL_PIXELFORMAT_RGBA32 || surface->pitch != surface->w * 4)) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) throw ContentError(std::string("not a picture: ") + SDL_GetError());
    const int width = surface->w, height = surface->h;
    auto* const first = static_cast<Pixel*>(surface->pixels);
    return Bitmap(
        width, height,
        PixelBlock(first, static_cast<std::size_t>(width) * height, std::shared_ptr<SDL_Surface>(std::move(surface))));
}

// The average of pixels, each counting by its alpha.
class Blend {
public:
    void Add(Pixel pixel) {
        r += pixel.r * pixel.a;
        g += pixel.g * pixel.a;
        b += pixel.b * pixel.a;
        weight += pixel.a;
    }
    int Weight() const { return weight; }
    Pixel WithAlpha(int alpha) const { return {Mean(r), Mean(g), Mean(b), static_cast<std::uint8_t>(alpha)}; }

private:
    std::uint8_t Mean(int sum) const { return weight == 0 ? 0 : (sum + weight / 2) / weight; }

    int r = 0, g = 0, b = 0, weight = 0;
};

}  // namespace

PixelBlock::PixelBlock(std::size_t count, Pixel fill) : PixelBlock(Unfilled(count)) { std::fill_n(first, count, fill); }

PixelBlock::PixelBlock(const PixelBlock& other) : PixelBlock(Unfilled(other.count)) {
    if (count != 0) std::memcpy(first, other.first, count * sizeof(Pixel));
}

const Pixel& PixelBlock::at(std::size_t i) const {
    if (i >= count) throw std::out_of_range("no such pixel");
    return first[i];
}

bool PixelBlock::operator==(const PixelBlock& other) const { return std::ranges::equal(*this, other); }

void PixelBlock::swap(PixelBlock& other) noexcept {
    std::swap(first, other.first);
    std::swap(count, other.count);
    std::swap(owner, other.owner);
}

Bitmap::Bitmap(int width, int height, Pixel fill)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

Bitmap Bitmap::Halved() const {
    Bitmap half((width + 1) / 2, (height + 1) / 2);
    Pixel* out = half.pixels.data();
    for (int y = 0; y < height; y += 2) {
        const Pixel* upper = &pixels[y * width];
        const Pixel* lower = y + 1 < height ? upper + width : upper;
        for (int x = 0; x < width; x += 2) {
            const int right = x + 1 < width ? x + 1 : x;
            Blend blend;
            for (const Pixel pixel : {upper[x], upper[right], lower[x], lower[right]}) blend.Add(pixel);
            *out++ = blend.WithAlpha((blend.Weight() + 2) / 4);
        }
    }
    return half;
}

void Bitmap::BleedEdges() {
    Pixel* const all = pixels.data();
    for (int y = 0; y < height; ++y) {
        const int top = std::max(y - 1, 0);
        const int bottom = std::min(y + 1, height - 1);
        for (int x = 0; x < width; ++x) {
            if (all[y * width + x].a != 0) continue;
            Blend blend;
            for (int row = top; row <= bottom; ++row) {
                for (int column = x > 0 ? x - 1 : 0; column <= x + 1 && column < width; ++column) {
                    if (const Pixel near = all[row * width + column]; near.a != 0) blend.Add(near);
                }
            }
            if (blend.Weight() > 0) all[y * width + x] = blend.WithAlpha(0);
        }
    }
}

std::shared_ptr<Texture> Texture::Decode(ByteView file) { return std::make_shared<Texture>(DecodeBitmap(file)); }

std::shared_ptr<Texture> Texture::DecodeMeanwhile(Bytes file, glm::ivec2 size) {
    const std::uint64_t bytes = std::uint64_t(size.x) * std::uint64_t(size.y) * sizeof(Pixel);
    std::uint64_t held = decodedBytes.load();
    do {
        if (bytes > DecodedLimit - std::min(held, DecodedLimit)) {
            throw ContentError(fmt::format("{} x {} pixels would take the pictures in memory past {} MiB", size.x,
                                           size.y, DecodedLimit >> 20));
        }
    } while (!decodedBytes.compare_exchange_weak(held, held + bytes));
    // The image library sets itself up at its first decoding, and SDL makes the description of a pixel format that
    // surfaces share at its first use and frees it after its last; none of that may happen on two threads at once. So
    // it happens here first, and the formats of decoded pictures stay for good.
    [[maybe_unused]] static const bool setUp = [] {
        IMG_Init(IMG_INIT_PNG);
        for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB24}) SDL_AllocFormat(format);
        return true;
    }();
    Bitmap empty;
    empty.width = size.x;
    empty.height = size.y;
    const auto texture = std::make_shared<Texture>(std::move(empty));
    texture->counted = bytes;
    texture->decoding = std::make_unique<Later<Bitmap>>([file = std::move(file)] { return DecodeBitmap(file); });
    return texture;
}

Texture::~Texture() { decodedBytes -= counted; }

void Texture::TakeDecoded() const {
    const auto job = std::move(decoding);
    try {
        Bitmap decoded = std::move(job->Get());
        if (decoded.width != bitmap.width || decoded.height != bitmap.height)
            throw ContentError("its size is not its own");
        bitmap = std::move(decoded);
    } catch (const std::exception& error) {
        WriteLog(LogType::Error,
                 "The picture " + EscapeControls(name) + " is damaged: " + EscapeControls(error.what()));
        bitmap = Bitmap(bitmap.width, bitmap.height);
    }
}

}  // namespace Engine
