#pragma once
// Tintwell.GameManager: the colouring screen ("Game"). Shows one drawing of the selected album
// at a time (the album's lastSelectedShape), moves the brush cursor with the pointer, steps to
// the next and previous drawing (buttons and arrow keys) and clears a drawing. The first one
// created is `instance` for good (a later screen's manager does not replace it while it lives).

#include <memory>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class GameObject;
class Sprite;
class Text;
}  // namespace engine

namespace Tintwell {

class Brush;
class CameraDrag;

class GameManager : public engine::Component {
 public:
  // One record per run (engine/core/run_state.h).
  struct State {
    engine::Handle<GameManager> instance;
  };
  static State& state();

  bool interactable = true;        // false while the clear dialog is open: brushes and keys ignored
  bool pointerInShapeArea = false;  // the pointer is over the drawing; zoom and pan need it
  engine::Handle<engine::GameObject> cursor;  // the brush cursor (an Image with a child "Shadow")
  std::shared_ptr<engine::Sprite> arrowSprite;  // the cursor's picture outside the drawing
  engine::Handle<engine::Text> shapeOrder;      // "3/8"
  engine::Handle<Brush> currentBrush;
  engine::Vector3 cursorDefaultSize{1, 1, 1};
  engine::Vector3 cursorClickSize{1, 1, 1};  // default ÷ 1.2 while the button is down
  engine::Handle<engine::Camera> middleCamera;  // shows the drawings' canvas
  engine::Handle<CameraDrag> cameraDrag;

  // The live manager: `instance`, else null.
  static GameManager* Instance() { return state().instance.Get(); }

  void LoadCurrentShape();
  void SetShapeOrder();
  void NextShape();
  void PreviousShape();
  void ChangeCursorToArrow();
  void ChangeCursorToCurrentBrush();
  // Undoes every applied fill of the shown drawing (newest first), then empties its history.
  void CleanCurrentShape();
  // Opens the store's rating page through the host and remembers that the app was rated.
  void GoRate();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Multi-touch as it was before this screen switched it on (its pinch zoom and two-finger
  // pan need it; the home hub switches it off), given back when the screen goes.
  bool multiTouchBefore_ = true;

  void HideCurrentShape();
  void StepShape(int step);  // +1 next, -1 previous, wrapping at both ends
};

}  // namespace Tintwell
