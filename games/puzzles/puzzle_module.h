#pragma once
// Tessera.PuzzleModule: the drag-and-snap board of the two picture puzzles. Every piece is a
// sprite named "part" + number among the board's descendants; where it stands when the board
// starts is its home. The pieces wait in a column at the side (the tray) at a smaller scale;
// the child drags one onto the picture and, dropped within `tolerance` of its home in x and in
// y, it snaps there for good; otherwise it flies back to the tray.
//
// Colour-block mode reveals the pieces a block at a time (blocksArray: two, two, ...), with the
// black silhouettes "character" + number of the page's copy showing where they go. Classic mode
// shows every piece at once in a shuffled column. Snaps and the finished picture go to the
// scene's page (Tessera.BoardPage).
//
// Input: the first touch, else the held left mouse button; a press starts a drag only on a
// piece that is not placed. A fresh back-key press swallows that frame's input.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "kit/tessera_config.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Tessera {

class PuzzleModule : public engine::Component {
 public:
  // The last board started (for this run: engine/core/run_state.h)
  static engine::Handle<PuzzleModule>& Instance() { return engine::RunInstance<PuzzleModule>(); }

  // The pieces, in hierarchy order, and their homes (world position, scale, rotation).
  std::vector<engine::Handle<engine::SpriteRenderer>> Parts;
  int nParts = 0;
  std::vector<engine::Vector3> PartsPositions, PartsScales;
  std::vector<float> PartsRotations;
  // Tray slots: per block slot (colour-block) or per piece (classic).
  std::vector<engine::Vector3> PartsInitPostions, PartsInitScales;
  std::vector<float> PartsInitRotations;

  float tolerance = 150;                        // snap distance in world units, x and y apart
  std::vector<int> blocksArray{2, 2, 2, 2, 2, 2, 2};  // pieces each successive block reveals
  int blocks = 0;                               // the current block
  int currentBlocks = 2;                        // pieces revealed so far
  int colorIndex = 0;                           // index of the current block's first piece
  std::vector<int> randomOrder;                 // classic: the shuffled piece order

  bool isDraging = false;
  engine::Handle<engine::SpriteRenderer> DragingPart;
  int DragingPartIndex = -1;
  int lastTouchCount = 0;
  bool lastBackKey = false;

  // Names of the placed pieces (cleared when a board starts).
  std::vector<std::string> partList;

  void InitPartsColorBlock();
  void InitPartsClassicBlock();
  virtual void Retry();
  void GoBack();
  void OnFinish() {}
  virtual void CheckFinish();

  // The mode the board plays (read from the shared selection when it starts).
  GameMode mode() const { return mode_; }
  bool IsPlaced(const std::string& name) const;
  // The screen point a finger's drag puts a piece under: the finger's point less 250 pixels in x,
  // so that the finger does not hide it. A mouse pointer hides nothing: a mouse drag carries the
  // piece right under the pointer (with the offset a piece dropped on its silhouette flew back).
  static constexpr float kFingerOffset = 250;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  // Collects the pieces and records their homes (every board's start).
  void CollectParts();
  // Tray layout of the shown pieces, again (the window changed size).
  virtual void Relayout();
  virtual void OnPress(int index);
  virtual void OnRelease(engine::Vector3 pointer);
  // The pointer this frame in screen pixels (bottom-left origin); false when there is none.
  // `finger`: the point is a finger's (else the mouse's).
  static bool PointerNow(engine::Vector2& at, int& count, bool& finger);
  void Snap(int index, engine::Vector3 home, engine::Vector3 pointer);
  void LogMiss(int index, engine::Vector3 at, engine::Vector3 home);
  void TweenToTray(int piece, int slot);
  void RepackClassic();
  void RepackBlock();
  void ShowSilhouette(int number, int sortingOrder, bool shown);
  void SetPieceShown(int index, bool shown);
  void SetSorting(int index, int order);
  engine::Vector3 TrayOrigin() const;  // ("selectBg" x, "back" y)
  engine::Vector3 WorldPoint(engine::Vector2 screen) const;

  GameMode mode_ = GameMode::ColorBlock;
  bool finished_ = false;          // the page was told once
  engine::Vector2 lastPointer_;    // screen point of the pointer in the last frame it was down
  int screenW_ = 0, screenH_ = 0;
};

}  // namespace Tessera
