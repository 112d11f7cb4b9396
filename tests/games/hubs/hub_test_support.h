#pragma once
// Helpers of the start-up, home hub and kids menu tests: a fresh run's static state, the real
// scenes, taps at an object's place on the screen, and small stand-ins for the game scenes
// that later issues add (so a hub's load can be seen to arrive).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/host/launch_settings.h"
#include "engine/ui/canvas.h"
#include "kit/promo/ads_manager.h"
#include "kit/config.h"
#include "kit/escape_button_manager.h"
#include "games/hubs/kids_menu.h"
#include "kit/menu_manager.h"
#include "kit/parental_gate.h"
#include "kit/sound_manager.h"
#include "games/hubs/splash_scene.h"
#include "kit/tessera_config.h"
#include "tests/support/test_world.h"

namespace bramblet::hubtest {

// The statics a new run of the app starts with.
inline void ResetRun() {
  AdsManager::ResetState();
  Config::Replace(Config{});
  Tessera::Config::Reset();
  MenuManager::activeMenu.clear();
  MenuManager::bFirstLoadMainScene = true;
  menu::selectMode = 1;
  SplashScene::ChannelString.clear();
  EscapeButtonManager::EscapeButonFunctionStack.clear();
  SoundManager::soundOn = 1;
  SoundManager::musicOn = 1;
  ParentalGate::required = true;
  engine::LaunchSettings::Current().promotionServer.clear();
}

inline engine::test::TestWorldOptions RealContent(int width = 1920, int height = 1080) {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  o.screenWidth = width;
  o.screenHeight = height;
  return o;
}

inline std::string ActiveScene() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->name() : std::string();
}

// A one-object scene under a game's scene name, written into the world's own content folder.
inline void WriteStandIn(engine::test::TestWorld& world, const std::string& sceneName) {
  world.WriteContent("scenes/" + sceneName + ".json",
                     R"({"version": 1, "kind": "scene", "objects": [{"name": "StandIn"}]})");
}

// The middle of an active interface object, in the top-left screen pixels taps are given in.
inline engine::Vector2 ScreenPoint(engine::test::TestWorld& world, engine::GameObject* go) {
  engine::Canvas::ForceUpdateCanvases();
  engine::Vector2 c[4];
  go->rectTransform()->GetWorldCorners(c);
  const engine::Vector2 mid{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  return {mid.x, static_cast<float>(world.engine().screenHeight()) - mid.y};
}

// Taps the object where it is on the screen (through the real event dispatch). False when
// the object is not shown.
inline bool Tap(engine::test::TestWorld& world, const std::string& path) {
  engine::GameObject* go = world.Find(path);
  if (!go) return false;
  world.TapScreen(ScreenPoint(world, go));
  return true;
}

// Steps frames of `step` seconds until the active scene is `name` or `limit` seconds passed.
// Returns the seconds stepped.
inline double StepUntilScene(engine::test::TestWorld& world, const std::string& name, double limit, double step) {
  double t = 0;
  while (ActiveScene() != name && t < limit) {
    world.Step(step);
    t += step;
  }
  return t;
}

}  // namespace bramblet::hubtest
