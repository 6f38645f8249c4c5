// A picture in memory. The scene drawer hands it to the graphics device when it is first drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/base/Background.h"
#include "engine/base/Math.h"

namespace Engine {

// The colour is not multiplied by the alpha.
struct Pixel {
    std::uint8_t r, g, b, a;

    bool operator==(const Pixel&) const = default;
};

// Pixels in one block of memory. A decoded picture keeps the block that the image library decoded it into instead of
// a copy of it, so that a large picture is not held twice. A copy of a block is a block of its own.
class PixelBlock {
public:
    using value_type = Pixel;
    using iterator = Pixel*;
    using const_iterator = const Pixel*;

    PixelBlock() = default;
    PixelBlock(std::size_t count, Pixel fill);
    // Takes over the pixels at `first`, which live as long as `owner`.
    PixelBlock(Pixel* first, std::size_t count, std::shared_ptr<void> owner)
        : first(first), count(count), owner(std::move(owner)) {}
    PixelBlock(const PixelBlock& other);
    PixelBlock(PixelBlock&& other) noexcept { swap(other); }
    PixelBlock& operator=(PixelBlock other) noexcept {
        swap(other);
        return *this;
    }

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    Pixel* data() { return first; }
    const Pixel* data() const { return first; }
    Pixel& operator[](std::size_t i) { return first[i]; }
    const Pixel& operator[](std::size_t i) const { return first[i]; }
    const Pixel& at(std::size_t i) const;
    Pixel* begin() { return first; }
    Pixel* end() { return first + count; }
    const Pixel* begin() const { return first; }
    const Pixel* end() const { return first + count; }

    bool operator==(const PixelBlock& other) const;

private:
    void swap(PixelBlock& other) noexcept;

    Pixel* first = nullptr;
    std::size_t count = 0;
    std::shared_ptr<void> owner;
};

// Rows of pixels, the top one first.
struct Bitmap {
    int width = 0;
    int height = 0;
    PixelBlock pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});
    // Width times height pixels.
    Bitmap(int width, int height, PixelBlock pixels) : width(width), height(height), pixels(std::move(pixels)) {}

    Pixel& At(int x, int y) { return pixels[y * width + x]; }
    Pixel At(int x, int y) const { return pixels[y * width + x]; }

    // Half as wide and high, rounded up. Pixels count by their alpha, so transparent ones do not darken an edge.
    Bitmap Halved() const;
    // Gives transparent pixels the colour of their visible neighbours, which smoothing would otherwise mix with black.
    void BleedEdges();
};

// Always held by a shared_ptr.
class Texture : public Asset, public std::enable_shared_from_this<Texture> {
public:
    explicit Texture(Bitmap bitmap) : bitmap(std::move(bitmap)) {}
    // From the bytes of a picture file of any format and size that the image library reads, so only for the program's
    // own files: packaged pictures, which may come from outside, go through PictureFile. Throws ContentError when the
    // bytes are no picture.
    static std::shared_ptr<Texture> Decode(ByteView file);
    // From a PNG file of that size, decoded on a worker thread meanwhile, and waited for when the pixels are first
    // needed, so that what is loaded together decodes together and the main thread goes on. The size is known at once.
    // Should the file turn out to be damaged, the error is logged then and the picture stays transparent. Throws
    // ContentError, before anything is decoded, when the pictures made this way that are still held would come to more
    // than DecodedLimit bytes.
    static std::shared_ptr<Texture> DecodeMeanwhile(Bytes file, glm::ivec2 size);
    // Three times all of the game's own pictures together (82 MiB), of which it holds at most 45 MiB at once.
    static constexpr std::uint64_t DecodedLimit = std::uint64_t(256) << 20;

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() override;

    // False keeps the picture at its full size, whatever its size on the screen and Screen::textureLimit.
    bool reducible = true;

    int Width() const { return bitmap.width; }
    int Height() const { return bitmap.height; }
    Vec2 Size() const { return {bitmap.width, bitmap.height}; }
    const Bitmap& Pixels() const {
        if (decoding) TakeDecoded();
        return bitmap;
    }

    // What is changed through this shows from the next drawing on.
    Bitmap& Edit() {
        if (decoding) TakeDecoded();
        ++revision;
        return bitmap;
    }
    int Revision() const { return revision; }

private:
    void TakeDecoded() const;

    mutable Bitmap bitmap;
    mutable std::unique_ptr<Later<Bitmap>> decoding;
    int revision = 0;
    std::uint64_t counted = 0;  // Of DecodedLimit.
};

}  // namespace Engine
