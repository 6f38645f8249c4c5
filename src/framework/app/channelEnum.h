// The publishing channel of a build. Payment and ad code takes `ios` to mean the iOS platform.
#pragma once

#include "engine/base/Enum.h"

enum class channelEnum {
    ios = -1,
    none,
    android,
    qpvz,
    oppo,
    vivo,
    xiaomi,
    huawei,
    ssjj,
    cczs,
    qqers,
    mz,
    erss,
    hykb,
    taptap,
    vapp,
    zhibo,
    ks,
    jiuyou
};
NAME_ENUM(channelEnum, ios, none, android, qpvz, oppo, vivo, xiaomi, huawei, ssjj, cczs, qqers, mz, erss, hykb, taptap,
          vapp, zhibo, ks, jiuyou)
