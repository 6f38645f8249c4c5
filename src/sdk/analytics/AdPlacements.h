// What the analytics events tell of each rewarded-ad placement.
#pragma once

#include "sdk/ads/XqmAnalytics.h"

struct AdPlacement {
    const char* position;
    const char* positionType;
    int scene;  // A SDKBuryingPoint::BuryingPointScenceID.
};

// Null for None, for RainbowChip, which has no row, and for values outside the enumeration.
const AdPlacement* FindAdPlacement(XqmAnalytics::eAdvType advType);
