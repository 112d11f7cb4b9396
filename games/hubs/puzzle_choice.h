#pragma once
// The puzzle and cake choice both hubs offer. A choice 1 to 5 sets the puzzle mode:
//
//   choice   mode          scene opened
//   1, 3     ColorBlock    "ThemeSelectClassic"
//   2, 4     Classic       "ThemeSelect"
//   5        CakeMode      "CakePage" (theme 8, level 1 or 2 at random, kids music paused)
//   other    unchanged     the scene of the unchanged mode
//
// The choice is made at the tap (ApplyPuzzleChoice) and the scene opened after the hub's
// delay (OpenPuzzleScene), so the mode read at the end is the one set last.

namespace bramblet {

// Sets Tessera::Config's GameMode for choices 1 to 5; other values change nothing.
void ApplyPuzzleChoice(int play);

// Opens the scene of the current GameMode, replacing the hub. CakeMode first picks theme 8
// and level 1 or 2 and pauses the kids music. Sticker and Tangram open nothing.
void OpenPuzzleScene();

}  // namespace bramblet
