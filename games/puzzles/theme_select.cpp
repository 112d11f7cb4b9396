/*
 * Turns a tap or the back key into a delayed scene change. Both choices share leaving_, which
 * LoadAfter sets and nothing here clears, so the first choice stands.
 */
#include "games/puzzles/theme_select.h"

#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"
#include "kit/tessera_audio_clips.h"
#include "kit/tessera_config.h"

namespace Tessera {

void ThemeSelect::GoLevelSelect(int themeIndex) {
  if (leaving_) return;
  if (AudioClips* clips = AudioClips::Instance()) clips->ButtonSFX();
  Config::sharedConfig().CurrentTheme = themeIndex;
  StartCoroutine(LoadAfter("LevelSelect"));
}

void ThemeSelect::GoBack() {
  if (leaving_) return;
  if (AudioClips* clips = AudioClips::Instance()) clips->ButtonSFX();
  StartCoroutine(LoadAfter("MainScene"));
}

void ThemeSelect::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) GoBack();
}

// The pointer is used again after the wait, so the name must outlive it; the callers pass string
// literals.
engine::Routine ThemeSelect::LoadAfter(const char* scene) {
  leaving_ = true;  // one choice per visit: a second tap during the wait changes nothing
  co_await engine::WaitForSeconds{0.5f};
  engine::SceneManager::LoadScene(scene);
}

BRAMBLET_REGISTER(ThemeSelect, "Tessera.ThemeSelect", engine::Component) {
  t.Method("GoLevelSelect", &ThemeSelect::GoLevelSelect);
  t.Method("GoBack", &ThemeSelect::GoBack);
}

}  // namespace Tessera
