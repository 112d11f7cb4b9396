#include "games/hubs/intro_loading.h"

#include "engine/core/scene_manager.h"
#include "engine/reflect/type_builder.h"

namespace bramblet {

void IntroLoading::LoadSpashScreen() { engine::SceneManager::LoadScene("Splash"); }

BRAMBLET_REGISTER(IntroLoading, "IntroLoading", engine::Component) {
  t.Method("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
}

}  // namespace bramblet
