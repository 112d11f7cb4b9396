#include "games/hubs/intro_loading.h"

#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"

namespace bramblet {

void IntroLoading::LoadSpashScreen() {
  // The animation's own call after a tap skipped it would load the splash a second time.
  if (loading_) return;
  loading_ = true;
  engine::SceneManager::LoadScene("Splash");
}

void IntroLoading::Update() {
  using engine::Input;
  bool tapped = Input::GetMouseButtonDown(0);
  for (int i = 0; i < Input::touchCount() && !tapped; ++i)
    tapped = Input::GetTouch(i).phase == engine::TouchPhase::Began;
  if (tapped) LoadSpashScreen();
}

BRAMBLET_REGISTER(IntroLoading, "IntroLoading", engine::Component) {
  t.Method("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
}

}  // namespace bramblet
