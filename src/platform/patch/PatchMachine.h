// The patch machine: a Lua sandbox in which a downloaded patch replaces named points of the game's code.
//
// A patch is a Lua text chunk that returns a table from point names to functions:
//
//     return {
//         ["Const.PriceOf"] = function(kind) if kind == "CABBAGE" then return 20 end end,
//         ["Const.GrowthSeconds"] = function() return 2 end,
//     }
//
// A function gets the point's arguments (numbers, booleans, texts, enumeration members by name) and returns its
// result; nil, an error or a result of the wrong type leaves that call to the game's own code. The chunk sees the base
// functions without loading, printing to the log, and the string, table, math and utf8 libraries; it reaches no file,
// process, module or debug facility, and it is bounded in instructions and memory. Library functions work in C,
// where no instruction is counted, so each call of one is charged by the size of its work, and each byte allocated is
// charged too; a run's processor time is bounded in proportion to its instructions. Safe on any thread.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace Platform {

class PatchError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// Lua's values as the game sees them; nil is monostate.
using PatchValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

struct PatchLimits {
    std::size_t memoryBytes = 8 << 20;
    std::int64_t loadInstructions = 10'000'000;  // For running the chunk.
    std::int64_t callInstructions = 1'000'000;   // For each call of a replacement.
};

class PatchMachine {
public:
    static PatchMachine& Instance();

    // Replaces the active patch, if any, with this one and returns the names that it replaces. Throws PatchError when
    // the chunk is not text, does not compile, fails, exceeds its limits or returns anything but a table from names to
    // functions; no patch is active then.
    std::vector<std::string> Load(std::string_view chunk, std::string_view chunkName, PatchLimits limits = {});
    // Every point runs the game's own code again.
    void Unload();
    bool IsLoaded() const { return loaded; }
    bool Replaces(std::string_view point) const;

    // What the patch's function for the point returns. Nothing when no patch replaces the point, or when the function
    // gives nil, fails or exceeds its limits (the last two are logged).
    std::optional<PatchValue> Call(std::string_view point, std::span<const PatchValue> arguments);

    PatchMachine() = default;
    PatchMachine(const PatchMachine&) = delete;
    ~PatchMachine();

private:
    struct State;

    mutable std::recursive_mutex mutex;
    State* state = nullptr;
    std::atomic<bool> loaded = false;  // Lets the points skip the lock while nothing is patched.
};

// A place in the game's code that a patch may replace, by its name. It calls the patch's function when there is one
// and the game's own code otherwise.
//
//     int PriceOf(Kind kind) {
//         static const Platform::PatchPoint<int(Kind)> point("Const.PriceOf", &OwnPrice);
//         return point(kind);
//     }
template <class Signature>
class PatchPoint;

template <class Result, class... Args>
class PatchPoint<Result(Args...)> {
public:
    PatchPoint(std::string pointName, std::function<Result(Args...)> own)
        : name(std::move(pointName)), original(std::move(own)) {}

    Result operator()(Args... args) const {
        PatchMachine& machine = PatchMachine::Instance();
        if (machine.IsLoaded()) {
            const PatchValue values[sizeof...(Args) + 1] = {ToValue(args)...};
            if (const auto result = machine.Call(name, std::span(values, sizeof...(Args)))) {
                if (auto converted = FromValue(*result)) return *converted;
                Engine::WriteLog(Engine::LogType::Error,
                                 "The patch of " + Engine::EscapeControls(name) + " returned a value of another type");
            }
        }
        return original(args...);
    }

    const std::string name;

private:
    template <class T>
    static PatchValue ToValue(const T& value) {
        using Plain = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<Plain, bool>) {
            return value;
        } else if constexpr (std::is_integral_v<Plain>) {
            return static_cast<std::int64_t>(value);
        } else if constexpr (std::is_floating_point_v<Plain>) {
            return static_cast<double>(value);
        } else if constexpr (Engine::NamedEnum<Plain>) {
            return Engine::EnumName(value);
        } else if constexpr (std::is_enum_v<Plain>) {
            return static_cast<std::int64_t>(value);
        } else {
            return std::string(value);
        }
    }

    static std::optional<Result> FromValue(const PatchValue& value) {
        if constexpr (std::is_same_v<Result, bool>) {
            if (const bool* flag = std::get_if<bool>(&value)) return *flag;
        } else if constexpr (std::is_integral_v<Result>) {
            if (const auto* whole = std::get_if<std::int64_t>(&value)) {
                if (std::in_range<Result>(*whole)) return static_cast<Result>(*whole);
            }
            // A float with no fraction, such as 10 / 2, counts as the whole number.
            const auto* number = std::get_if<double>(&value);
            if (number && std::abs(*number) < 0x1p62 && std::trunc(*number) == *number) {
                const auto whole = static_cast<std::int64_t>(*number);
                if (std::in_range<Result>(whole)) return static_cast<Result>(whole);
            }
        } else if constexpr (std::is_floating_point_v<Result>) {
            if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<Result>(*whole);
            if (const auto* number = std::get_if<double>(&value)) return static_cast<Result>(*number);
        } else if constexpr (std::is_same_v<Result, std::string>) {
            if (const auto* text = std::get_if<std::string>(&value)) return *text;
        } else {
            static_assert(!sizeof(Result), "A patch point returns a number, a boolean or a text");
        }
        return std::nullopt;
    }

    std::function<Result(Args...)> original;
};

}  // namespace Platform
