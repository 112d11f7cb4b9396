#pragma once
// Letterwood.UIEvents: the buttons of the tracing book's scenes: album choice, the tables'
// thumbnails and page dots, the game's next, previous, speech, reset and pencils, the exit
// question, and the scene changes.

#include <string_view>

#include "engine/core/run_state.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace Letterwood {

class Pencil;
class Pointer;
class TableShape;

class UIEvents : public engine::Component {
 public:
  // The scene's UIEvents (the last one woken); null when there is none.
  static UIEvents* Instance() { return instance_().Get(); }

  // Binds the tap of the Button on `button` to this object's `method` with `argument`.
  bool BindTap(engine::GameObject* button, std::string_view method, engine::Component* argument);

  void LoadLowercaseAlbumScene();
  void LoadUppercaseAlbumScene();
  void LoadNumbersAlbumScene();
  void LoadSentenceAlbumScene();
  void LoadAlbumScene();
  void LoadMainScene();
  void LoadGameScene();
  void AlbumShapeEvent(TableShape* tableShape);
  void PointerButtonEvent(Pointer* pointer);
  void LeaveApp();
  // Erasing every album's progress is for a grown-up: the parental gate first, then the
  // question "ResetAllDialog"; only its "YesButton" erases (DataManager::ResetGame) and the
  // album covers show their emptied stars.
  void ResetGame();
  void ResetAllDialogEvent(engine::GameObject* button);

  void NextClickEvent();
  void PreviousClickEvent();
  void SpeechClickEvent();
  void ResetShape();
  void ResetConfirmDialogEvent(engine::GameObject* button);
  void PencilClickEvent(Pencil* pencil);
  // The exit question of the back key: "YesButton" leaves the book, "NoButton" stays.
  void ExitConfirmDialogEvent(engine::GameObject* button);

  void Awake() override;
  void OnDestroy() override;

 private:
  void ChooseAlbum(std::string_view manager, std::string_view scene);
  bool loading_ = false;
  // The running one, for this run (engine/core/run_state.h)
  static engine::Handle<UIEvents>& instance_() { return engine::RunInstance<UIEvents>(); }
};

}  // namespace Letterwood
