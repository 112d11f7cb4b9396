/*
 * Turns taps into scene loads, dialogs and calls on the running game. Choices that must outlive a
 * scene, the album and the entry, are written to TracingBook before the load is asked for.
 * Destructive actions take two steps: one method opens a dialog, and a second one receives the
 * tapped button and tells the answer by the button's object name. Taps reach these methods by
 * their registered names, either through BindTap or from outside this code.
 */
#include "games/tracing/ui_events.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/event_binding.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "games/tracing/data_manager.h"
#include "games/tracing/game_manager.h"
#include "games/tracing/letterwood_audio_sources.h"
#include "games/tracing/pager.h"
#include "games/tracing/pencil.h"
#include "games/tracing/scene_loader.h"
#include "games/tracing/shape.h"
#include "games/tracing/shapes_manager.h"
#include "games/tracing/shapes_table.h"
#include "games/tracing/table_shape.h"
#include "games/tracing/tracing_book.h"
#include "games/tracing/tracing_scenes.h"
#include "games/tracing/win_dialog.h"
#include "kit/parental_gate.h"

namespace Letterwood {

void UIEvents::Awake() { instance_() = this; }

void UIEvents::OnDestroy() {
  // Gives up the place only if it is still held, so destroying an older object does not clear one
  // that woke later.
  if (instance_().Get() == this) instance_().Reset();
}

// Looks the method up by its registered name and appends a call to the button. If the button or
// the method is not found, it logs an error, adds nothing and returns false.
bool UIEvents::BindTap(engine::GameObject* button, std::string_view method, engine::Component* argument) {
  engine::Button* b = button ? button->GetComponent<engine::Button>() : nullptr;
  const engine::MethodInfo* info = Type().FindMethod(method);
  if (!b || !info) {
    engine::Log::Error("UIEvents: cannot bind the tap of '", button ? button->name() : std::string("(none)"), "' to ", method);
    return false;
  }
  engine::BoundCall call;
  call.targetPath = gameObject()->name();
  call.method = std::string(method);
  call.argument = engine::Handle<engine::Component>(argument);
  call.component = this;
  call.resolved = info;
  // Calls are appended, not replaced, so binding the same method twice leaves two entries on the
  // button.
  b->onClick.calls.push_back(std::move(call));
  return true;
}

void UIEvents::ChooseAlbum(std::string_view manager, std::string_view scene) {
  // Stored before the load, because LoadAlbumScene later finds the way back to this album by the
  // same name.
  TracingBook::Get().shapesManagerReference = std::string(manager);
  SceneLoader::Load(this, scene);
}

void UIEvents::LoadLowercaseAlbumScene() { ChooseAlbum(kLowercaseManager, kLowercaseAlbumScene); }
void UIEvents::LoadUppercaseAlbumScene() { ChooseAlbum(kUppercaseManager, kUppercaseAlbumScene); }
void UIEvents::LoadNumbersAlbumScene() { ChooseAlbum(kNumbersManager, kNumbersAlbumScene); }
void UIEvents::LoadSentenceAlbumScene() { ChooseAlbum(kSentenceManager, kSentenceAlbumScene); }

// Returns to the chosen album by asking its manager for the scene name; without such a manager
// nothing is loaded.
void UIEvents::LoadAlbumScene() {
  if (const ShapesManager* m = ShapesManager::Find(TracingBook::Get().shapesManagerReference))
    SceneLoader::Load(this, m->sceneName);
}

void UIEvents::LoadMainScene() { SceneLoader::Load(this, kMainScene); }
void UIEvents::LoadGameScene() { SceneLoader::Load(this, kGameScene); }

void UIEvents::AlbumShapeEvent(TableShape* tableShape) {
  // A locked thumbnail must leave the selection untouched, so this check precedes the write to
  // TracingBook.
  if (!tableShape || tableShape->isLocked) return;
  TracingBook::Get().selectedShapeID = tableShape->ID;
  LoadGameScene();
}

void UIEvents::PointerButtonEvent(Pointer* pointer) {
  if (!pointer || !pointer->group) return;
  if (ScrollSlider* slider = ScrollSlider::Current()) slider->PointerButtonEvent(pointer);
}

void UIEvents::LeaveApp() {
  // The flag is not cleared again, so further taps on this object while the menu loads do nothing.
  if (loading_) return;
  loading_ = true;
  // The book's song rests; the kids menu brings its own back when it starts.
  if (AudioSources* sources = AudioSources::Instance()) sources->PauseBookSong();
  SceneLoader::Load(this, kMenuScene);
}

void UIEvents::ResetGame() {
  engine::Log::Info("Reset All : the parental gate asks first");
  // The callback captures nothing and looks the dialog up by name when it runs, so it does not
  // depend on this object still existing.
  bramblet::ParentalGate::Ask([] {
    if (engine::GameObject* dialog = engine::GameObject::Find("ResetAllDialog"))
      if (Dialog* d = dialog->GetComponent<Dialog>()) d->Show();
  });
}

void UIEvents::NextClickEvent() {
  if (GameManager* gm = GameManager::Instance()) gm->NextShape();
}

void UIEvents::PreviousClickEvent() {
  if (GameManager* gm = GameManager::Instance()) gm->PreviousShape();
}

void UIEvents::SpeechClickEvent() {
  GameManager* gm = GameManager::Instance();
  // The current shape is the fallback, used when there is no word or the word has no letters.
  Shape* s = gm ? gm->shape.Get() : nullptr;
  // A word says itself through its first letter, whichever letter is being traced.
  if (CompoundShape* word = TracingBook::Get().compoundShape.Get(); word && !word->shapes.empty()) s = word->shapes.front().Get();
  if (s) s->Spell();
}

void UIEvents::ResetShape() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->shape) return;
  // A completed shape is reset without asking; an unfinished one goes through the confirm dialog.
  if (gm->shape->completed) {
    gm->ResetShape();
    return;
  }
  // The game pauses while the question is open; ResetConfirmDialogEvent sets it running again
  // after either answer.
  gm->isRunning = false;
  if (engine::GameObject* dialog = engine::GameObject::Find("ResetConfirmDialog"))
    if (Dialog* d = dialog->GetComponent<Dialog>()) d->Show();
}

namespace {
// Starts at the object itself and climbs its parents, returning the nearest Dialog, or null if
// there is none, so a button may sit at any depth inside its dialog.
Dialog* DialogAbove(engine::GameObject* go) {
  for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (Dialog* d = t->gameObject()->GetComponent<Dialog>()) return d;
  return nullptr;
}
}  // namespace

void UIEvents::ResetConfirmDialogEvent(engine::GameObject* button) {
  if (!button) return;
  GameManager* gm = GameManager::Instance();
  if (button->name() == "YesButton") {
    engine::Log::Info("Reset Confirm Dialog : Yes button clicked");
    // Resets while the game is still paused; running resumes at the end of this method.
    if (gm) gm->ResetShape();
  } else if (button->name() == "NoButton") {
    engine::Log::Info("Reset Confirm Dialog : No button clicked");
  }
  if (Dialog* d = DialogAbove(button)) d->Hide();
  if (gm) gm->isRunning = true;
}

void UIEvents::ExitConfirmDialogEvent(engine::GameObject* button) {
  if (!button) return;
  // The dialog closes for any answer, and only then does Yes leave the book.
  if (Dialog* d = DialogAbove(button)) d->Hide();
  if (button->name() == "YesButton") LeaveApp();
}

void UIEvents::ResetAllDialogEvent(engine::GameObject* button) {
  if (!button) return;
  if (Dialog* d = DialogAbove(button)) d->Hide();
  if (button->name() == "YesButton") {
    engine::Log::Info("Reset All Dialog : Yes button clicked");
    // Progress is erased before the averages refresh, because they show what is stored at that
    // moment.
    DataManager::ResetGame();
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas"))
      for (StarsAVG* average : canvas->GetComponentsInChildren<StarsAVG>()) average->Refresh();
  } else if (button->name() == "NoButton") {
    engine::Log::Info("Reset All Dialog : No button clicked");
  }
}

void UIEvents::PencilClickEvent(Pencil* pencil) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !pencil) return;
  // The old pencil is deselected before the new one is stored. Tapping the current pencil again
  // therefore switches it off and on, and it ends up selected.
  if (Pencil* current = gm->currentPencil.Get()) current->DisableSelection();
  gm->currentPencil = pencil;
  // Runs with the new pencil already stored as the current one.
  gm->SetShapeOrderColor();
  pencil->EnableSelection();
}

// BindTap finds methods by these strings, so renaming one also means changing whatever binds to it
// by name.
BRAMBLET_REGISTER(UIEvents, "Letterwood.UIEvents", engine::Component) {
  t.Method("LoadLowercaseAlbumScene", &UIEvents::LoadLowercaseAlbumScene);
  t.Method("LoadUppercaseAlbumScene", &UIEvents::LoadUppercaseAlbumScene);
  t.Method("LoadNumbersAlbumScene", &UIEvents::LoadNumbersAlbumScene);
  t.Method("LoadSentenceAlbumScene", &UIEvents::LoadSentenceAlbumScene);
  t.Method("LoadAlbumScene", &UIEvents::LoadAlbumScene);
  t.Method("LoadMainScene", &UIEvents::LoadMainScene);
  t.Method("LoadGameScene", &UIEvents::LoadGameScene);
  t.Method("AlbumShapeEvent", &UIEvents::AlbumShapeEvent);
  t.Method("PointerButtonEvent", &UIEvents::PointerButtonEvent);
  t.Method("LeaveApp", &UIEvents::LeaveApp);
  t.Method("ResetGame", &UIEvents::ResetGame);
  t.Method("ResetAllDialogEvent", &UIEvents::ResetAllDialogEvent);
  t.Method("NextClickEvent", &UIEvents::NextClickEvent);
  t.Method("PreviousClickEvent", &UIEvents::PreviousClickEvent);
  t.Method("SpeechClickEvent", &UIEvents::SpeechClickEvent);
  t.Method("ResetShape", &UIEvents::ResetShape);
  t.Method("ResetConfirmDialogEvent", &UIEvents::ResetConfirmDialogEvent);
  t.Method("PencilClickEvent", &UIEvents::PencilClickEvent);
  t.Method("ExitConfirmDialogEvent", &UIEvents::ExitConfirmDialogEvent);
}

}  // namespace Letterwood
