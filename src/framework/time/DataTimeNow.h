// The fields of the device's local date and time. Each reads the clock anew.
#pragma once

#include "framework/time/DateTime.h"

namespace Corvane::DataTimeNow {

inline bool isTestJiesuan = false;
inline bool isWait = false;
inline bool isCanCloseTaskSystem = true;
inline int interspaceLevel = 0;

inline int Year() { return DateTime::Now().Year(); }
inline int Month() { return DateTime::Now().Month(); }
inline int Day() { return DateTime::Now().Day(); }
inline int Hour() { return DateTime::Now().Hour(); }
inline int Minute() { return DateTime::Now().Minute(); }
inline int Second() { return DateTime::Now().Second(); }

}  // namespace Corvane::DataTimeNow
