/*
 * Fills a row with one thumbnail per classic level of the current theme and starts the level that
 * is tapped. LevelSelect1 builds the row once in Start and wires each thumbnail's button to the
 * SelectLevel found on the "Controller" object. SelectLevel stores the chosen number in the shared
 * config and then loads the game scene.
 */
#include "games/puzzles/level_strip.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/puzzles/level_manager.h"
#include "kit/hub_music.h"
#include "kit/tessera_audio_clips.h"
#include "kit/tessera_config.h"

namespace Tessera {

void LevelSelect1::Start() {
  Config& config = Config::sharedConfig();
  if (config.GameMode != GameMode::Classic) {
    gameObject()->SetActive(false);
    return;
  }
  LevelManager* levels = LevelManager::Instance.Get();
  if (!levels || !albumPrefab || !albumPrefab->root()) return;
  const int n = levels->LevelCount(GameMode::Classic, config.CurrentTheme);
  // A theme outside the catalogue gives 0: the strip is then 130 wide and the loop creates
  // nothing.
  config.NLevelsInTheme = n;
  engine::Log::Info("count =", n);
  const float a = StripWidth(n);
  engine::Log::Info("width=", a);
  engine::Transform* row = gameobjectParent ? gameobjectParent->transform() : transform();
  if (row->gameObject()->rectTransform())
    row->gameObject()->rectTransform()->SetSizeWithCurrentAnchors(0, a);
  const float z = albumPrefab->root()->transform()->localPosition().z;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* thumb = engine::Instantiate(albumPrefab->root(), row);
    thumb->SetName("album" + std::to_string(i));
    // For n = 3 the strip is 1288 wide, so the thumbnails stand at x = -384, -258 and 128. The
    // template's own z is kept.
    thumb->transform()->SetLocalPosition({ThumbnailX(i, n), 0, z});
    thumb->transform()->SetLocalScale({1, 1, 1});
    for (engine::Image* img : thumb->GetComponentsInChildren<engine::Image>(true))
      if (img->gameObject()->name() == "Pic") img->sprite = levels->Pic(GameMode::Classic, config.CurrentTheme, i + 1);
    // Each thumbnail opens its own level through the scene's direct level choice.
    engine::GameObject* controller = engine::GameObject::Find("Controller");
    engine::Handle<SelectLevel> choice = controller ? controller->GetComponent<SelectLevel>() : nullptr;
    // The listener copies its number, so each button keeps its own level: thumbnail 0 opens level
    // 1. It resolves the handle at the click, and a click does nothing if there is no SelectLevel.
    if (auto* button = thumb->GetComponent<engine::Button>())
      button->onClick.AddListener([choice, number = i + 1] {
        if (SelectLevel* s = choice.Get()) s->GoGamePage(number);
      });
  }
}

void LevelSelect1::GoBack() { engine::SceneManager::LoadScene("ThemeSelect"); }

void SelectLevel::GoGamePage(int number) {
  if (AudioClips* clips = AudioClips::Instance()) clips->JigsawSFX("startPlay");
  bramblet::PauseKidsMusic();
  // The number is one-based and stored as given. It is written before the load because the board's
  // code reads its level from the shared config.
  Config::sharedConfig().CurrentLevel = number;
  engine::SceneManager::LoadScene("GamePage");
}

void SelectLevel::GoBack() { engine::SceneManager::LoadScene("ThemeSelect"); }

BRAMBLET_REGISTER(LevelSelect1, "Tessera.LevelSelect1", engine::Component) {
  t.Field("albumPrefab", &LevelSelect1::albumPrefab);
  t.Field("gameobjectParent", &LevelSelect1::gameobjectParent);
  t.Method("GoBack", &LevelSelect1::GoBack);
}

BRAMBLET_REGISTER(SelectLevel, "Tessera.SelectLevel", engine::Component) {
  t.Method("GoGamePage", &SelectLevel::GoGamePage);
  t.Method("GoBack", &SelectLevel::GoBack);
}

}  // namespace Tessera
