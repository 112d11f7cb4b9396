/*
 * Splits a puzzle launch into storing the mode and opening its scene, with the shared
 * Tessera::Config as the link, so the mode held when the second step runs decides the scene.
 */
#include "games/hubs/puzzle_choice.h"

#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "kit/hub_music.h"
#include "kit/tessera_config.h"

namespace bramblet {

namespace {

constexpr int kCakeTheme = 8;

// From the run's seeded source, so a run with a fixed --seed opens the same cake.
int RandomCakeLevel() { return engine::Random::Range(1, 3); }

}  // namespace

void ApplyPuzzleChoice(int play) {
  Tessera::Config& config = Tessera::Config::sharedConfig();
  switch (play) {
    case 1:
    case 3: config.GameMode = Tessera::GameMode::ColorBlock; break;
    case 2:
    case 4: config.GameMode = Tessera::GameMode::Classic; break;
    case 5: config.GameMode = Tessera::GameMode::CakeMode; break;
    default: break;
  }
}

void OpenPuzzleScene() {
  Tessera::Config& config = Tessera::Config::sharedConfig();
  switch (config.GameMode) {
    case Tessera::GameMode::ColorBlock: engine::SceneManager::LoadScene("ThemeSelectClassic"); break;
    case Tessera::GameMode::Classic: engine::SceneManager::LoadScene("ThemeSelect"); break;
    case Tessera::GameMode::CakeMode:
      config.CurrentTheme = kCakeTheme;
      // The upper end of the range is exclusive, so Range(1, 3) gives 1 or 2. Theme and level are
      // both set before the page is loaded.
      config.CurrentLevel = RandomCakeLevel();
      PauseKidsMusic();
      engine::SceneManager::LoadScene("CakePage");
      break;
    // A mode without a scene here loads nothing, and the hub stays on the screen.
    default: break;
  }
}

}  // namespace bramblet
