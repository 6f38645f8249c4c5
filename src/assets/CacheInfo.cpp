/*
 * Finds or drops the least recently used entry by scanning the unsorted list for the smallest
 * useTime.
 */
#include "assets/CacheInfo.h"

#include <algorithm>

#include "engine/base/Time.h"

namespace Corvane {

void CacheInfo::Use() { useTime = static_cast<float>(Engine::Time::Now()); }

const CacheInfo* CacheInfo::GetFreeCache(const std::vector<CacheInfo>& list) {
    return list.empty() ? nullptr : &*std::ranges::min_element(list, {}, &CacheInfo::useTime);
}

bool CacheInfo::RemoveFreeCache(std::vector<CacheInfo>& list) {
    if (list.empty()) return false;
    // GetFreeCache points into the list's own storage, so subtracting data() gives the index.
    list.erase(list.begin() + (GetFreeCache(list) - list.data()));
    return true;
}

}  // namespace Corvane
