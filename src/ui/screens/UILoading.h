// A plain loading screen. Toasts wait while it is open.
#pragma once

#include "ui/SingletonUI.h"

class UILoading : public SingletonUI<UILoading> {
public:
    UILoading() : SingletonUI(EUIType::Loading, "UI_Loading") {}
};
