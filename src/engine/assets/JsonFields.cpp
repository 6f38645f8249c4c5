/*
 * Reads values out of parsed JSON with a stack of levels, each holding a value, its place for
 * error messages and the member names asked for so far. Entering a field or an item pushes a
 * level, the value readers work on the one on top, and Leave pops it. Finish compares the members
 * of an object with the names asked for, so everything that may stand in an object has to be asked
 * for before its level is left or finished.
 */
#include "engine/assets/JsonFields.h"

#include <charconv>

#include <fmt/format.h>

namespace Engine {
namespace {

bool ReadHexColor(std::string_view text, std::span<float> color) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return false;
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // The parse stops at the first character that is no hex digit, so only digits up to the very
    // end pass. Eight of them just fill the 32 bits.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return false;
    // Without alpha digits the colour is opaque: "#FF8000" becomes 0xFF8000FF, which gives 1,
    // about 0.5, 0 and 1.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    for (int i = 0; i < 4; ++i) color[i] = float(bits >> (24 - 8 * i) & 0xFF) / 255;
    return true;
}

}  // namespace

Json ParseContentJson(std::string_view text) {
    try {
        return ParseWrittenJson(text);
    } catch (const FormatError& error) {
        throw ContentError(error.what());
    }
}

JsonFields::JsonFields(const Json& object, AssetFinder findAsset, ObjectFinder findObject)
    : levels{{&object}}, findAsset(std::move(findAsset)), findObject(std::move(findObject)) {}

void JsonFields::Fail(std::string_view problem) const {
    const std::string& place = levels.back().place;
    throw ContentError(place.empty() ? std::string(problem) : fmt::format("{}: {}", place, problem));
}

void JsonFields::Expect(bool holds, std::string_view what) const {
    if (!holds) Fail(fmt::format("expected {}, found {:.60}", what, WriteJson(Current())));
}

const Json* JsonFields::Take(std::string_view name) {
    Expect(Current().is_object(), "an object");
    // The name is noted even when the member is absent, so that Finish can list it among the
    // fields there are.
    const auto member = Current().find(*levels.back().known.emplace(name).first);
    return member == Current().end() ? nullptr : &*member;
}

const Json& JsonFields::TakeList(std::string_view name) {
    // Static, because a reference to it is handed out and has to outlive the call.
    static const Json none = Json::array();
    const Json* list = Take(name);
    if (list && !list->is_array()) Fail(fmt::format("{}: expected a list", name));
    return list ? *list : none;
}

void JsonFields::Finish() const {
    // Leave comes here for numbers, texts and lists too, which have no members to check.
    if (!Current().is_object()) return;
    const auto& known = levels.back().known;
    for (const auto& member : Current().items()) {
        if (known.contains(member.key())) continue;
        Fail(fmt::format("unknown field \"{}\" (there are: {})", member.key(), fmt::join(known, ", ")));
    }
}

bool JsonFields::EnterField(std::string_view name) {
    const Json* member = name == Itself ? &Current() : Take(name);
    const std::string& outer = levels.back().place;
    // The new place is complete before the push, which may move the levels and with them the text
    // that `outer` refers to. Field "size" inside "items[2]" gets the place "items[2].size".
    if (member) levels.push_back({member, fmt::format("{}{}{}", outer, outer.empty() ? "" : ".", name)});
    return member != nullptr;
}

void JsonFields::EnterItem(std::size_t index) {
    levels.push_back({&Current().at(index), fmt::format("{}[{}]", levels.back().place, index)});
}

void JsonFields::Leave() {
    Finish();
    levels.pop_back();
}

void JsonFields::Boolean(bool& value) {
    Expect(Current().is_boolean(), "true or false");
    value = Current().get<bool>();
}

void JsonFields::Number(double& value, NumberRange range) {
    Expect(Current().is_number(), "a number");
    value = Current().get<double>();
    Expect(!range.whole || value == std::floor(value), "a whole number");
    Expect(value >= range.lowest && value <= range.highest, "a number in the field's range");
}

void JsonFields::String(std::string& value) {
    Expect(Current().is_string(), "a text");
    value = Current().get<std::string>();
}

void JsonFields::Numbers(std::span<float> values) {
    const Json& given = Current();
    if (values.size() == 4 && given.is_string()) {
        return Expect(ReadHexColor(given.get<std::string>(), values), "a colour like \"#RRGGBB\"");
    }
    // Three values may be given as two: [4, 5] sets the first two and leaves the third as the
    // caller had it.
    const bool withoutZ = values.size() == 3 && given.size() == 2;
    Expect(given.is_array() && (given.size() == values.size() || withoutZ) &&
               std::all_of(given.begin(), given.end(), [](const Json& item) { return item.is_number(); }),
           fmt::format("{} numbers", values.size()));
    for (std::size_t i = 0; i < given.size(); ++i) values[i] = given[i].get<float>();
}

void JsonFields::Enumeration(int& value, EnumParser parse) {
    const auto member = parse(JsonText(Current()));
    Expect(member.has_value(), "a member of the field's enumeration");
    value = *member;
}

void JsonFields::ListSize(std::size_t& size) {
    Expect(Current().is_array(), "a list");
    size = Current().size();
}

void JsonFields::Reference(Object*& target, ObjectTest fits) {
    target = nullptr;
    if (Current().is_null()) return;
    Expect(Current().is_string() && findObject, "an object's name");
    // The finder knows nothing of the field it works for, so the place is added to its errors
    // here.
    target = Within(levels.back().place, [&] { return findObject(Current().get<std::string>(), fits); });
}

void JsonFields::AssetReference(std::shared_ptr<Asset>& asset, AssetTest fits) {
    asset = nullptr;
    if (Current().is_null()) return;
    Expect(Current().is_string() && findAsset, "a resource path");
    asset = findAsset(Current().get<std::string>(), fits);
    // A null in the file means no asset and is accepted above, while a path for which the finder
    // gives null is an error.
    if (!asset) Fail(fmt::format("there is no resource {} of the right kind", Current().dump()));
}

}  // namespace Engine
