// Names for the members of an enumeration, for logs, content files and wire formats.
//
//     enum class Seed { CABBAGE, TOMATO };
//     NAME_ENUM(Seed, CABBAGE, TOMATO)
//
// Inside a class, write `friend NAME_ENUM(...)`.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Parse.h"
#include "engine/base/Strings.h"

#define NAME_ENUM(Type, ...)                                                              \
    inline const Engine::EnumEntries<Type>& NamedMembers(Type) {                          \
        using enum Type;                                                                  \
        static const auto entries = Engine::PairNames<Type>({__VA_ARGS__}, #__VA_ARGS__); \
        return entries;                                                                   \
    }

namespace Engine {

template <class E>
struct EnumEntry {
    E value;
    std::string name;
};

template <class E>
using EnumEntries = std::vector<EnumEntry<E>>;

template <class E>
EnumEntries<E> PairNames(std::initializer_list<E> values, std::string_view names) {
    EnumEntries<E> entries;
    const auto pieces = Split(names, ',');
    for (const E value : values) entries.push_back({value, std::string(Trim(pieces[entries.size()]))});
    return entries;
}

template <class E>
concept NamedEnum = requires(E value) {
    NamedMembers(value);
};

// Every member, in the order they were named.
template <NamedEnum E>
const EnumEntries<E>& EnumMembers() {
    return NamedMembers(E{});
}

// The member's name, or the number in decimal when no member has it.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& member : EnumMembers<E>()) {
        if (member.value == value) return member.name;
    }
    return std::to_string(static_cast<long long>(value));
}

// Reads a member's name (exact case) or a decimal number.
template <NamedEnum E>
std::optional<E> TryParseEnum(std::string_view text) {
    for (const auto& member : EnumMembers<E>()) {
        if (member.name == Trim(text)) return member.value;
    }
    if (const auto number = TryParse<int>(text)) return static_cast<E>(*number);
    return std::nullopt;
}

}  // namespace Engine
