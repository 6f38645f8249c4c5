/*
 * Decodes picture files into bitmaps and prepares their pixels for smaller sizes. Decode runs
 * SDL_image at once, while DecodeMeanwhile reserves the picture's bytes under a common limit,
 * hands the file to a libpng job and returns a texture that knows only its size. The first access
 * to the pixels fetches the job's result through TakeDecoded, and the destructor gives the
 * reserved bytes back. Halving and edge bleeding share one average that weighs colours by alpha.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>
#include <png.h>

#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/render/SdlHandles.h"

namespace Engine {
namespace {

// Of the pictures from DecodeMeanwhile that are still held.
std::atomic<std::uint64_t> decodedBytes = 0;

// The pixels are left uninitialised, so the caller must write each before it is read.
PixelBlock Unfilled(std::size_t count) {
    std::shared_ptr<Pixel[]> own = std::make_unique_for_overwrite<Pixel[]>(count);
    Pixel* const first = own.get();
    return PixelBlock(first, count, std::move(own));
}

// The surface's own pixels become the bitmap's: a surface of another format or with padded rows is converted first.
Bitmap DecodeBitmap(ByteView file) {
    SurfaceHandle surface(IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1));
    // Pixel holds its bytes in the order of RGBA32, and a block has no room for padding between
    // rows.
    if (surface && (surface->format->format != SDL_PIXELFORMAT_RGBA32 || surface->pitch != surface->w * 4)) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) throw ContentError(std::string("not a picture: ") + SDL_GetError());
    const int width = surface->w, height = surface->h;
    // The shared pointer below takes over the handle's deleter, so the surface is freed when the
    // block lets go of it.
    auto* const first = static_cast<Pixel*>(surface->pixels);
    return Bitmap(
        width, height,
        PixelBlock(first, static_cast<std::size_t>(width) * height, std::shared_ptr<SDL_Surface>(std::move(surface))));
}

// A PNG file that libpng reads from memory, and the reason that it gave up.
struct PngSource {
    ByteView file;
    std::size_t at = 0;
    char reason[256] = "";
};

// `at` never passes the file's size, so the subtraction cannot wrap around, as adding the length
// to `at` could.
void ReadPng(png_structp png, png_bytep out, std::size_t length) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    // Without this, a chunk cut short would be read again from what the buffer last held, without end.
    if (length > source.file.size() - source.at) png_error(png, "the file ends within a chunk");
    std::memcpy(out, source.file.data() + source.at, length);
    source.at += length;
}

// libpng does not allow its error function to return. The reason is cut to fit and kept in the
// source, which outlives the jump.
[[noreturn]] void StopPng(png_structp png, png_const_charp reason) {
    auto& source = *static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source.reason, sizeof source.reason, "%s", reason);
    png_longjmp(png, 1);
}

// The warnings are of chunks that are skipped or mended, and would otherwise go to standard error unbounded.
void IgnorePngWarning(png_structp, png_const_charp) {}

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;

    explicit PngReader(PngSource& source) {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, StopPng, IgnorePngWarning);
        if (png) info = png_create_info_struct(png);
        // The destructor does not run when the constructor throws, so the read struct is freed
        // here.
        if (!info) {
            png_destroy_read_struct(&png, nullptr, nullptr);
            throw std::bad_alloc();
        }
        png_set_read_fn(png, &source, ReadPng);
    }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }

    // Into the rows of RGBA pixels of that size; false on an error. An error jumps back to the start over libpng's
    // frames and these, so nothing here may need destroying.
    bool ReadRows(glm::ivec2 size, png_bytepp rows) {
        // Gives zero at first, and another value when StopPng jumps back here.
        if (setjmp(png_jmpbuf(png))) return false;
        // Only the pixels are of use, and other chunks (text, colour profiles) would take memory and time.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_read_info(png, info);
        // The rows were allocated for the expected size, and a larger picture would be written
        // past their end.
        if (png_get_image_width(png, info) != png_uint_32(size.x) ||
            png_get_image_height(png, info) != png_uint_32(size.y)) {
            png_error(png, "its size is not its own");
        }
        // These steps bring each kind of PNG to four bytes a pixel: 16-bit grey becomes 8-bit,
        // then RGB, then gets an alpha of 255. They must come before png_read_update_info, which
        // works out the row size that is checked next.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) != std::size_t(size.x) * sizeof(Pixel)) png_error(png, "an unreadable format");
        png_read_image(png, rows);
        return true;
    }
};

// Straight into the pixels that the picture keeps, of the size that was counted for it.
Bitmap DecodePng(ByteView file, glm::ivec2 size) {
    Bitmap bitmap(size.x, size.y, Unfilled(std::size_t(size.x) * size.y));
    std::vector<png_bytep> rows(size.y);
    for (int y = 0; y < size.y; ++y) rows[y] = reinterpret_cast<png_bytep>(&bitmap.At(0, y));
    // Declared before the reader, which keeps its address. The bitmap and the rows also live out
    // here, where a jump within ReadRows does not pass over their destructors.
    PngSource source{file};
    PngReader reader(source);
    if (!reader.ReadRows(size, rows.data())) throw ContentError(source.reason);
    return bitmap;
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
    // Half the weight is added to round to the nearest. When all the pixels were clear there is no
    // colour to average, and the result is 0.
    std::uint8_t Mean(int sum) const { return weight == 0 ? 0 : (sum + weight / 2) / weight; }

    // At most eight visible pixels are added to one blend, 8 x 255 x 255 = 520,200, which an int
    // holds easily.
    int r = 0, g = 0, b = 0, weight = 0;
};

}  // namespace

PixelBlock::PixelBlock(std::size_t count, Pixel fill) : PixelBlock(Unfilled(count)) { std::fill_n(first, count, fill); }

PixelBlock::PixelBlock(const PixelBlock& other) : PixelBlock(Unfilled(other.count)) {
    // An empty block can have a null `first`, which memcpy must not be given even for zero bytes.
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
            // An odd last column or row is its own neighbour: a width of 5 gives 3, and the third
            // pixel counts column 4 twice.
            const int right = x + 1 < width ? x + 1 : x;
            Blend blend;
            // Alpha is a plain mean, colour a weighted one: two opaque red pixels and two clear
            // ones give full red with an alpha of (510 + 2) / 4 = 128.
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
                    // Filled pixels keep an alpha of 0 and are passed over here, so working in
                    // place spreads the colour by one pixel and no further.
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
        // Subtracting from the limit avoids a sum that could overflow: with 200 MiB held, up to 56
        // MiB more are let in. A failed exchange reloads `held`, so the check is made again
        // whenever another thread has changed the count.
        if (bytes > DecodedLimit - std::min(held, DecodedLimit)) {
            throw ContentError(fmt::format("{} x {} pixels would take the pictures in memory past {} MiB", size.x,
                                           size.y, DecodedLimit >> 20));
        }
    } while (!decodedBytes.compare_exchange_weak(held, held + bytes));
    // Has a size but no pixels, so that Width and Height can answer while the job runs.
    Bitmap empty;
    empty.width = size.x;
    empty.height = size.y;
    const auto texture = std::make_shared<Texture>(std::move(empty));
    // Set before the job is made, so that the destructor returns the bytes even if that throws.
    texture->counted = bytes;
    texture->decoding =
        std::make_unique<Later<Bitmap>>([file = std::move(file), size] { return DecodePng(file, size); });
    return texture;
}

// Textures that were not made by DecodeMeanwhile have counted 0 and change nothing.
Texture::~Texture() { decodedBytes -= counted; }

void Texture::TakeDecoded() const {
    // Moving the job out clears `decoding`, so the result is fetched once, whether it succeeds or
    // fails.
    const auto job = std::move(decoding);
    try {
        bitmap = std::move(job->Get());
    } catch (const std::exception& error) {
        WriteLog(LogType::Error,
                 "The picture " + EscapeControls(name) + " is damaged: " + EscapeControls(error.what()));
        // A failed Get has assigned nothing, so the width and height are still those set at the
        // start.
        bitmap = Bitmap(bitmap.width, bitmap.height);
    }
}

}  // namespace Engine
