// A behaviour kept for scenes that name it. It does nothing.
#pragma once

#include "engine/scene/Behaviour.h"

class AntiAddictionMananger : public Engine::Behaviour {};
