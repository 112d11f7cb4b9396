#pragma once
// The puzzle and cake games' own effects (their recipes are in effects_puzzles.cpp).

#include "tools/sfx/effects.h"

namespace sound {

RawEffect CreamSquirt();  // a soft squeeze of cream from the piping bag: a short wet puff
RawEffect PieceReturn();  // a puzzle piece sliding back to the tray: a soft falling swish
RawEffect Sparkle();      // the glint when a piece snaps home: a quick run of small bells

}  // namespace sound
