/*
 * Turns back presses into a two-step quit and calls by name into scene loads. Update keeps the
 * quit state in timer and downExitCount, while the Go methods only load a scene and touch neither.
 */
#include "games/music/music_game_main_menu.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"
#include "kit/hub_music.h"

namespace bramblet {

void MusicGameMainMenu::Start() {
  ShowTip(false);
  PauseKidsMusic();
}

void MusicGameMainMenu::ShowTip(bool shown) {
  if (engine::GameObject* tip = exitTip.Get()) tip->SetActive(shown);
}

// The expiry check runs before the key check, so a second press in the very frame the timer
// reaches kExitWindow counts as a first press again.
void MusicGameMainMenu::Update() {
  timer += engine::Time::deltaTime;
  if (timer >= kExitWindow) {
    timer = 0;
    downExitCount = 0;
    ShowTip(false);
  }
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  if (downExitCount == 1) {
    engine::Engine::Current().RequestQuit();
    return;
  }
  // Restarting the timer gives the second press a full window; a first press at 0.9 s would
  // otherwise leave only 0.1 s.
  timer = 0;
  downExitCount = 1;
  ShowTip(true);
}

void MusicGameMainMenu::GoPiano() { engine::SceneManager::LoadScene("piano"); }
void MusicGameMainMenu::GoKeyboard() { engine::SceneManager::LoadScene("Keyboard"); }
void MusicGameMainMenu::GoXylophone() { engine::SceneManager::LoadScene("Xylophone"); }
void MusicGameMainMenu::GoDrum() { engine::SceneManager::LoadScene("Drum"); }

BRAMBLET_REGISTER(MusicGameMainMenu, "MusicGameMainMenu", engine::Component) {
  t.Field("exitTip", &MusicGameMainMenu::exitTip);
  t.Field("timer", &MusicGameMainMenu::timer);
  t.Field("downExitCount", &MusicGameMainMenu::downExitCount);
  t.Method("GoPiano", &MusicGameMainMenu::GoPiano);
  t.Method("GoKeyboard", &MusicGameMainMenu::GoKeyboard);
  t.Method("GoXylophone", &MusicGameMainMenu::GoXylophone);
  t.Method("GoDrum", &MusicGameMainMenu::GoDrum);
}

}  // namespace bramblet
