#include "engine/assets/PictureFile.h"

#include <zlib.h>

#include <fmt/format.h>

#include "engine/base/Parse.h"
#include "engine/base/Strings.h"

namespace Engine::PictureFile {
namespace {

using namespace std::string_view_literals;

constexpr auto Signature = "\x89PNG\r\n\x1A\n"sv;
// A text chunk that comes right after the header chunk.
constexpr auto SpriteChunk = "tEXtsprite\0"sv;
constexpr std::size_t SpriteChunkOffset = 37;
constexpr std::size_t HeaderEnd = 24;  // The signature, the header chunk's length and type, the width and the height.
constexpr std::uint32_t LongestSide = 8192;

void AppendNumber(std::string& out, std::size_t number) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(number >> shift);
}

void AppendChunk(std::string& out, std::string_view typeAndData) {
    AppendNumber(out, typeAndData.size() - 4);
    out += typeAndData;
    AppendNumber(out, crc32_z(0, AsBytes(typeAndData).data(), typeAndData.size()));
}

// Written here because the image library can neither add a chunk nor write to memory of unknown size.
Bytes Encode(const Bitmap& bitmap, std::string_view spriteChunk) {
    std::string header = "IHDR";
    AppendNumber(header, bitmap.width);
    AppendNumber(header, bitmap.height);
    header += "\x08\x06\0\0\0"sv;  // Eight bits each of red, green, blue and alpha.

    std::string rows;
    for (int y = 0; y < bitmap.height; ++y) {
        rows += '\0';  // No filter.
        rows.append(reinterpret_cast<const char*>(&bitmap.pixels[y * bitmap.width]), bitmap.width * sizeof(Pixel));
    }
    uLongf size = compressBound(rows.size());
    Bytes packed(size);
    if (compress(packed.data(), &size, AsBytes(rows).data(), rows.size()) != Z_OK) throw std::bad_alloc();
    packed.resize(size);

    std::string png(Signature);
    AppendChunk(png, header);
    if (!spriteChunk.empty()) AppendChunk(png, spriteChunk);
    AppendChunk(png, "IDAT" + std::string(AsText(packed)));
    AppendChunk(png, "IEND");
    return ToBytes(png);
}

// From the header chunk, which comes first. The image library would decode a picture of any format and size, so what
// is no PNG file or is larger than the longest side is refused here, before any decoding.
glm::ivec2 ReadSize(std::string_view png) {
    if (png.size() < HeaderEnd || !png.starts_with(Signature) || png.substr(Signature.size() + 4, 4) != "IHDR") {
        throw ContentError("not a PNG file");
    }
    const auto number = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(png[at + i]);
        return value;
    };
    const std::uint32_t width = number(Signature.size() + 8), height = number(Signature.size() + 12);
    if (width == 0 || height == 0 || width > LongestSide || height > LongestSide) {
        throw ContentError(fmt::format("{} x {} pixels, where a side may have 1 to {}", width, height, LongestSide));
    }
    return glm::ivec2(width, height);
}

void ReadSpriteChunk(std::string_view png, Sprite& sprite) {
    png.remove_prefix(std::min(SpriteChunkOffset, png.size()));
    if (!png.starts_with(SpriteChunk)) return;
    png.remove_prefix(SpriteChunk.size());
    const auto numbers = Split(png.substr(0, png.find(';')), ' ');
    for (int i = 0; i < 2; ++i) sprite.pivot[i] = Parse<float>(numbers.at(i));
    for (int i = 0; i < 4; ++i) sprite.border[i] = Parse<float>(numbers.at(2 + i));
}

}  // namespace

AssetList Decode(ByteView png) {
    const auto texture = Texture::DecodeMeanwhile(Bytes(png.begin(), png.end()), ReadSize(AsText(png)));
    const auto sprite = std::make_shared<Sprite>(texture);
    ReadSpriteChunk(AsText(png), *sprite);
    return {texture, sprite};
}

Bytes FromSvg(ByteView svg, Vec2 pivot, Vec4 border) {
    return Encode(Texture::Decode(svg)->Pixels(), fmt::format("{}{} {} {} {} {} {};", SpriteChunk, pivot.x, pivot.y,
                                                              border.x, border.y, border.z, border.w));
}

Bytes Encode(const Bitmap& bitmap) { return Encode(bitmap, {}); }

}  // namespace Engine::PictureFile
