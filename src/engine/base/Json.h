// JSON that comes from outside or goes there: members keep their order, and reads are checked.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Parse.h"

namespace Engine {

using Json = nlohmann::ordered_json;

// Nothing for malformed text, and for nesting so deep that copying or printing it would overflow the stack.
std::optional<Json> TryParseJson(std::string_view text);
// Throws FormatError instead.
Json ParseJson(std::string_view text);
// Compact. Malformed UTF-8 becomes U+FFFD.
std::string WriteJson(const Json& value);

// Null when `object` is no object, lacks the member or holds null there.
const Json* FindMember(const Json& object, std::string_view key);
// A string as it stands, and any other value as its JSON.
std::string JsonText(const Json& value);

// T is bool, a number, an enumeration, a string, a vector of these, or a record with `void Read(const Json&)`. Throws
// FormatError for a value of another type or out of T's range.
template <class T>
T JsonAs(const Json& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) return value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(JsonAs<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (value.is_number()) return Parse<T>(value.dump());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) return value.get<std::string>();
    } else if constexpr (requires(T record) { record.Read(value); }) {
        if (value.is_object()) {
            T record;
            record.Read(value);
            return record;
        }
    } else if (value.is_array()) {
        T list;
        for (const Json& item : value) list.push_back(JsonAs<typename T::value_type>(item));
        return list;
    }
    throw FormatError(std::string("unexpected JSON ") + value.type_name());
}

// The other way; a record has `Json Write() const`.
template <class T>
Json ToJsonValue(const T& value) {
    if constexpr (requires { value.Write(); }) {
        return value.Write();
    } else if constexpr (requires { value.front().Write(); }) {
        Json list = Json::array();
        for (const auto& item : value) list.push_back(item.Write());
        return list;
    } else {
        return value;
    }
}

// Two visitors for a record that lists its members once, as `visit("key", member)`. Absent members keep their values.
struct ReadMembers {
    const Json& object;

    template <class T>
    void operator()(std::string_view key, T& member) const {
        if (const Json* value = FindMember(object, key)) member = JsonAs<T>(*value);
    }
};
struct WriteMembers {
    Json& object;

    template <class T>
    void operator()(const char* key, const T& member) const {
        object[key] = ToJsonValue(member);
    }
};

}  // namespace Engine
