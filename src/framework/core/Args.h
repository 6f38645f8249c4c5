// The argument array that events and screens are handed: a few values of any types.
//
//     NotifyEvent(EventDefine::OnPlayerLogin, {day});
//     const int day = args.Get<int>(0);
#pragma once

#include <any>
#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvane {

// One boxed value. Every kind of text is kept as std::string, and nullptr boxes nothing.
class Arg {
public:
    Arg() = default;
    Arg(std::nullptr_t) {}
    template <class T>
    requires(!std::same_as<T, Arg>) Arg(T boxed) {
        if constexpr (std::is_convertible_v<T, std::string_view>) {
            value = std::string(std::move(boxed));
        } else {
            value = std::move(boxed);
        }
    }

    bool IsNull() const { return !value.has_value(); }
    // Null unless the value is exactly a T.
    template <class T>
    const T* TryAs() const {
        return std::any_cast<T>(&value);
    }
    // Null reads as an empty T where T has such a state (text, pointers, Refs, callbacks). Anything else that is not
    // exactly a T throws std::bad_any_cast.
    template <class T>
    T As() const {
        if constexpr (std::is_default_constructible_v<T> && !std::is_arithmetic_v<T> && !std::is_enum_v<T>) {
            if (IsNull()) return T{};
        }
        return std::any_cast<T>(value);
    }

private:
    std::any value;
};

class Args {
public:
    Args() = default;
    Args(std::initializer_list<Arg> values) : values(values) {}
    explicit Args(std::vector<Arg> values) : values(std::move(values)) {}

    // No array at all. It has no elements, like an empty one, but a receiver can tell the two apart.
    static Args Null() {
        Args args;
        args.isNull = true;
        return args;
    }
    bool IsNull() const { return isNull; }

    std::size_t size() const { return values.size(); }
    bool empty() const { return values.empty(); }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }

    // Both throw std::out_of_range past the end.
    const Arg& operator[](std::size_t index) const { return values.at(index); }
    template <class T>
    T Get(std::size_t index) const {
        return values.at(index).As<T>();
    }
    // Nothing past the end, and for a value that is no T.
    template <class T>
    std::optional<T> TryGet(std::size_t index) const {
        const T* value = index < size() ? values[index].TryAs<T>() : nullptr;
        return value ? std::optional<T>(*value) : std::nullopt;
    }

private:
    std::vector<Arg> values;
    bool isNull = false;
};

}  // namespace Corvane
