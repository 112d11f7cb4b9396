#pragma once
// Tessera.LevelSelect1: the thumbnail strip of the classic levels of the current theme, and
// Tessera.SelectLevel, the thumbnails' direct level choice. The strip is a row of "album" + i
// thumbnails under `gameobjectParent`: a = n x 130 + n x 256 + 130 units wide, the first at
// x = 260 - a / 2 and the others at 386 x i - a / 2 (so the first two overlap, as authored).
// In the colour-block mode the strip stays hidden: it would count the wrong albums.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace Tessera {

class LevelSelect1 : public engine::Component {
 public:
  std::shared_ptr<engine::Prefab> albumPrefab;          // the thumbnail template
  engine::Handle<engine::GameObject> gameobjectParent;  // the row

  // The strip's width and the x of thumbnail i for n levels.
  static float StripWidth(int n) { return n * 130.0f + n * 256.0f + 130.0f; }
  static float ThumbnailX(int i, int n) { return (i == 0 ? 260.0f : 386.0f * i) - StripWidth(n) / 2; }

  void GoBack();
  void Start() override;
};

class SelectLevel : public engine::Component {
 public:
  void GoGamePage(int number);
  void GoBack();
};

}  // namespace Tessera
