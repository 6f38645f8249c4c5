/*
 * Picks the table's formula for an ease and runs it from 0 to 1, so that the result is the share
 * of the change.
 */
#include "engine/animation/Ease.h"

#include "engine/animation/EaseTable.h"

namespace Engine {

float Eased(Ease ease, float t) {
    // The formulas used here don't clamp: OutQuad would be back at 0 for a t of 2. Between the
    // ends, the Back eases still go outside 0 to 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: break;
        case Ease::InQuad: return EaseTable::easeInQuad(0, 1, t);
        case Ease::OutQuad: return EaseTable::easeOutQuad(0, 1, t);
        case Ease::InOutQuad: return EaseTable::easeInOutQuad(0, 1, t);
        case Ease::OutQuart: return EaseTable::easeOutQuart(0, 1, t);
        case Ease::InOutSine: return EaseTable::easeInOutSine(0, 1, t);
        case Ease::InBack: return EaseTable::easeInBack(0, 1, t);
        case Ease::OutBack: return EaseTable::easeOutBack(0, 1, t);
        case Ease::InBounce: return EaseTable::easeInBounce(0, 1, t);
        case Ease::OutBounce: return EaseTable::easeOutBounce(0, 1, t);
    }
    return t;
}

}  // namespace Engine
