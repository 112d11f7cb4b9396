#include "games/hubs/kids_menu.h"
#include "games/hubs/object_names.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "kit/config.h"
#include "kit/host_bridge.h"
#include "kit/hub_music.h"
#include "games/hubs/puzzle_choice.h"
#include "kit/tessera_audio_clips.h"
#include "engine/core/run_state.h"

namespace bramblet {

menu::State& menu::state() { return engine::RunState<State>(); }

namespace {

// 16:10 screens are those whose width / height lies within 0.1 of 1.6.
constexpr float kSixteenTenRatio = 1.6f;
constexpr float kSixteenTenTolerance = 0.1f;

void PlayButtonSound() {
  if (Tessera::AudioClips* clips = Tessera::AudioClips::Instance()) clips->ButtonSFX();
}

}  // namespace

void menu::Start() {
  if (engine::Text* label = VersionChannel.Get())
    label->SetText(Config::sharedConfig().Channel.value_or("") + "_" + AppVersion());
  // A back key held while this scene loaded is not a new press.
  lastBackKey = engine::Input::GetKey(engine::KeyCode::Escape);
  FitNextButton();
  StopCarWashMusic();
  ResumeKidsMusic();
}

void menu::FitNextButton() {
  engine::Engine& e = engine::Engine::Current();
  if (e.screenHeight() <= 0) return;
  const float ratio = static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight());
  if (std::fabs(ratio - kSixteenTenRatio) >= kSixteenTenTolerance) return;
  engine::GameObject* next = engine::GameObject::Find(hub_names::kNext);
  engine::GameObject* music = engine::GameObject::Find(hub_names::kMusicButton);
  if (!next || !music) return;
  // World positions follow the canvas's fit to the screen.
  engine::Canvas::ForceUpdateCanvases();
  engine::Vector3 p = next->transform()->position();
  next->transform()->SetPosition({music->transform()->position().x, p.y, p.z});
}

void menu::Update() {
  const bool held = engine::Input::GetKey(engine::KeyCode::Escape);
  if (held && !lastBackKey) {
    lastBackKey = true;
    engine::Engine::Current().RequestQuit();
    return;
  }
  lastBackKey = held;
}

void menu::Launch(engine::Routine action) {
  PlayButtonSound();
  StartCoroutine(std::move(action));
}

void menu::ShowPaint() { Launch(LoadAfterDelay("SelectAlbum", false)); }
void menu::ShowEasypaint() { Launch(LoadAfterDelay("FreeDraw/FreeDraw", false)); }
void menu::ShowPiano() { Launch(LoadAfterDelay("piano", true)); }
void menu::ShowDrum() { Launch(LoadAfterDelay("Drum", true)); }
void menu::ShowXylophone() { Launch(LoadAfterDelay("Xylophone", true)); }
void menu::ShowCartoon() { Launch(CartoonAfterDelay()); }

void menu::GoHome() { Launch(LoadAfterDelay("MainScene", true)); }

void menu::ChoseNextScene(int play) {
  PlayButtonSound();
  ApplyPuzzleChoice(play);
  if (play >= 1 && play <= 5) state().selectMode = play;
  StartCoroutine(PuzzleAfterDelay());
}

engine::Routine menu::LoadAfterDelay(std::string sceneName, bool pauseMusic) {
  co_await engine::WaitForSeconds{kLaunchDelay};
  if (pauseMusic) PauseKidsMusic();
  engine::SceneManager::LoadSceneAsync(sceneName);
}

engine::Routine menu::CartoonAfterDelay() {
  co_await engine::WaitForSeconds{kLaunchDelay};
  PauseKidsMusic();
  HostActivity::PlayCartoon();
}

engine::Routine menu::PuzzleAfterDelay() {
  co_await engine::WaitForSeconds{kLaunchDelay};
  OpenPuzzleScene();
}

void menu::SetStripPosition(engine::Vector3 stripUnits) {
  engine::GameObject* stripObject = ScrollContent.Get();
  if (!stripObject) return;
  engine::Transform* strip = stripObject->transform();
  engine::Engine& e = engine::Engine::Current();
  engine::Canvas* canvas = engine::FindCanvasAbove(strip->gameObject());
  if (canvas) canvas = canvas->rootCanvas();
  engine::Canvas::ForceUpdateCanvases();
  const float pixelsPerUnit = kUnitsPerStripUnit * (canvas ? canvas->scaleFactor() : 1.0f);
  const engine::Vector3 centre{e.screenWidth() * 0.5f, e.screenHeight() * 0.5f, 0};
  strip->SetPosition({centre.x + stripUnits.x * pixelsPerUnit, centre.y + stripUnits.y * pixelsPerUnit, stripUnits.z});
}

void menu::NextPage() {
  PlayButtonSound();
  SetStripPosition(kSecondPage);
}

void menu::LastPage() {
  PlayButtonSound();
  SetStripPosition(kFirstPage);
}

void back::LoadMenuScene() {
  ResumeKidsMusic();
  engine::SceneManager::LoadScene("menu");
}

BRAMBLET_REGISTER(menu, "menu", engine::Component) {
  t.Field("VersionChannel", &menu::VersionChannel);
  t.Field("ScrollContent", &menu::ScrollContent);
  t.Field("lastBackKey", &menu::lastBackKey);
  t.Method("ShowPaint", &menu::ShowPaint);
  t.Method("ShowEasypaint", &menu::ShowEasypaint);
  t.Method("ShowPiano", &menu::ShowPiano);
  t.Method("ShowDrum", &menu::ShowDrum);
  t.Method("ShowXylophone", &menu::ShowXylophone);
  t.Method("ShowCartoon", &menu::ShowCartoon);
  t.Method("ChoseNextScene", &menu::ChoseNextScene);
  t.Method("GoHome", &menu::GoHome);
  t.Method("NextPage", &menu::NextPage);
  t.Method("LastPage", &menu::LastPage);
}

BRAMBLET_REGISTER(back, "back", engine::Component) { t.Method("LoadMenuScene", &back::LoadMenuScene); }

}  // namespace bramblet
