/*
 * Turns the hub's button taps into scene changes, a pop-up and host calls. Awake prepares input
 * before Start switches the music. Delayed entries are split in two: the tap method does what must
 * happen at once, such as the click, the block or removing the door, and a routine does the load
 * after its wait. A puzzle choice is not passed to its routine but travels through the shared
 * puzzle mode.
 */
#include "games/hubs/home_scene.h"
#include "games/hubs/object_names.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "kit/block_all.h"
#include "kit/config.h"
#include "kit/escape_button_manager.h"
#include "kit/host_bridge.h"
#include "kit/hub_music.h"
#include "kit/level_transition.h"
#include "kit/menu_manager.h"
#include "games/hubs/puzzle_choice.h"
#include "kit/sound_manager.h"

namespace bramblet {

namespace {

constexpr const char* kBlockAllPath = "Canvas/BlockAll";

void PlayClick() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
}

}  // namespace

void HomeScene::Awake() {
  RecordFirstRunDate();
  engine::Input::SetMultiTouchEnabled(false);
  BlockAll = FindBlockAll(kBlockAllPath);
  // The hub must start with touches passing through, whatever state the scene file left the
  // blocker in.
  if (engine::CanvasGroup* blocker = BlockAll.Get()) blocker->blocksRaycasts = false;
}

void HomeScene::Start() {
  PauseKidsMusic();
  ResumeCarWashMusic();
}

// A door that is already gone is simply skipped, so callers need no check of their own.
void HomeScene::DestroyGarageDoor() {
  if (engine::GameObject* door = engine::GameObject::Find(hub_names::kGarageDoor)) engine::Destroy(door);
}

void HomeScene::btnPlayClick() {
  PlayClick();
  ApplyBlockAll(BlockAll.Get(), true, BlockAllStyle::RaysAndOpacity);
  // The block outlasts the 0.3 s wait of GoToGarage by 1.7 s, which keeps the buttons dead while
  // the scene change is under way. It lifts by itself, so the hub is usable again if it is still
  // on the screen.
  StartCoroutine(SetBlockAll(BlockAll, kPlayBlockSeconds, false, BlockAllStyle::RaysAndOpacity, kBlockAllPath));
  StartCoroutine(GoToGarage());
}

engine::Routine HomeScene::GoToGarage() {
  co_await engine::WaitForSeconds{kGarageDelay};
  if (LevelTransition* transition = LevelTransition::Instance()) transition->HideScene("SelectCar");
  else engine::SceneManager::LoadScene("SelectCar");
}

void HomeScene::btnToJigsaw() { engine::SceneManager::LoadScene("menu"); }

void HomeScene::ShowPaint() {
  PlayClick();
  DestroyGarageDoor();
  StartCoroutine(LoadPaintAfterDelay());
}

engine::Routine HomeScene::LoadPaintAfterDelay() {
  co_await engine::WaitForSeconds{kSceneDelay};
  engine::SceneManager::LoadSceneAsync("SelectAlbum");
}

void HomeScene::ChoseNextScene(int play) {
  DestroyGarageDoor();
  PlayClick();
  // Stored before the wait. If 1 is tapped and then 5 within 0.4 s, the first routine to finish
  // already finds the cake mode and opens that scene.
  ApplyPuzzleChoice(play);
  StartCoroutine(GoNextScene());
}

engine::Routine HomeScene::GoNextScene() {
  co_await engine::WaitForSeconds{kSceneDelay};
  OpenPuzzleScene();
}

void HomeScene::btnSettingsClicked() {
  PlayClick();
  MenuManager* manager = menuManager.Get();
  // Covers a scene that leaves the menuManager field unset; if no parent has a manager either, the
  // tap gives just its click.
  if (!manager) manager = GetComponentInParent<MenuManager>();
  if (manager) manager->ShowPopUpMenu(PopUpSettings.Get());
}

void HomeScene::btnShowPrivacy() { HostActivity::GoPrivacy(); }

void HomeScene::ExitGame() {
  // Re-armed before the host is asked, so the back key still leads here if the app stays open.
  EscapeButtonManager::AddEscapeButonFunction("ExitGame", "");
  HostActivity::DoExit();
}

void HomeScene::ClickSound() { PlayClick(); }

// Buttons and the back key reach these methods by the quoted names, so a renamed C++ method has to
// keep its string or the bindings change with it.
BRAMBLET_REGISTER(HomeScene, "HomeScene", engine::Component) {
  t.Field("PopUpSettings", &HomeScene::PopUpSettings);
  t.Field("menuManager", &HomeScene::menuManager);
  t.Field("BlockAll", &HomeScene::BlockAll);
  t.Method("btnPlayClick", &HomeScene::btnPlayClick);
  t.Method("btnToJigsaw", &HomeScene::btnToJigsaw);
  t.Method("ShowPaint", &HomeScene::ShowPaint);
  t.Method("ChoseNextScene", &HomeScene::ChoseNextScene);
  t.Method("btnSettingsClicked", &HomeScene::btnSettingsClicked);
  t.Method("btnShowPrivacy", &HomeScene::btnShowPrivacy);
  t.Method("ExitGame", &HomeScene::ExitGame);
  t.Method("ClickSound", &HomeScene::ClickSound);
  t.Method("GoNextScene", &HomeScene::GoNextScene);
  t.Method("GoToGarage", &HomeScene::GoToGarage);
  t.Method("LoadPaintAfterDelay", &HomeScene::LoadPaintAfterDelay);
}

}  // namespace bramblet
