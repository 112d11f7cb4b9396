#pragma once
// Tintwell.UIEvents: the button handlers and scene flow of the colouring book's scenes (album
// choice "SelectAlbum"/"SelectAlbumB", album tables "Album"/"AlbumB" and the colouring screen
// "Game"). `flag` remembers which album set is in use (1: "Album", 2: "AlbumB"; 0 before any),
// so every way back to a table lands in the right one.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}

namespace Tintwell {

class Brush;
class Pointer;
class TableShape;

class UIEvents : public engine::Component {
 public:
  static inline engine::Handle<UIEvents> instance;  // the first one created
  static inline int flag = 0;
  static inline std::vector<int> ablums;  // kept for stored layouts; not read

  void BrushClickEvent(Brush* brush);
  void NextButtonClickEvent();
  void PreviousButtonClickEvent();
  void UndoClickEvent();
  void RedoClickEvent();
  void ShowTrashConfirmDialog();
  void TrashConfirmDialogEvent(engine::GameObject* button);
  void DisableGameManager();
  void EnableGameManager();
  void ChangeCursorToArrow();          // the pointer left the drawing
  void ChangeCursorToCurrentSprite();  // the pointer entered the drawing
  void ResetZoom();
  void AlbumShapeEvent(TableShape* tableShape);
  void PointerButtonEvent(Pointer* pointer);  // a page dot of the table: the scene's ScrollSlider
  void LoadGameScene();
  void LoadAlbumScene();           // back from the colouring screen to the current table
  void LoadAlbumSceneN(int n);     // album n of the first set, then its table
  void LoadAlbumSceneB(int n);     // album n (1-based over both sets), then the second table
  void LoadSelectAlbumScene();
  void LoadSelectAlbumSceneB();
  // The album choice's arrow to the other set (1: "SelectAlbum", 2: "SelectAlbumB"), with the
  // button click: without it the second set could not be reached from any screen.
  void ShowAlbumSet(int set);
  // The colouring screen serves both album sets: its album-choice button returns to the set in
  // use (flag 2: the second, otherwise the first).
  void LoadCurrentSelectAlbumScene();
  void LoadMenuScene();
  void LeaveApp();
  void GoRate();  // the rate button: through the colouring screen's manager

  void Awake() override;

 private:
  engine::Routine loadingAlbum();
  engine::Routine loadingView();
  void LeaveForAlbumChoice(bool secondSet);
};

}  // namespace Tintwell
