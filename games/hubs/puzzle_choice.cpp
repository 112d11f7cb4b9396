#include "games/hubs/puzzle_choice.h"

#include <random>

#include "engine/core/run_state.h"
#include "engine/core/scene_manager.h"
#include "kit/hub_music.h"
#include "kit/tessera_config.h"

namespace bramblet {

namespace {

constexpr int kCakeTheme = 8;

// The cake level draws of a run (engine/core/run_state.h).
struct CakeDraws {
  std::mt19937 generator{std::random_device{}()};
};

int RandomCakeLevel() {
  return std::uniform_int_distribution<int>(1, 2)(engine::RunState<CakeDraws>().generator);
}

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
      config.CurrentLevel = RandomCakeLevel();
      PauseKidsMusic();
      engine::SceneManager::LoadScene("CakePage");
      break;
    default: break;
  }
}

}  // namespace bramblet
