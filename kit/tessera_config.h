#pragma once
// Tessera::Config: the puzzle selection shared by the hubs, the car wash and the puzzle
// scenes: which game the puzzle scenes run, and the theme and level (both 1-based). It lives
// in memory for the run only; nothing of it is stored. The hubs set it before they open a
// puzzle scene, so it sits with them; the puzzle scenes read and advance it.

#include <string>

namespace Tessera {

enum class GameMode { ColorBlock = 0, Classic = 1, CakeMode = 2, Sticker = 3, Tangram = 4 };

class Config {
 public:
  Tessera::GameMode GameMode = Tessera::GameMode::Classic;
  int CurrentTheme = 1;
  int NumberOfThemes = 4;  // not read by the games
  int CurrentLevel = 1;
  int NLevelsInTheme = 10;  // set when a level screen opens
  std::string Channel;      // not read by the games

  // The record of this run (engine/core/run_state.h), made on first use with the values above.
  static Config& sharedConfig();
};

}  // namespace Tessera
