#pragma once
// Recipes of the tracing book's effects (listed in effects.cpp).

#include "tools/sfx/effects.h"

namespace sound {

RawEffect StarsBurst();

}  // namespace sound
