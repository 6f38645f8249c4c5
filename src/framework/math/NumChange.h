// Numbers and durations as short texts for the screen. An array that is returned is one of the shared ones below,
// which the next call overwrites. Main thread only.
#pragma once

#include <array>
#include <string>

namespace NumChange {

inline std::string strChangeNum;
inline std::array<std::string, 2> strChangeNums;
inline std::array<std::string, 3> strsChangeToTime;
inline std::array<std::string, 4> strToTimeHaveDay;
inline std::array<std::string, 3> strsTimeNozero;

// From 10000 on in K, M or B: with up to two decimals, and with four digits.
std::string ChangeNum(int num);
std::string ChangeNum2(int num);
// From 10000 to ten million in W, which is ten thousand.
std::string ChangeNum3(int num);
// The number and its unit apart, from 1000 on in K, M or B.
const std::array<std::string, 2>& ChangeNums(int num);
// From 100000 on in K.
std::string ChangeToAttr(float value);

// Hours, minutes and seconds in two digits; the same after the days; and without leading zeros.
const std::array<std::string, 3>& ChangeToTime(double seconds);
const std::array<std::string, 4>& ChangeToTimeHaveDay(double seconds);
const std::array<std::string, 3>& ChangeToTimeNoZero(double seconds);
std::string ChangeSingeToDouble(int num);

}  // namespace NumChange
