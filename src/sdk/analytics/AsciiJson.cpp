/*
 * Writes a JSON value as compact ASCII text by walking it recursively: Write starts with an empty
 * string, Append adds each value, and AppendQuoted handles strings and member names.
 */
#include "sdk/analytics/AsciiJson.h"

#include <cmath>

#include "engine/base/Strings.h"

namespace AsciiJson {
namespace {

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += '"';
    for (const char16_t unit : Engine::ToUtf16(text)) {
        if (unit == u'"' || unit == u'\\') {
            out += '\\';
            out += static_cast<char>(unit);
        } else if (unit >= u' ' && unit <= u'~') {
            out += static_cast<char>(unit);
        } else {
            out += "\\u";
            // Takes the four hex digits from the top: 0x91D1 yields 9, 1, D, 1.
            for (int shift = 12; shift >= 0; shift -= 4) out += digits[(unit >> shift) & 0xF];
        }
    }
    out += '"';
}

void Append(std::string& out, const Engine::Json& value) {
    switch (value.type()) {
        case Engine::Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!std::exchange(first, false)) out += ',';
                AppendQuoted(out, key);
                out += ':';
                Append(out, member);
            }
            out += '}';
            return;
        }
        case Engine::Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Engine::Json& item : value) {
                if (!std::exchange(first, false)) out += ',';
                Append(out, item);
            }
            out += ']';
            return;
        }
        case Engine::Json::value_t::string: AppendQuoted(out, value.get_ref<const std::string&>()); return;
        case Engine::Json::value_t::number_float:
            // Checked here because dump would quietly write null for such a number.
            if (!std::isfinite(value.get<double>())) throw Engine::FormatError("JSON has no infinite numbers");
            out += value.dump();
            return;
        // Integers, booleans and null, whose dump is plain ASCII already.
        default: out += value.dump(); return;
    }
}

}  // namespace

std::string Write(const Engine::Json& value) {
    std::string out;
    Append(out, value);
    return out;
}

}  // namespace AsciiJson
