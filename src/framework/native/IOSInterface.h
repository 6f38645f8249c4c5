// The fixed answers of iOS to the questions that AndroidInterface asks the device.
#pragma once

#include <cstdint>
#include <limits>

namespace Corvane::IOSInterface {

inline std::int64_t GetFreeStorage() { return std::numeric_limits<std::int32_t>::max(); }
inline int GetPhoneXModel() { return 0; }

}  // namespace Corvane::IOSInterface
