#pragma once
// Tintwell.ShapesTable: builds the album table when its scene starts: the selected album's
// drawings as thumbnail buttons, shapesPerGroup to a page, one page dot per page. Each
// thumbnail shows the drawing's working copy (the sprite the colouring screen paints), so a
// drawing coloured earlier shows its colours here. A tap on a thumbnail calls the scene's
// UIEvents AlbumShapeEvent with it. Nothing is built when no shapes manager exists.
//
// The scene's ScrollSlider pages the table; its page-change message is OnChangeGroup. Keep
// this object before the slider's in the scene file: the slider looks for the pages when it
// starts, and Start runs in file order.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/value.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace Tintwell {

class TableShape;

class ShapesTable : public engine::Component {
 public:
  // The thumbnails of the table built last, in drawing order.
  // One record per run (engine/core/run_state.h).
  struct State {
    std::vector<engine::Handle<TableShape>> shapes;
  };
  static State& state();

  bool createGroupsPointers = true;
  // Remember the shown page in the album: the page change moves the album's lastSelectedShape
  // onto that page, and the table opens at the page of lastSelectedShape.
  bool saveLastSelectedGroup = true;
  engine::Handle<engine::GameObject> groupsParent;    // the pager's content: pages go here
  engine::Handle<engine::GameObject> pointersParent;  // the dots' row
  std::shared_ptr<engine::Prefab> tableShapePrefab;   // a Button with a child "Content"
  std::shared_ptr<engine::Prefab> shapePrefab;        // a drawing image (an Image at its root)
  std::shared_ptr<engine::Prefab> shapesGroupPrefab;  // a page (a GridLayoutGroup)
  std::shared_ptr<engine::Prefab> pointerPrefab;      // a dot (an Image and a Button)
  int shapesPerGroup = 1;
  int columnsPerGroup = 1;
  // The drawing's scale in its thumbnail is contentScaleRatio × (screen width ÷ height).
  float contentScaleRatio = 1;
  bool EnableGroupGridLayout = true;

  // The page-change message of the pager (index: the page, 0-based). With
  // saveLastSelectedGroup the album's lastSelectedShape moves to the page's first drawing,
  // unless it is on that page already. (lastSelectedShape names a drawing, not a page: with
  // several drawings to a page, writing the page number there made the colouring screen open
  // the wrong drawing.)
  void OnChangeGroup(int index);

  // Binds the tap of the Button on `button` to the scene's UIEvents method `method` with
  // `argument`, as a bound call (so scripts find the button by the method's name). False
  // (logged) when the object has no Button, there is no UIEvents or it has no such method.
  static bool BindTapToUIEvents(engine::GameObject* button, std::string_view method, engine::Component* argument);

  void Start() override;

 private:
  void BuildTable();
};

}  // namespace Tintwell
