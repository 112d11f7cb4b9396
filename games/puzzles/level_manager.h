#pragma once
// Tessera.LevelManager: the catalogue of the picture puzzles. Colour-block albums list levels
// with a preview and the template of the picture's pieces; classic albums list levels with a
// picture and its cutting mask. Theme t, level l is level l - 1 of album t - 1 of the mode's
// list. Pictures and templates are content paths, loaded when a screen needs them (the
// catalogue itself costs nothing to open). The cake's levels are colour-block album 8.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/field_codec.h"
#include "kit/tessera_config.h"

namespace engine {
class Prefab;
class Sprite;
class Texture;
}  // namespace engine

namespace Tessera {

struct CBLevel {
  std::string Name;
  std::string Pic;              // the preview picture
  std::string PrefabWithParts;  // the template of the pieces (it carries the board)
  static void Describe(engine::RecordFields<CBLevel>& f) {
    f.Field("Name", &CBLevel::Name);
    f.Field("Pic", &CBLevel::Pic);
    f.Field("PrefabWithParts", &CBLevel::PrefabWithParts);
  }
};

struct AlbumCB {
  std::vector<CBLevel> Levels;
  static void Describe(engine::RecordFields<AlbumCB>& f) { f.Field("Levels", &AlbumCB::Levels); }
};

struct ClassicLevel {
  std::string Name;
  std::string Pic;   // the 512 x 512 picture
  std::string Mask;  // the cutting mask; its file name gives the piece count
  static void Describe(engine::RecordFields<ClassicLevel>& f) {
    f.Field("Name", &ClassicLevel::Name);
    f.Field("Pic", &ClassicLevel::Pic);
    f.Field("Mask", &ClassicLevel::Mask);
  }
};

struct AlbumClassic {
  std::vector<ClassicLevel> Levels;
  static void Describe(engine::RecordFields<AlbumClassic>& f) { f.Field("Levels", &AlbumClassic::Levels); }
};

class LevelManager : public engine::Component {
 public:
  static inline engine::Handle<LevelManager> Instance;  // the last one created

  std::vector<AlbumCB> ColorBlockAlbums;
  std::vector<AlbumClassic> ClassicAlbums;

  // The number of levels of a theme in a mode (colour-block, the cake's theme 8 included, or
  // classic); 0 when the theme is not in the catalogue or the mode has no albums.
  int LevelCount(GameMode mode, int theme) const;
  // A level, or null when the theme or the level is not in the catalogue.
  const CBLevel* ColorBlockLevel(int theme, int level) const;
  const ClassicLevel* ClassicLevelAt(int theme, int level) const;
  // The preview (colour-block, cake) or the picture (classic) of a level; null when missing.
  std::shared_ptr<engine::Sprite> Pic(GameMode mode, int theme, int level) const;

  // Checks the shared selection against the catalogue: NLevelsInTheme becomes the theme's
  // count and a level outside 1 .. count becomes 1. False (logged) when the theme is missing.
  bool CheckSelection(Config& config) const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Tessera
