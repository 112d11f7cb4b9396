#pragma once
// Recipes of the drawing pad's effects (listed in effects.cpp).

#include "tools/sfx/effects.h"

namespace sound {

RawEffect PadClear();

}  // namespace sound
