/*
 * Reads typed values from XML attributes and writes vectors and colours back as comma-separated
 * text. The header's typed getters fetch the text with GetStringAttribute and pass it to the Parse
 * functions here, which answer with the caller's default when the text can't be used. The setters
 * share one helper and write their components in the order in which the matching parser reads
 * them. Elements are pugixml handles, so one passed by value still changes the same tree.
 */
#include "framework/xml/XMLTool.h"

#include <utility>

#include "framework/util/StringUtil.h"

namespace XMLTool {
namespace {

using Engine::TryParse;

// Guards the lookups that treat a null element as an error. The other functions lean on pugixml,
// where a null node simply has no attributes or children.
XMLElement Required(XMLElement element) {
    if (!element) throw std::invalid_argument("the XML element is missing");
    return element;
}

template <class Vector, class Number, std::size_t Count>
Vector ParseNumbers(std::string_view text, Vector fallback) {
    const auto pieces = Engine::Split(text, ',');
    // The count is checked before any piece is parsed. For three numbers, "1,2" gives the
    // fallback, while "1,x,3" gives 1, 0, 3 and takes nothing from the fallback.
    if (pieces.size() != Count) return fallback;
    std::array<Number, Count> numbers;
    for (std::size_t i = 0; i < Count; ++i) numbers[i] = TryParse<Number>(pieces[i]).value_or(0);
    // The array is unpacked into the braces of Vector, so the order of the text must be the order
    // of its components.
    return std::apply([](auto... each) { return Vector{each...}; }, numbers);
}

XMLElement SetAttribute(XMLElement element, const char* key, const std::string& text) {
    if (!element || !key) return element;
    // Without this lookup a second attribute of the same name would be appended, and later reads
    // would still find the first.
    const auto existing = element.attribute(key);
    (existing ? pugi::xml_attribute(existing) : element.append_attribute(key)).set_value(text.c_str());
    return element;
}

}  // namespace

std::string ToString(Engine::ByteView bytes) { return Corvane::StringUtil::GetStringWithoutBOM(bytes); }

XMLElement SelectSingleNode(XMLElement element, const char* tag) { return Required(element).child(tag); }

std::optional<std::string> Attribute(XMLElement element, const char* name) {
    const auto attribute = Required(element).attribute(name);
    // An attribute that is present but empty gives an empty string, not nullopt, so the overload
    // below uses its fallback only for an absent one.
    return attribute ? std::optional<std::string>(attribute.value()) : std::nullopt;
}

std::string Attribute(XMLElement element, const char* name, std::string_view fallback) {
    return Attribute(element, name).value_or(std::string(fallback));
}

bool ContainsKey(XMLElement element, const char* key) { return Required(element).attribute(key) || element.child(key); }

bool HasAttribute(XMLElement element, const char* name) { return !GetStringAttribute(element, name).empty(); }

std::optional<XMLNodeList> GetNodeList(XMLElement element, const char* tag) {
    // Only child elements count: an element that holds just text gives nullopt, as does a null
    // one, while children with other tags give an empty list.
    if (!element.find_child([](XMLElement child) { return child.type() == pugi::node_element; })) return std::nullopt;
    const auto children = element.children(tag);
    return XMLNodeList(children.begin(), children.end());
}

std::string GetStringAttribute(XMLElement element, const char* name, std::string_view fallback) {
    // A null attribute's value is an empty string in pugixml, so an absent attribute and an empty
    // one both end in the fallback.
    const std::string_view text = name ? element.attribute(name).value() : "";
    return std::string(text.empty() ? fallback : text);
}

std::uint8_t ParseByte(std::string_view text, std::uint8_t fallback) {
    // Parsed as int first, so that the range can be checked: "300" gives the fallback instead of
    // wrapping to 44.
    const int value = TryParse<int>(text).value_or(fallback);
    return std::in_range<std::uint8_t>(value) ? value : fallback;
}

int ParseInt(std::string_view text, int fallback) {
    // Whole numbers return unscaled, so "2" is 2 but "2.0" goes on to become 200.
    if (const auto whole = TryParse<int>(text)) return *whole;
    const auto fraction = TryParse<float>(text);
    if (!fraction) return fallback;
    const float hundredths = *fraction * 100;
    // Converting a float outside int's range is undefined, hence the check. The bounds are powers
    // of two because a float can't hold 2147483647 exactly, and NaN fails the comparisons and
    // gives the fallback. The cast drops the rest: "0.019" is 1.
    return hundredths >= -0x1p31f && hundredths < 0x1p31f ? static_cast<int>(hundredths) : fallback;
}

std::int16_t ParseShort(std::string_view text, std::int16_t fallback) {
    return TryParse<std::int16_t>(text).value_or(fallback);
}
std::int64_t ParseLong(std::string_view text, std::int64_t fallback) {
    return TryParse<std::int64_t>(text).value_or(fallback);
}
double ParseDouble(std::string_view text, double fallback) { return TryParse<double>(text).value_or(fallback); }
float ParseFloat(std::string_view text, float fallback) { return TryParse<float>(text).value_or(fallback); }
bool ParseBool(std::string_view text, bool fallback) { return TryParse<bool>(text).value_or(fallback); }

Engine::Vec2 ParseVector2(std::string_view text, Engine::Vec2 fallback) {
    return ParseNumbers<Engine::Vec2, float, 2>(text, fallback);
}
Engine::Vec3 ParseVector3(std::string_view text, Engine::Vec3 fallback) {
    return ParseNumbers<Engine::Vec3, float, 3>(text, fallback);
}
Engine::Color ParseColor(std::string_view text, Engine::Color fallback) {
    return ParseNumbers<Engine::Color, float, 4>(text, fallback);
}
VInt2 ParseVInt2(std::string_view text, VInt2 fallback) { return ParseNumbers<VInt2, int, 2>(text, fallback); }
VInt3 ParseVInt3(std::string_view text, VInt3 fallback) { return ParseNumbers<VInt3, int, 3>(text, fallback); }

int ParseObjInt(const std::optional<Engine::FormatArg>& object, int fallback) {
    return object ? ParseInt(object->Text(), fallback) : fallback;
}

XMLElement SetAttributeVector2(XMLElement element, const char* key, Engine::Vec2 value) {
    return SetAttribute(element, key, Engine::Format("{0},{1}", value.x, value.y));
}

XMLElement SetAttributeVector3(XMLElement element, const char* key, Engine::Vec3 value) {
    return SetAttribute(element, key, Engine::Format("{0},{1},{2}", value.x, value.y, value.z));
}

XMLElement SetAttributeColor(XMLElement element, const char* key, Engine::Color value) {
    return SetAttribute(element, key, Engine::Format("{0},{1},{2},{3}", value.r, value.g, value.b, value.a));
}

}  // namespace XMLTool
