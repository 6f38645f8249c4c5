// JSON that comes from outside or goes there: members keep their order, and reads are checked.
#pragma once

#include <tsl/ordered_set.h>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Parse.h"

namespace Engine {

// The members of a JSON object in the order of their insertion, found by hashing: reading an object takes time in
// proportion to its size. It offers what the JSON library asks of a map, with std::map's entry type.
template <class Key, class T, class... Unused>
class JsonMembers {
public:
    struct Entry {
        Key first;
        // Only the key decides where an entry lies, so its value may change through the set's constant view.
        mutable T second;

        template <class K, class... Args>
        explicit Entry(K&& key, Args&&... value) : first(std::forward<K>(key)), second(std::forward<Args>(value)...) {}
        bool operator==(const Entry& other) const { return first == other.first && second == other.second; }
        bool operator<(const Entry& other) const {
            return first < other.first || (first == other.first && second < other.second);
        }
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
        std::size_t operator()(const Entry& entry) const { return (*this)(std::string_view(entry.first)); }
    };
    struct Equal {
        using is_transparent = void;
        static std::string_view KeyOf(std::string_view key) { return key; }
        static std::string_view KeyOf(const Entry& entry) { return entry.first; }
        bool operator()(const auto& a, const auto& b) const { return KeyOf(a) == KeyOf(b); }
    };
    using Set = tsl::ordered_set<Entry, Hash, Equal, std::allocator<Entry>, std::vector<Entry>>;

    using key_type = Key;
    using mapped_type = T;
    using value_type = Entry;
    using key_compare = std::equal_to<>;
    using size_type = std::size_t;
    using iterator = typename Set::iterator;
    using const_iterator = typename Set::const_iterator;

    JsonMembers() = default;
    template <class It>
    JsonMembers(It first, It last) {
        insert(first, last);
    }
    JsonMembers(std::initializer_list<Entry> entries) { insert(entries.begin(), entries.end()); }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    const_iterator cbegin() const { return entries.cbegin(); }
    const_iterator cend() const { return entries.cend(); }
    size_type size() const { return entries.size(); }
    size_type max_size() const { return entries.max_size(); }
    bool empty() const { return entries.empty(); }
    void clear() { entries.clear(); }
    // The bytes of the two arrays that hold the members, room to grow included, but not what their keys and values
    // hold elsewhere. A bucket is an index and a part of a hash, 32 bits each.
    std::pair<std::size_t, std::size_t> ArrayBytes() const {
        return {entries.values_container().capacity() * sizeof(Entry), entries.bucket_count() * 8};
    }

    iterator find(std::string_view key) { return entries.find(key); }
    const_iterator find(std::string_view key) const { return entries.find(key); }
    size_type count(std::string_view key) const { return entries.count(key); }
    T& at(std::string_view key) { return const_cast<T&>(std::as_const(*this).at(key)); }
    const T& at(std::string_view key) const {
        const auto found = find(key);
        if (found == end()) throw std::out_of_range("no such member");
        return found->second;
    }
    T& operator[](std::string_view key) { return emplace(Key(key)).first->second; }

    // Keeps the entry that is there.
    template <class K, class... Args>
    std::pair<iterator, bool> emplace(K&& key, Args&&... value) {
        if (const auto found = find(std::string_view(key)); found != end()) return {found, false};
        return entries.emplace(std::forward<K>(key), std::forward<Args>(value)...);
    }
    std::pair<iterator, bool> insert(const Entry& entry) { return emplace(entry.first, entry.second); }
    template <class It>
    void insert(It first, It last) {
        for (; first != last; ++first) emplace(first->first, first->second);
    }

    // Keep the order of the others, so each takes time in proportion to the size.
    size_type erase(std::string_view key) { return entries.erase(key); }
    iterator erase(const_iterator position) { return entries.erase(position); }
    iterator erase(const_iterator first, const_iterator last) { return entries.erase(first, last); }

    // Members in another order make another object, as they make another text.
    bool operator==(const JsonMembers& other) const { return std::ranges::equal(entries, other.entries); }
    bool operator<(const JsonMembers& other) const {
        return std::lexicographical_compare(begin(), end(), other.begin(), other.end());
    }

private:
    Set entries;
};

using Json = nlohmann::basic_json<JsonMembers>;

// Nothing for malformed text, for nesting so deep that copying or printing it would overflow the stack, for an object
// with more members than any that the program reads, and for a document that would take more than 192 MiB of memory,
// which no text of up to 4 MiB does.
std::optional<Json> TryParseJson(std::string_view text);
// Throws FormatError instead.
Json ParseJson(std::string_view text);
// Text that people write: it may hold comments, a member given twice is an error, and the error says where the text
// went wrong. Throws FormatError.
Json ParseWrittenJson(std::string_view text);
// Compact. Malformed UTF-8 becomes U+FFFD.
std::string WriteJson(const Json& value);

// The memory that a value takes beyond its own 16 bytes, as reading a document counts it.
std::size_t HeldBytes(const Json& value);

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
