// A picture in memory. The scene drawer hands it to the graphics device when it is first drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/base/Background.h"
#include "engine/base/Math.h"

namespace Engine {

// The colour is not multiplied by the alpha.
struct Pixel {
    std::uint8_t r, g, b, a;

    bool operator==(const Pixel&) const = default;
};

// Rows of pixels, the top one first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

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
    // Decoded on a worker thread meanwhile, and waited for when the pixels are first needed, so that what is loaded
    // together decodes together and the main thread goes on. The size is known at once. Should the file turn out to
    // be damaged, the error is logged then and the picture stays transparent.
    static std::shared_ptr<Texture> DecodeMeanwhile(Bytes file, glm::ivec2 size);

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
};

}  // namespace Engine
