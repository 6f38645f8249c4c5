/*
 * Draws each SVG picture into a PNG resource. The pivot and the border come from attributes of the
 * SVG's root element, and the text must parse as XML before it is drawn.
 */
#include <sstream>

#include <pugixml.hpp>

#include "content/Steps.h"
#include "engine/assets/PictureFile.h"

namespace Content {
namespace {

using namespace Engine;

constexpr int Revision = 1;

// Without the attribute the given defaults stay. With it, every component needs a number: "0.5"
// alone is too few for a pivot, which takes two. Numbers beyond the last component are ignored.
template <class Vector>
Vector ReadNumbers(pugi::xml_attribute attribute, Vector numbers) {
    std::istringstream text(attribute.value());
    for (int i = 0; attribute && i < Vector::length(); ++i) {
        if (!(text >> numbers[i])) throw ContentError(attribute.name() + std::string(" has too few numbers"));
    }
    return numbers;
}

Bytes Draw(const Bytes& svg) {
    // The rasteriser would silently draw as much of a malformed file as it understands.
    pugi::xml_document document;
    if (const auto result = document.load_buffer(svg.data(), svg.size()); !result) {
        throw ContentError(result.description() + (" at byte " + std::to_string(result.offset)));
    }
    const pugi::xml_node root = document.child("svg");
    return PictureFile::FromSvg(svg, ReadNumbers(root.attribute("data-pivot"), Vec2(0.5f)),
                                ReadNumbers(root.attribute("data-border"), Vec4(0)));
}

}  // namespace

void BuildPictures(Build& build) {
    for (const Source& source : build.Sources("pictures", ".svg")) {
        const auto draw = [&] { return Draw(ReadWhole(source.file)); };
        build.Make("resources/" + source.path + ".png", {source.file}, draw, Revision);
    }
}

}  // namespace Content
