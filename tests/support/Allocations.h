// Counts the heap allocations of C++ code, for the paths that must make none.
#pragma once

#include <cstddef>

namespace Testing {

// On this thread, since it started.
std::size_t AllocationCount();

}  // namespace Testing
