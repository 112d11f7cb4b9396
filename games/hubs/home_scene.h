#pragma once
// HomeScene: the home hub's controller ("MainScene", on the main camera's object, where the
// back key's "ExitGame" arrives). Its operations are bound to the hub's buttons: the car-wash
// garage, the kids menu, the colouring book, the puzzle and cake choice, settings, the privacy
// page and leaving the app.
//
// Entries that lead to another scene destroy "GarageDoor" or block input first and load after
// a short delay, so the click sound and the button's press animation are seen and heard, and a
// second tap cannot start a second transition.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace bramblet {

class MenuManager;

class HomeScene : public engine::Component {
 public:
  engine::Handle<engine::GameObject> PopUpSettings;  // the settings pop-up
  engine::Handle<MenuManager> menuManager;           // the scene's pop-up manager
  engine::Handle<engine::CanvasGroup> BlockAll;      // "Canvas/BlockAll"

  // Seconds from the tap to the scene change, per entry.
  static constexpr float kGarageDelay = 0.3f;
  static constexpr float kSceneDelay = 0.4f;
  // Seconds the play button keeps input blocked.
  static constexpr float kPlayBlockSeconds = 2.0f;

  // Car wash: click, block input for 2 s, and 0.3 s later go to "SelectCar" behind the curtain
  // (directly when there is no curtain).
  void btnPlayClick();
  // Kids menu: loads "menu" at once.
  void btnToJigsaw();
  // Colouring book: click, destroy "GarageDoor", load "SelectAlbum" in the background 0.4 s later.
  void ShowPaint();
  // Puzzles and cake: 1 and 3 colour-block puzzles, 2 and 4 classic puzzles, 5 the cake page;
  // any other value keeps the puzzle mode. Opens the mode's scene 0.4 s later.
  void ChoseNextScene(int play);
  // Click, then the settings pop-up through the pop-up manager.
  void btnSettingsClicked();
  // The host's privacy page.
  void btnShowPrivacy();
  // Re-arms the back key with "ExitGame", then asks the host to end the app.
  void ExitGame();
  // The click sound only.
  void ClickSound();

  // Routines.
  engine::Routine GoNextScene();
  engine::Routine GoToGarage();
  engine::Routine LoadPaintAfterDelay();

  void Awake() override;
  // The hub's song: the car-wash music plays, the kids music (from the kids menu) pauses.
  void Start() override;

 private:
  void DestroyGarageDoor();
};

}  // namespace bramblet
