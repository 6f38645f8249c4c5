/*
 * Fills numbered items into a text. FormatList walks the text and asks the chosen argument for its
 * Text, which returns strings as they are and hands numbers to WriteNumber. That picks plain
 * output, a digit pattern or a letter style; apart from hexadecimal, the styles work on Digits,
 * where scaling and rounding act on decimal characters.
 */
#include "engine/base/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace Engine {
namespace {

// A number as decimal digits, so that rounding acts on what a reader sees and not on the binary fraction.
struct Digits {
    // Kept apart from the digits, so that rounding acts on the magnitude and halves move away from
    // zero.
    bool negative = false;
    std::string whole;
    std::string fraction;

    template <class Number>
    explicit Digits(Number number) {
        // Room for any double in fixed notation, which takes fewer than 330 characters in its
        // shortest form.
        char buffer[400];
        char* end = nullptr;
        if constexpr (std::is_floating_point_v<Number>) {
            // Gives the shortest digits that read back as the same number: 2.675 becomes "2.675",
            // so two places give 2.68 although the binary value lies slightly below the half.
            end = std::to_chars(buffer, std::end(buffer), number, std::chars_format::fixed).ptr;
        } else {
            end = std::to_chars(buffer, std::end(buffer), number).ptr;
        }
        negative = buffer[0] == '-';
        const std::string_view text(buffer + negative, end);
        const auto point = text.find('.');
        whole = text.substr(0, point);
        if (point != text.npos) fraction = text.substr(point + 1);
    }

    // Moves the point two places without any arithmetic: 0.125 becomes "012" and "500", which P0
    // writes as 13%. Write drops the leading zero.
    void TimesHundred() {
        fraction += "00";
        whole += fraction.substr(0, 2);
        fraction.erase(0, 2);
    }

    void Round(std::size_t places) {
        // The first dropped digit alone decides. 9.96 to one place leaves "9" with a carry, which
        // turns it to 0, then the whole 9 to 0, and at last puts a 1 in front: 10.0.
        bool carry = fraction.size() > places && fraction[places] >= '5';
        fraction.resize(places, '0');
        for (std::string* part : {&fraction, &whole}) {
            for (auto digit = part->rbegin(); carry && digit != part->rend(); ++digit) {
                carry = *digit == '9';
                *digit = carry ? '0' : static_cast<char>(*digit + 1);
            }
        }
        if (carry) whole.insert(0, "1");
    }

    // Changes the digits as it goes, so it can be called once for each number. Rounding comes
    // first, since it can create zeros to trim and another whole digit to group.
    std::string Write(std::size_t leastWhole, std::size_t leastPlaces, std::size_t mostPlaces, bool grouped = false) {
        Round(mostPlaces);
        while (fraction.size() > leastPlaces && fraction.back() == '0') fraction.pop_back();
        // A whole part of zeros becomes empty, so without a least count 0.5 is written ".5".
        whole.erase(0, whole.find_first_not_of('0'));
        // Judged after rounding, so that -0.04 to one place reads "0.0" and not "-0.0".
        const bool zero = whole.empty() && fraction.find_first_not_of('0') == fraction.npos;
        if (whole.size() < leastWhole) whole.insert(0, leastWhole - whole.size(), '0');
        // Works from the right: 1234567 becomes "1234,567" and then "1,234,567".
        for (auto at = whole.size(); grouped && at > 3;) whole.insert(at -= 3, ",");
        return (negative && !zero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
    }
};

// Each 0 is a digit that must appear, and a # after the point one that may. "00.0#" asks for two
// whole digits and one to two places: 2.5 gives "02.5" and 3.14159 gives "03.14".
std::string WritePattern(Digits digits, std::string_view pattern) {
    const auto point = std::min(pattern.find('.'), pattern.size());
    const auto places = pattern.substr(std::min(point + 1, pattern.size()));
    return digits.Write(std::ranges::count(pattern.substr(0, point), '0'), std::ranges::count(places, '0'),
                        places.size());
}

template <class Number>
std::string WriteNumber(Number number, std::string_view style) {
    // Infinities and NaN have no digits to arrange, so they ignore the style.
    if (style.empty() || !std::isfinite(static_cast<double>(number))) return fmt::format("{}", number);
    Digits digits(number);
    if (style.find_first_not_of("0#.") == style.npos) return WritePattern(digits, style);

    constexpr std::uint16_t mostDigits = 99;
    const auto precision = TryParse<std::uint16_t>(style.substr(1));
    if (style.size() == 1 || (precision && *precision <= mostDigits)) {
        // Only F, N and P default to two; D and X take one digit at least.
        const std::size_t places = precision.value_or(2);
        switch (ToUpper(style).front()) {
            case 'D': return digits.Write(precision.value_or(1), 0, 0);
            case 'F': return digits.Write(1, places, places);
            case 'N': return digits.Write(1, places, places, true);
            case 'P': digits.TimesHundred(); return digits.Write(1, places, places) + "%";
            case 'X':
                // A float or double leaves the switch here and ends in the error below.
                if constexpr (std::is_integral_v<Number>) {
                    // Arguments are held in 64 bits, so -1 is written as sixteen f digits.
                    const auto hex = fmt::format("{:0{}x}", static_cast<std::uint64_t>(number), precision.value_or(1));
                    return style.front() == 'X' ? ToUpper(hex) : hex;
                }
        }
    }
    throw FormatError(fmt::format("unknown number style \"{}\"", style));
}

}  // namespace

std::string FormatArg::Text(std::string_view style) const {
    return std::visit(
        [style]<class T>(const T& held) {
            // Booleans and named enumerations are held as strings too, so a style has no effect on
            // them.
            if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else {
                return WriteNumber(held, style);
            }
        },
        value);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> arguments) {
    const auto malformed = [format] { return FormatError(fmt::format("malformed format text \"{}\"", format)); };
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '{' && c != '}') {
            text += c;
        } else if (i + 1 < format.size() && format[i + 1] == c) {
            // Writes one brace of the pair; the two increments together pass both.
            text += format[i++];
        } else {
            const auto close = format.find('}', i);
            if (c == '}' || close == format.npos) throw malformed();
            const auto item = format.substr(i + 1, close - i - 1);
            const auto colon = item.find(':');
            const auto index = TryParse<std::uint32_t>(item.substr(0, colon));
            if (!index || *index >= arguments.size()) throw malformed();
            // The argument's text is not scanned again, so braces inside it stay as they are.
            text += arguments[*index].Text(colon == item.npos ? "" : item.substr(colon + 1));
            i = close;
        }
    }
    return text;
}

}  // namespace Engine
