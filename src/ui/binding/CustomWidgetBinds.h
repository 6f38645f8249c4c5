// The binding kinds of this game, for tools that fill a template's list of bindings.
#pragma once

#include "ui/binding/UIWidgetBinds.h"

namespace CustomWidgetBinds {

// Built at first use.
const UIWidgetBinds::BindTypeHandleMap& GetBindTypeHandleMap();
void RegisterBindComponents(UIWidgetBinds::BindTypeHandleMap& map);

}  // namespace CustomWidgetBinds
