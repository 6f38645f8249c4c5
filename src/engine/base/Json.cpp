#include "engine/base/Json.h"

namespace Engine {
namespace {

constexpr int MaxDepth = 64;

}  // namespace

Json ParseJson(std::string_view text) {
    try {
        return Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            if (depth > MaxDepth) throw FormatError("JSON is nested too deeply");
            return true;
        });
    } catch (const Json::exception&) {
        // The library's message quotes the text, which may hold a secret.
        throw FormatError("malformed JSON");
    }
}

std::optional<Json> TryParseJson(std::string_view text) {
    try {
        return ParseJson(text);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::string WriteJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

const Json* FindMember(const Json& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::string JsonText(const Json& value) { return value.is_string() ? value.get<std::string>() : WriteJson(value); }

}  // namespace Engine
