/*
 * Dresses the win screen for the game just played, starts the floaters and leads on to the next
 * scene. Start chooses the picture or cake backdrop from the shared Config and launches the
 * celebration; Update then times the next-level button and watches the back key. GoNextLevel and
 * the back key share leaving_, so whichever comes first decides the scene.
 */
#include "games/puzzles/vectory.h"

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "games/puzzles/board_rules.h"
#include "games/puzzles/level_manager.h"
#include "games/puzzles/success_efect.h"
#include "kit/hub_music.h"
#include "kit/tessera_audio_clips.h"
#include "kit/tessera_config.h"

namespace Tessera {

void Vectory::Start() {
  engine::Engine& e = engine::Engine::Current();
  // The cast keeps the ratio from being cut to a whole number. A 2160 x 1080 screen gives 2.0 and
  // shrinks "bg" to 0.9; 1920 x 1080 gives about 1.78 and leaves it alone.
  if (e.screenHeight() > 0 && static_cast<float>(e.screenWidth()) / e.screenHeight() >= 1.89f)
    if (engine::GameObject* bg = engine::GameObject::Find("bg")) bg->transform()->SetLocalScale({0.9f, 0.9f, 0.9f});
  const Config& config = Config::sharedConfig();
  if (config.GameMode == GameMode::ColorBlock || config.GameMode == GameMode::Classic) {
    if (LevelManager* levels = LevelManager::Instance.Get())
      if (engine::Image* picture = image.Get())
        if (auto pic = levels->Pic(config.GameMode, config.CurrentTheme, config.CurrentLevel)) picture->sprite = pic;
  } else if (config.GameMode == GameMode::CakeMode) {
    if (engine::GameObject* backdrop = background.Get()) {
      if (auto* img = backdrop->GetComponent<engine::Image>()) {
        // Level 1 has a backdrop of its own; any other level uses cakeBg2.
        img->sprite = config.CurrentLevel == 1 ? cakeBg1 : cakeBg2;
        img->SetEnabled(true);
      }
      backdrop->SetActive(true);
    }
    if (engine::GameObject* bg = engine::GameObject::Find("bg")) bg->SetActive(false);
    if (engine::GameObject* shine = engine::GameObject::Find("shine")) shine->SetActive(false);
  }
  StartCoroutine(StartCelebration());
}

engine::Routine Vectory::StartCelebration() {
  co_await engine::WaitForSeconds{0.5f};
  // The instance is looked up after the wait, so an effect that registers during that half second
  // is still found. With none, the screen goes without floaters.
  if (SuccessEfect* effect = SuccessEfect::instance.Get()) effect->VectoryAnima();
}

void Vectory::Update() {
  timeSpace += engine::Time::deltaTime;
  // The time stays above the delay from here on, so moveStarted_ is what stops the tween from
  // restarting each frame.
  if (timeSpace > kNextLevelDelay && !moveStarted_) {
    moveStarted_ = true;
    if (engine::GameObject* button = nextLevel.Get())
      engine::Tween::MoveAnchored(button->transform(), {0, 0}, kNextLevelMove).SetEase(engine::Ease::OutBack);
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !leaving_) {
    // The back key leaves the celebration for the level browser (the cake for the kids menu).
    leaving_ = true;
    if (AudioClips* clips = AudioClips::Instance()) clips->ButtonSFX();
    if (Config::sharedConfig().GameMode == GameMode::CakeMode) {
      bramblet::ResumeKidsMusic();
      engine::SceneManager::LoadScene("menu");
    } else {
      bramblet::ResumeKidsMusic();
      engine::SceneManager::LoadScene("LevelSelect");
    }
  }
}

// The new level is stored in Config before the scene loads. Leaving by the back key keeps
// CurrentLevel as it was.
void Vectory::GoNextLevel() {
  if (leaving_) return;
  leaving_ = true;
  if (AudioClips* clips = AudioClips::Instance()) clips->ButtonSFX();
  Config& config = Config::sharedConfig();
  config.CurrentLevel = NextLevel(config.CurrentLevel, config.NLevelsInTheme);
  engine::SceneManager::LoadScene(config.GameMode == GameMode::CakeMode ? "CakePage" : "GamePage");
}

BRAMBLET_REGISTER(Vectory, "Tessera.Vectory", engine::Component) {
  t.Field("image", &Vectory::image);
  t.Field("nextLevel", &Vectory::nextLevel);
  t.Field("cakeBg1", &Vectory::cakeBg1);
  t.Field("cakeBg2", &Vectory::cakeBg2);
  t.Field("background", &Vectory::background);
  t.Method("GoNextLevel", &Vectory::GoNextLevel);
}

}  // namespace Tessera
