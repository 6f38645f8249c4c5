/*
 * Turns counts and durations into short display text. The unit-based functions hand InUnits a list
 * of units and get a number and a suffix back, while the time functions split seconds with Count,
 * Minutes and Seconds. Apart from ChangeToAttr and ChangeSingeToDouble, the public functions also
 * leave their result in a shared variable of the header.
 */
#include "framework/math/NumChange.h"

#include <cmath>

#include "engine/base/Format.h"
#include "framework/math/DIReda_Math.h"

namespace NumChange {
namespace {

using Engine::ToText;

struct Unit {
    int from;
    float size;
    const char* digits;
    const char* suffix;
};

// The number and the suffix in the first unit that the number reaches.
std::array<std::string, 2> InUnits(int num, std::initializer_list<Unit> units) {
    // The first match wins, so a list must run from the largest unit down. A number below them
    // all, such as a negative one, stays plain with an empty suffix.
    for (const Unit& unit : units) {
        if (num >= unit.from) return {ToText(static_cast<float>(num) / unit.size, unit.digits), unit.suffix};
    }
    return {ToText(num), ""};
}

std::string Joined(const std::array<std::string, 2>& parts) { return strChangeNum = parts[0] + parts[1]; }

// How many whole units of that size fit.
int Count(double seconds, double size) { return DIReda_Math::RoundToInt(std::trunc(seconds / size)); }
// The remainder drops whole hours first: 3725 seconds leave 125, which is 2 minutes.
int Minutes(double seconds) { return Count(std::fmod(seconds, 3600), 60); }
int Seconds(double seconds) { return Count(std::fmod(seconds, 60), 1); }

}  // namespace

std::string ChangeNum(int num) {
    return Joined(InUnits(
        num, {{1'000'000'000, 1e9f, "0.##", "B"}, {1'000'000, 1e6f, "0.##", "M"}, {10'000, 1e3f, "0.##", "K"}}));
}

// The decimals shrink as the number grows: 12500 is 12.50K and 150000 is 150.0K.
std::string ChangeNum2(int num) {
    return Joined(InUnits(num, {{1'000'000'000, 1e9f, "0.00", "B"},
                                {100'000'000, 1e6f, "0.0", "M"},
                                {1'000'000, 1e6f, "0.00", "M"},
                                {100'000, 1e3f, "0.0", "K"},
                                {10'000, 1e3f, "0.00", "K"}}));
}

std::string ChangeNum3(int num) {
    // The empty list leaves numbers above ten million unshortened; 10000000 itself is still 1000W.
    return Joined(num > 10'000'000 ? InUnits(num, {}) : InUnits(num, {{10'000, 1e4f, "0", "W"}}));
}

const std::array<std::string, 2>& ChangeNums(int num) {
    return strChangeNums = InUnits(
               num, {{1'000'000'000, 1e9f, "0.00", "B"}, {1'000'000, 1e6f, "0.00", "M"}, {1000, 1e3f, "0.00", "K"}});
}

std::string ChangeToAttr(float value) {
    return value <= 99999 ? ToText(value, "0") : ToText(value / 1000, "0.#") + "K";
}

const std::array<std::string, 3>& ChangeToTime(double seconds) {
    return strsChangeToTime = {ChangeSingeToDouble(Count(seconds, 3600)), ChangeSingeToDouble(Minutes(seconds)),
                               ChangeSingeToDouble(Seconds(seconds))};
}

// Hours wrap at a day here but not in ChangeToTime: 90061 seconds are 1, 01, 01, 01 here and 25,
// 01, 01 there.
const std::array<std::string, 4>& ChangeToTimeHaveDay(double seconds) {
    return strToTimeHaveDay = {ToText(Count(seconds, 86400)),
                               ChangeSingeToDouble(Count(std::fmod(seconds, 86400), 3600)),
                               ChangeSingeToDouble(Minutes(seconds)), ChangeSingeToDouble(Seconds(seconds))};
}

const std::array<std::string, 3>& ChangeToTimeNoZero(double seconds) {
    return strsTimeNozero = {ToText(Count(seconds, 3600)), ToText(Minutes(seconds)), ToText(Seconds(seconds))};
}

std::string ChangeSingeToDouble(int num) { return Engine::Format(num > 9 ? "{0}" : "0{0}", num); }

}  // namespace NumChange
