/*
 * Passes an effect's report that a half is over on to the StateTransform singleton.
 */
#include "framework/states/TransformEffect.h"

#include "framework/states/StateTransform.h"

namespace Corvane {

void TransformEffect::NotifyInOver() { StateTransform::Instance().NotifySceneTransformStart(); }
void TransformEffect::NotifyOutOver() { StateTransform::Instance().NotifySceneTransformEnd(); }

}  // namespace Corvane
