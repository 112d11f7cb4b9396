#pragma once
// Letterwood.ShapesTable: the table of an album scene: every entry of the chosen album as a
// thumbnail, twelve to a page (3 columns), each showing the shape in the colours it was traced
// in, its stars, or a lock; the first entry is always open. The table opens at the page of the
// entry to do next, and shows the album's collected stars ("S/3n").

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Prefab;
class Sprite;
class Text;
}  // namespace engine

namespace Letterwood {

class ShapesManager;
class TableShape;

class ShapesTable : public engine::Component {
 public:
  bool createGroupsPointers = true;
  bool saveLastSelectedGroup = true;
  engine::Handle<engine::GameObject> groupsParent;
  engine::Handle<engine::GameObject> pointersParent;
  engine::Handle<engine::Text> collectedStarsText;
  engine::Handle<engine::GameObject> shapeBright;  // the highlight
  engine::Handle<engine::GameObject> lastShape;    // the object the highlight follows
  std::shared_ptr<engine::Sprite> starOn, starOff;
  std::shared_ptr<engine::Prefab> shapePrefab;        // children Content, Cover, Lock, Stars
  std::shared_ptr<engine::Prefab> shapesGroupPrefab;  // a page with a grid layout
  std::shared_ptr<engine::Prefab> pointerPrefab;      // a page dot
  float shapeScaleFactor = 0.7f;
  int shapesPerGroup = 12;
  int columnsPerGroup = 3;
  bool EnableGroupGridLayout = true;
  int collectedStars = 0;
  engine::Handle<ShapesManager> shapesManager;

  // The thumbnails built, in ID order.
  std::vector<engine::Handle<TableShape>> shapes;
  // The page chosen to open at (0-based).
  int selectedGroup = 0;

  void SettingUpShape(TableShape* tableShape, int id, int groupIndex);
  void SetSelectedGroup(int groupIndex) { selectedGroup = groupIndex; }
  // Shows a copy of an entry's template as a still picture in the colours stored for entry
  // `id` (also used by the benchmarks and the contact sheet).
  static void MakeStill(engine::GameObject* copy, const ShapesManager& manager, int id);

  void Awake() override;
  void Update() override;

 private:
  engine::Routine BuildTable();
};

// Letterwood.StarsAVG: the average stars of one album, on the main screen: the floor of the
// stars collected per entry, as three star images.
class StarsAVG : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> stars;  // three images
  std::string shapesManagerReference;
  std::shared_ptr<engine::Sprite> starOn, starOff;

  // 0..3: the whole stars per entry of `collected` over `entries`; 0 for an empty album.
  static int Rate(int collected, int entries);
  // Shows the stored average again (after all progress was erased).
  void Refresh() { StartCoroutine(ShowAverage()); }
  void Start() override;

 private:
  engine::Routine ShowAverage();
};

}  // namespace Letterwood
