/*
 * Waits for sleepTime or a tap, whichever comes first, and both ways end in Skip, which starts
 * loading the next scene once.
 */
#include "games/tracing/logo.h"

#include "engine/reflect/type_builder.h"
#include "games/tracing/scene_loader.h"
#include "games/tracing/tracing_input.h"

namespace Letterwood {

void Logo::Start() { StartCoroutine(Wait()); }

engine::Routine Logo::Wait() {
  co_await engine::WaitForSeconds{sleepTime};
  Skip();
}

void Logo::Update() {
  if (!leaving_ && ReadPointer().down) Skip();
}

void Logo::Skip() {
  // With an empty scene name leaving_ stays false, so nothing is marked as left.
  if (leaving_ || nextSceneName.empty()) return;
  leaving_ = true;
  StopAllCoroutines();
  SceneLoader::Load(this, nextSceneName);
}

BRAMBLET_REGISTER(Logo, "Letterwood.Logo", engine::Component) {
  t.Field("sleepTime", &Logo::sleepTime);
  t.Field("nextSceneName", &Logo::nextSceneName);
  t.Method("Skip", &Logo::Skip);
}

}  // namespace Letterwood
