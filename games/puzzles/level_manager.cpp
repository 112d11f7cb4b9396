/*
 * Resolves one-based theme and level numbers into the two authored album lists. The level and
 * picture lookups take their bounds from LevelCount, so a bad number ends as zero or null instead
 * of an out-of-range index. CheckSelection writes the theme's count and a corrected level back
 * into the shared config.
 */
#include "games/puzzles/level_manager.h"

#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "games/puzzles/board_rules.h"

namespace Tessera {

void LevelManager::Awake() { Instance = this; }

int LevelManager::LevelCount(GameMode mode, int theme) const {
  if (theme < 1) return 0;
  const std::size_t t = static_cast<std::size_t>(theme - 1);
  switch (mode) {
    case GameMode::ColorBlock:
    case GameMode::CakeMode: return t < ColorBlockAlbums.size() ? static_cast<int>(ColorBlockAlbums[t].Levels.size()) : 0;
    case GameMode::Classic: return t < ClassicAlbums.size() ? static_cast<int>(ClassicAlbums[t].Levels.size()) : 0;
    default: return 0;
  }
}

const CBLevel* LevelManager::ColorBlockLevel(int theme, int level) const {
  // An unknown theme counts 0, so every level number fails here and the indexing below is not
  // reached.
  if (level < 1 || level > LevelCount(GameMode::ColorBlock, theme)) return nullptr;
  return &ColorBlockAlbums[theme - 1].Levels[level - 1];
}

const ClassicLevel* LevelManager::ClassicLevelAt(int theme, int level) const {
  if (level < 1 || level > LevelCount(GameMode::Classic, theme)) return nullptr;
  return &ClassicAlbums[theme - 1].Levels[level - 1];
}

std::shared_ptr<engine::Sprite> LevelManager::Pic(GameMode mode, int theme, int level) const {
  std::string path;
  if (mode == GameMode::Classic) {
    if (const ClassicLevel* l = ClassicLevelAt(theme, level)) path = l->Pic;
  } else if (mode == GameMode::ColorBlock || mode == GameMode::CakeMode) {
    if (const CBLevel* l = ColorBlockLevel(theme, level)) path = l->Pic;
  }
  return path.empty() ? nullptr : engine::Assets::Load<engine::Sprite>(path);
}

bool LevelManager::CheckSelection(Config& config) const {
  const int count = LevelCount(config.GameMode, config.CurrentTheme);
  // An album that exists but holds no levels is refused as well. The config is then left as it
  // was.
  if (count == 0) {
    engine::Log::Warning("Tessera: theme ", config.CurrentTheme, " is not in the catalogue of mode ",
                         static_cast<int>(config.GameMode));
    return false;
  }
  config.NLevelsInTheme = count;
  config.CurrentLevel = CheckedLevel(config.CurrentLevel, count);
  return true;
}

void LevelManager::OnDestroy() {
  // Compares first, so that destroying an older manager does not unhook one that awoke after it.
  if (Instance.Get() == this) Instance = {};
}

BRAMBLET_REGISTER(LevelManager, "Tessera.LevelManager", engine::Component) {
  t.Field("ColorBlockAlbums", &LevelManager::ColorBlockAlbums);
  t.Field("ClassicAlbums", &LevelManager::ClassicAlbums);
}

}  // namespace Tessera
