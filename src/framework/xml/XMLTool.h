// Reads XML attributes as typed values, with a default for whatever is missing, empty or malformed. Nothing here logs.
// Safe on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/base/Format.h"
#include "engine/base/Math.h"
#include "framework/math/VInt.h"
#include "framework/xml/XMLParser.h"

namespace XMLTool {

// Without a leading byte-order mark.
std::string ToString(Engine::ByteView bytes);

// These four throw std::invalid_argument for a null element.
XMLElement SelectSingleNode(XMLElement element, const char* tag);
std::optional<std::string> Attribute(XMLElement element, const char* name);
std::string Attribute(XMLElement element, const char* name, std::string_view fallback);
// Whether an attribute or a child has that name.
bool ContainsKey(XMLElement element, const char* key);

// False for an empty attribute too.
bool HasAttribute(XMLElement element, const char* name);
// The children with that tag. Nothing, rather than an empty list, when the element has no children at all.
std::optional<XMLNodeList> GetNodeList(XMLElement element, const char* tag);

std::string GetStringAttribute(XMLElement element, const char* name, std::string_view fallback = "");

// Each line declares ParseKind(text, default) and GetKindAttribute(element, name, default).
#define XML_VALUE(Kind, Type)                                                                    \
    Type Parse##Kind(std::string_view text, Type fallback = {});                                 \
    inline Type Get##Kind##Attribute(XMLElement element, const char* name, Type fallback = {}) { \
        return Parse##Kind(GetStringAttribute(element, name), fallback);                         \
    }

XML_VALUE(Byte, std::uint8_t)
XML_VALUE(Short, std::int16_t)
// A number that is not written as an integer is read in hundredths: "1.5" is 150.
XML_VALUE(Int, int)
XML_VALUE(Long, std::int64_t)
XML_VALUE(Double, double)
XML_VALUE(Float, float)
XML_VALUE(Bool, bool)
// Numbers between commas. A wrong count gives the default; with the right one, a piece that is no number is 0.
XML_VALUE(Vector2, Engine::Vec2)
XML_VALUE(Vector3, Engine::Vec3)
XML_VALUE(VInt2, VInt2)
XML_VALUE(VInt3, VInt3)
XML_VALUE(Color, Engine::Color)

#undef XML_VALUE

// ParseInt of the value's text form.
int ParseObjInt(const std::optional<Engine::FormatArg>& object, int fallback = 0);

// Each adds or replaces the attribute and returns the element. A null element or key changes nothing.
XMLElement SetAttributeVector2(XMLElement element, const char* key, Engine::Vec2 value);
XMLElement SetAttributeVector3(XMLElement element, const char* key, Engine::Vec3 value);
XMLElement SetAttributeColor(XMLElement element, const char* key, Engine::Color value);

}  // namespace XMLTool
