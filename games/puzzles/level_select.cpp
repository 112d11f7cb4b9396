/*
 * Drives a one-preview level browser over the shared config. Start leaves the real setup to a
 * coroutine that checks the selection one fixed step later; until that sets ready_, next, previous
 * and play do nothing, while going back already works. Paging changes config.CurrentLevel, and the
 * preview and label are redrawn from it. Once a scene change is requested, leaving_ makes the four
 * buttons and the keys dead.
 */
#include "games/puzzles/level_select.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/puzzles/board_rules.h"
#include "games/puzzles/level_manager.h"
#include "kit/hub_music.h"
#include "kit/tessera_audio_clips.h"
#include "kit/tessera_config.h"

namespace Tessera {

namespace {
void ButtonSound() {
  if (AudioClips* clips = AudioClips::Instance()) clips->ButtonSFX();
}
}  // namespace

void LevelSelect::Start() {
  engine::Engine& e = engine::Engine::Current();
  // At least 1.89 times as wide as high: 2400 x 1080 (2.22) resets the scale, 1920 x 1080 (1.78)
  // does not. The height test keeps the division from running on zero.
  if (e.screenHeight() > 0 && static_cast<float>(e.screenWidth()) / e.screenHeight() >= 1.89f)
    if (engine::GameObject* img = engine::GameObject::Find("Image")) img->transform()->SetLocalScale({1, 1, 1});
  StartCoroutine(AfterPhysicsStep());
}

engine::Routine LevelSelect::AfterPhysicsStep() {
  co_await engine::NextFixedStep{};
  Config& config = Config::sharedConfig();
  LevelManager* levels = LevelManager::Instance.Get();
  // Other modes skip the check and become ready with the config as it stands. For these two the
  // check must come before UpdateLevelText, because it sets the count the label shows.
  if (config.GameMode == GameMode::ColorBlock || config.GameMode == GameMode::Classic) {
    if (!levels || !levels->CheckSelection(config)) {
      GoBack();
      co_return;
    }
  }
  ready_ = true;
  UpdateLevelText();
}

void LevelSelect::UpdateLevelText() {
  const Config& config = Config::sharedConfig();
  if (config.GameMode != GameMode::ColorBlock && config.GameMode != GameMode::Classic) return;
  LevelManager* levels = LevelManager::Instance.Get();
  if (!levels) return;
  if (engine::Image* preview = image.Get()) preview->sprite = levels->Pic(config.GameMode, config.CurrentTheme, config.CurrentLevel);
  if (engine::Text* text = label.Get())
    text->text = std::to_string(config.CurrentLevel) + " / " + std::to_string(config.NLevelsInTheme);
}

void LevelSelect::GoNext() {
  if (!ready_ || leaving_) return;
  ButtonSound();
  Config& config = Config::sharedConfig();
  config.CurrentLevel = NextLevel(config.CurrentLevel, config.NLevelsInTheme);
  UpdateLevelText();
}

void LevelSelect::GoLast() {
  if (!ready_ || leaving_) return;
  ButtonSound();
  Config& config = Config::sharedConfig();
  config.CurrentLevel = PreviousLevel(config.CurrentLevel, config.NLevelsInTheme);
  UpdateLevelText();
}

void LevelSelect::GoGamePage() {
  // Without leaving_, a second tap before the scene changes would repeat the sound and the load
  // request.
  if (!ready_ || leaving_) return;
  leaving_ = true;
  if (AudioClips* clips = AudioClips::Instance()) clips->JigsawSFX("startPlay");
  bramblet::PauseKidsMusic();
  engine::SceneManager::LoadScene(Config::sharedConfig().GameMode == GameMode::CakeMode ? "CakePage" : "GamePage");
}

void LevelSelect::GoBack() {
  // ready_ is not tested here, because AfterPhysicsStep calls this before setting it when the
  // theme is missing.
  if (leaving_) return;
  const GameMode mode = Config::sharedConfig().GameMode;
  if (mode != GameMode::ColorBlock && mode != GameMode::Classic) return;  // other modes stay
  ButtonSound();
  // Set only after the mode test; set earlier, it would lock the screen in modes that do not
  // leave.
  leaving_ = true;
  engine::SceneManager::LoadScene(mode == GameMode::ColorBlock ? "ThemeSelectClassic" : "ThemeSelect");
}

void LevelSelect::Update() {
  // One key acts per frame, with Escape ahead of the arrows.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) GoBack();
  else if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) GoNext();
  else if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) GoLast();
}

BRAMBLET_REGISTER(LevelSelect, "Tessera.LevelSelect", engine::Component) {
  t.Field("image", &LevelSelect::image);
  t.Field("label", &LevelSelect::label);
  t.Method("UpdateLevelText", &LevelSelect::UpdateLevelText);
  t.Method("GoNext", &LevelSelect::GoNext);
  t.Method("GoLast", &LevelSelect::GoLast);
  t.Method("GoGamePage", &LevelSelect::GoGamePage);
  t.Method("GoBack", &LevelSelect::GoBack);
}

}  // namespace Tessera
