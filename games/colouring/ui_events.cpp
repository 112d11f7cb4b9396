/*
 * Answers the buttons of the colouring book's screens, passing each request to the manager
 * concerned or loading another scene. Managers are looked up at the moment of the tap, and a
 * missing one means that its part is skipped. The shared flag remembers which album set is in use,
 * 1 or 2: opening an album or leaving for the album choice writes it, and the ways back read it.
 * Choosing an album opens it and loads its table, a tapped thumbnail leads to the "Game" scene,
 * and LeaveForAlbumChoice closes the album on the way out.
 */
#include "games/colouring/ui_events.h"
#include "games/colouring/object_names.h"

#include "games/colouring/brush.h"
#include "games/colouring/camera_zoom.h"
#include "games/colouring/confirm_dialog.h"
#include "games/colouring/game_manager.h"
#include "games/colouring/pointer.h"
#include "games/colouring/scroll_slider.h"
#include "games/colouring/shapes_manager.h"
#include "games/colouring/table_shape.h"
#include "games/colouring/tintwell_audio_sources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "kit/promo/ads_manager.h"
#include "kit/hub_music.h"
#include "kit/sound_manager.h"
#include "kit/tessera_audio_sources.h"
#include "engine/core/run_state.h"

namespace Tintwell {

UIEvents::State& UIEvents::state() { return engine::RunState<State>(); }
namespace {

void ClickSound() {
  if (bramblet::SoundManager* sound = bramblet::SoundManager::Instance()) sound->Play_ButtonClick();
}

// The music of the colouring book's screens: the colouring service's, else the kids side's.
engine::AudioSource* Music() {
  // When the colouring service exists its player is the answer even if that is null; the kids side
  // is asked only when the service itself is absent.
  if (AudioSources* own = AudioSources::Instance()) return own->MusicAudioSource();
  Tessera::AudioSources* service = Tessera::AudioSources::Instance();
  return service ? service->MusicAudioSource() : nullptr;
}

// Null when no manager lives or it holds no albums, so undo and redo then only click.
ShapesManager::History* CurrentHistory() {
  ShapesManager* manager = ShapesManager::Instance();
  if (!manager || manager->albums.empty()) return nullptr;
  return ShapesManager::SelectedHistory();
}

// The loading picture and what it holds (the album choice's spinner), all hidden until now.
void ShowLoading() {
  if (engine::GameObject* loading = engine::GameObject::Find(names::kLoading))
    for (engine::Image* image : loading->GetComponentsInChildren<engine::Image>(true)) image->SetEnabled(true);
}

}  // namespace

void UIEvents::Awake() {
  // The first live object keeps the place; a later one takes it only once the handle has become
  // empty.
  if (!state().instance.Get()) state().instance = this;
}

void UIEvents::BrushClickEvent(Brush* brush) {
  GameManager* manager = GameManager::Instance();
  if (!brush || !manager) return;
  // The old brush is released before the new one is marked, so tapping the current brush again
  // leaves it selected.
  if (Brush* old = manager->currentBrush.Get()) old->SetSelected(false);
  manager->currentBrush = brush;
  brush->SetSelected(true);
}

void UIEvents::NextButtonClickEvent() {
  ClickSound();
  if (GameManager* manager = GameManager::Instance()) manager->NextShape();
}

void UIEvents::PreviousButtonClickEvent() {
  ClickSound();
  if (GameManager* manager = GameManager::Instance()) manager->PreviousShape();
}

void UIEvents::UndoClickEvent() {
  ClickSound();
  if (ShapesManager::History* history = CurrentHistory()) history->Undo(false);
}

void UIEvents::RedoClickEvent() {
  ClickSound();
  if (ShapesManager::History* history = CurrentHistory()) history->Redo(false);
}

void UIEvents::ShowTrashConfirmDialog() {
  ClickSound();
  // Painting is held off while the question is open; TrashConfirmDialogEvent lets it go on.
  if (GameManager* manager = GameManager::Instance()) manager->interactable = false;
  if (engine::GameObject* dialog = engine::GameObject::Find(names::kTrashConfirmDialog))
    if (auto* confirm = dialog->GetComponent<ConfirmDialog>()) confirm->Show();
}

// The button's name carries the answer. Only "YesButton" cleans the drawing; a button of any other
// name just closes the dialog, and in every case the game takes input again.
void UIEvents::TrashConfirmDialogEvent(engine::GameObject* button) {
  if (!button) return;
  GameManager* manager = GameManager::Instance();
  if (button->name() == "YesButton") {
    engine::Log::Info("Trash Confirm Dialog : Yes button clicked");
    if (manager) manager->CleanCurrentShape();
  } else if (button->name() == "NoButton") {
    engine::Log::Info("Trash Confirm Dialog : No button clicked");
  }
  if (ConfirmDialog* dialog = button->GetComponentInParent<ConfirmDialog>()) dialog->Hide();
  if (manager) manager->interactable = true;
}

void UIEvents::DisableGameManager() {
  if (GameManager* manager = GameManager::Instance()) manager->interactable = false;
}

void UIEvents::EnableGameManager() {
  if (GameManager* manager = GameManager::Instance()) manager->interactable = true;
}

// Besides the cursor, this and the next method keep pointerInShapeArea, so the flag and the
// picture have to change together.
void UIEvents::ChangeCursorToArrow() {
  if (GameManager* manager = GameManager::Instance()) {
    manager->pointerInShapeArea = false;
    manager->ChangeCursorToArrow();
  }
}

void UIEvents::ChangeCursorToCurrentSprite() {
  if (GameManager* manager = GameManager::Instance()) {
    manager->pointerInShapeArea = true;
    manager->ChangeCursorToCurrentBrush();
  }
}

void UIEvents::ResetZoom() { CameraZoom::state().currentOrthographicSize = CameraZoom::state().initialOrthographicSize; }

// IDs count from 1 and lastSelectedShape from 0, so ID 3 stores 2. An ID outside the album, such
// as the -1 of a thumbnail without a number, leaves the stored choice alone, and the game scene
// opens with that.
void UIEvents::AlbumShapeEvent(TableShape* tableShape) {
  if (!tableShape) return;
  TableShape::state().selectedShape = tableShape;
  // The tapped thumbnail's drawing is the one the colouring screen opens, however many
  // thumbnails a page holds (the page-change message alone would name the page's first one).
  if (ShapesManager* manager = ShapesManager::Instance())
    if (ShapesManager::Album* album = manager->SelectedAlbum())
      if (tableShape->ID >= 1 && tableShape->ID <= static_cast<int>(album->shapes.size()))
        album->lastSelectedShape = tableShape->ID - 1;
  LoadGameScene();
}

void UIEvents::PointerButtonEvent(Pointer* pointer) {
  if (ScrollSlider* slider = ScrollSlider::Current()) slider->PointerButtonEvent(pointer);
}

void UIEvents::LoadGameScene() {
  // Paused rather than stopped, so that LoadAlbumScene can resume the song on the way back.
  bramblet::PauseSong(Music());
  engine::SceneManager::LoadScene("Game");
}

void UIEvents::LoadAlbumScene() {
  ClickSound();
  bramblet::ResumeSong(Music());  // where the table's song was left
  // The flag picks the table to return to; with a value other than 1 or 2 no scene is loaded.
  if (state().flag == 1) engine::SceneManager::LoadScene("Album");
  else if (state().flag == 2) engine::SceneManager::LoadScene("AlbumB");
}

void UIEvents::LoadAlbumSceneN(int n) {
  ClickSound();
  ShowLoading();
  // The album is opened and the flag set right after this, well before the coroutine lets the new
  // scene in, so the table finds its album ready.
  StartCoroutine(loadingAlbum());
  ShapesManager::OpenAlbum(n);
  state().flag = 1;
}

void UIEvents::LoadAlbumSceneB(int n) {
  ShowLoading();
  // Unlike LoadAlbumSceneN this makes no click, and its coroutine starts loading only after the
  // wait.
  StartCoroutine(loadingView());
  ShapesManager::OpenAlbum(n);
  state().flag = 2;
}

// Loads the scene in the background but holds it back for 0.3 + 2.5 = 2.8 seconds, during which
// the loading picture and the native ad are on show.
engine::Routine UIEvents::loadingAlbum() {
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync("Album");
  if (load) load->allowSceneActivation = false;
  co_await engine::WaitForSeconds{0.3f};
  bramblet::AdsManager::ShowNativeAds("Paint");
  co_await engine::WaitForSeconds{2.5f};
  // Releases the held scene; without this it would never take over.
  if (load) load->allowSceneActivation = true;
}

engine::Routine UIEvents::loadingView() {
  co_await engine::WaitForSeconds{1.5f};
  engine::SceneManager::LoadScene("AlbumB");
}

// The flag is set first, so LoadCurrentSelectAlbumScene later returns to the same set. The album
// has to be closed before the scene changes, because closing is what saves it.
void UIEvents::LeaveForAlbumChoice(bool secondSet) {
  state().flag = secondSet ? 2 : 1;
  ShapesManager* manager = ShapesManager::Instance();
  if (manager) {
    // Written before CloseAlbum, while the album is still the selected one. The number counts from
    // 1: index 0 is logged as ShapesManager1(Clone).
    engine::Log::Info("strname=ShapesManager", manager->selectedAlbum + 1, "(Clone)");
    ShapesManager::CloseAlbum();  // saves, then lets the next opening start fresh
  }
  engine::SceneManager::LoadScene(secondSet ? "SelectAlbumB" : "SelectAlbum");
}

void UIEvents::LoadSelectAlbumScene() {
  ClickSound();
  LeaveForAlbumChoice(false);
}

void UIEvents::LoadSelectAlbumSceneB() { LeaveForAlbumChoice(true); }

void UIEvents::ShowAlbumSet(int set) {
  ClickSound();
  // Only 2 means the second set; every other number leads to the first.
  LeaveForAlbumChoice(set == 2);
}

void UIEvents::LoadCurrentSelectAlbumScene() {
  // Goes by the remembered set, and any flag other than 2 counts as the first.
  if (state().flag == 2) {
    ClickSound();  // the second set's own handler is silent; a button is never silent
    LoadSelectAlbumSceneB();
  } else {
    LoadSelectAlbumScene();
  }
}

void UIEvents::LoadMenuScene() {
  ClickSound();
  engine::SceneManager::LoadScene("MainScene");
}

void UIEvents::LeaveApp() { engine::Engine::Current().RequestQuit(); }

void UIEvents::GoRate() {
  if (GameManager* manager = GameManager::Instance()) manager->GoRate();
}

BRAMBLET_REGISTER(UIEvents, "Tintwell.UIEvents", engine::Component) {
  // Scenes and BindTapToUIEvents reach these methods by the text given here, so a changed name
  // breaks the buttons bound to it.
  t.Method("BrushClickEvent", &UIEvents::BrushClickEvent);
  t.Method("NextButtonClickEvent", &UIEvents::NextButtonClickEvent);
  t.Method("PreviousButtonClickEvent", &UIEvents::PreviousButtonClickEvent);
  t.Method("UndoClickEvent", &UIEvents::UndoClickEvent);
  t.Method("RedoClickEvent", &UIEvents::RedoClickEvent);
  t.Method("ShowTrashConfirmDialog", &UIEvents::ShowTrashConfirmDialog);
  t.Method("TrashConfirmDialogEvent", &UIEvents::TrashConfirmDialogEvent);
  t.Method("DisableGameManager", &UIEvents::DisableGameManager);
  t.Method("EnableGameManager", &UIEvents::EnableGameManager);
  t.Method("ChangeCursorToArrow", &UIEvents::ChangeCursorToArrow);
  t.Method("ChangeCursorToCurrentSprite", &UIEvents::ChangeCursorToCurrentSprite);
  t.Method("ResetZoom", &UIEvents::ResetZoom);
  t.Method("AlbumShapeEvent", &UIEvents::AlbumShapeEvent);
  t.Method("PointerButtonEvent", &UIEvents::PointerButtonEvent);
  t.Method("LoadGameScene", &UIEvents::LoadGameScene);
  t.Method("LoadAlbumScene", &UIEvents::LoadAlbumScene);
  t.Method("LoadAlbumSceneN", &UIEvents::LoadAlbumSceneN);
  t.Method("LoadAlbumSceneB", &UIEvents::LoadAlbumSceneB);
  t.Method("LoadSelectAlbumScene", &UIEvents::LoadSelectAlbumScene);
  t.Method("LoadSelectAlbumSceneB", &UIEvents::LoadSelectAlbumSceneB);
  t.Method("ShowAlbumSet", &UIEvents::ShowAlbumSet);
  t.Method("LoadCurrentSelectAlbumScene", &UIEvents::LoadCurrentSelectAlbumScene);
  t.Method("LoadMenuScene", &UIEvents::LoadMenuScene);
  t.Method("LeaveApp", &UIEvents::LeaveApp);
  t.Method("GoRate", &UIEvents::GoRate);
}

}  // namespace Tintwell
