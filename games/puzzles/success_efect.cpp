/*
 * Sends up waves of floating objects for the win screen. VectoryAnima picks one kind and starts a
 * coroutine per wave; each Wave waits its turn and calls Launch three times, and Launch creates
 * the object and starts its climb. The kind is shared through kind_, which a wave reads only after
 * its wait, so calling VectoryAnima again also changes the waves still waiting.
 */
#include "games/puzzles/success_efect.h"

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/core/random.h"

namespace Tessera {

void SuccessEfect::Awake() {
  if (!instance) instance = this;
}

// A second chance to register, for when the instance that held the handle during Awake has gone
// since.
void SuccessEfect::Start() {
  if (!instance) instance = this;
}

void SuccessEfect::VectoryAnima() {
  kind_ = static_cast<Kind>(engine::Random::Range(0, 3));
  for (int num = 0; num < kWaves; ++num) StartCoroutine(Wave(num));
}

engine::Routine SuccessEfect::Wave(int num) {
  // The waves are started together and spaced by their own number: wave 0 does not wait, wave 6
  // waits six seconds.
  if (num > 0) co_await engine::WaitForSeconds{static_cast<float>(num)};
  const std::string n = std::to_string(num);
  switch (kind_) {
    case Kind::Balloons:
      // This balloon drifts right and takes 45 seconds; the other two drift left in 30, so they
      // climb faster. The three share one name per wave.
      Launch(ballonPrefb, ("ballon" + n).c_str(), 100, 45);
      Launch(blueBallonPrefb, ("ballon" + n).c_str(), -100, 30);
      Launch(purpleBallonPrefb, ("ballon" + n).c_str(), -100, 30);
      break;
    case Kind::Bubbles:
      Launch(redBubblePrefb, "redbubble", -100, 30);
      Launch(blueBubblePrefb, "bluebubble", -100, 30);
      Launch(purpleBubblePrefb, "purplebubble", -100, 30);
      break;
    case Kind::Rockets:
      Launch(redRocketPrefb, "redrocket", -100, 30);
      Launch(blueRocketPrefb, "bluerocket", -100, 30);
      Launch(purpleRocketPrefb, "purplerocket", -100, 30);
      break;
  }
}

// Offset is the sideways drift over the whole climb and seconds its duration. An unset prefab is
// skipped without affecting the other launches.
void SuccessEfect::Launch(const std::shared_ptr<engine::Prefab>& prefab, const char* name, float offset, float seconds) {
  if (!prefab || !prefab->root()) return;
  engine::Transform* parent = Canvas ? Canvas->transform() : nullptr;
  engine::GameObject* go = engine::Instantiate(prefab->root(), parent);
  go->SetName(name);
  engine::Transform* t = go->transform();
  // The position set below replaces the whole vector, so the prefab's own depth is read here to be
  // kept.
  const float z = prefab->root()->transform()->localPosition().z;
  const float x = static_cast<float>(engine::Random::Range(-800, 800));
  t->SetLocalPosition({x, -600, z});
  t->SetLocalScale({1, 1, 1});
  const int height = engine::Engine::Current().screenHeight();
  // The halving is done in integers: a screen height of 1080 gives a target of 540 * 3 = 1620,
  // from a start at -600.
  engine::Tween::MoveLocal(t, {x + offset, static_cast<float>((height / 2) * 3), z}, seconds).SetEase(engine::Ease::Linear);
}

void SuccessEfect::OnDestroy() {
  // Only the registered instance empties the handle, which lets a later one claim it.
  if (instance.Get() == this) instance = {};
}

BRAMBLET_REGISTER(SuccessEfect, "Tessera.SuccessEfect", engine::Component) {
  t.Field("ballonPrefb", &SuccessEfect::ballonPrefb);
  t.Field("blueBallonPrefb", &SuccessEfect::blueBallonPrefb);
  t.Field("purpleBallonPrefb", &SuccessEfect::purpleBallonPrefb);
  t.Field("redBubblePrefb", &SuccessEfect::redBubblePrefb);
  t.Field("blueBubblePrefb", &SuccessEfect::blueBubblePrefb);
  t.Field("purpleBubblePrefb", &SuccessEfect::purpleBubblePrefb);
  t.Field("redRocketPrefb", &SuccessEfect::redRocketPrefb);
  t.Field("blueRocketPrefb", &SuccessEfect::blueRocketPrefb);
  t.Field("purpleRocketPrefb", &SuccessEfect::purpleRocketPrefb);
  t.Field("Canvas", &SuccessEfect::Canvas);
  t.Field("bubbleEffect", &SuccessEfect::bubbleEffect);
  t.Field("blueBubbleEffect", &SuccessEfect::blueBubbleEffect);
  t.Field("purpleBubbleEffect", &SuccessEfect::purpleBubbleEffect);
  t.Field("rocketEffect", &SuccessEfect::rocketEffect);
  t.Field("blueRocketEffect", &SuccessEfect::blueRocketEffect);
  t.Field("purpleRocketEffect", &SuccessEfect::purpleRocketEffect);
  t.Method("VectoryAnima", &SuccessEfect::VectoryAnima);
}

}  // namespace Tessera
