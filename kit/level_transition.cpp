#include "kit/level_transition.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "kit/promo/ads_manager.h"
#include "kit/block_all.h"

namespace bramblet {
namespace {

// Counts the engine's scene activations, so that a transition can tell whether the load it
// asked for happened (the loader only logs a scene it cannot load).
class SceneActivationCounter : public engine::EngineSystem {
 public:
  void SceneActivated(engine::Scene&) override { ++count; }
  std::uint64_t count = 0;
};

std::uint64_t SceneActivations() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  SceneActivationCounter* counter = e ? e->GetSystem<SceneActivationCounter>() : nullptr;
  return counter ? counter->count : 0;
}

const bool kCounterRegistered = [] {
  engine::RegisterEngineSystem({"shell.sceneActivations", 50, [](engine::Engine&) {
                                  return std::make_unique<SceneActivationCounter>();
                                }});
  return true;
}();

LevelTransition* FindLiveTransition(engine::Transform* t) {
  engine::GameObject* go = t->gameObject();
  if (!go->activeInHierarchy() || go->pendingDestroy) return nullptr;
  if (auto* lt = go->GetComponent<LevelTransition>(); lt && lt->enabled()) return lt;
  for (engine::Transform* child : t->children())
    if (LevelTransition* lt = FindLiveTransition(child)) return lt;
  return nullptr;
}

}  // namespace

LevelTransition* LevelTransition::Instance() {
  if (LevelTransition* claimed = Singleton<LevelTransition>::Instance()) return claimed;
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return nullptr;
  for (engine::Transform* root : e->AllRoots()) {
    if (LevelTransition* found = FindLiveTransition(root)) {
      found->ClaimInstance();
      return found;
    }
  }
  return nullptr;
}

void LevelTransition::Awake() {
  // The first transition keeps the role and survives scene loads; a later copy (the curtain
  // placed in every scene that uses it) goes at the end of this frame.
  if (!ClaimInstance()) return;
  if (!anim) anim = GetComponent<engine::Animator>();
}

void LevelTransition::Start() {
  if (!anim) anim = GetComponent<engine::Animator>();
}

void LevelTransition::OnDestroy() { ReleaseInstance(); }

void LevelTransition::FireTrigger(const char* trigger) {
  if (engine::Animator* a = anim.Get()) a->SetTrigger(trigger);
}

void LevelTransition::ResetTrigger(const char* trigger) {
  if (engine::Animator* a = anim.Get()) a->ResetTrigger(trigger);
}

void LevelTransition::HideScene(std::string levelName) {
  if (bLoadScene) return;
  AdsManager::ShowNativeAds("car");
  bLoadScene = true;
  StopAllCoroutines();  // pending blocker releases must not open the screen mid-change
  StartCoroutine(SetBlockAll(0, true));
  StartCoroutine(LoadScene(std::move(levelName)));
  FireTrigger("tClose");
}

engine::Routine LevelTransition::LoadScene(std::string levelName) {
  co_await engine::WaitForSeconds{kLoadDelay};
  bLoadScene = false;
  const std::uint64_t before = SceneActivations();
  engine::SceneManager::LoadScene(levelName);
  // A requested scene replaces the old one at the start of the next frame. When that did not
  // happen the loader has logged why, and nobody will call ShowScene: open the curtain here.
  co_await engine::NextFrame{};
  if (SceneActivations() == before) ReopenAfterFailedLoad(levelName);
}

void LevelTransition::ReopenAfterFailedLoad(const std::string& levelName) {
  engine::Log::Warning("LevelTransition: scene '", levelName, "' was not loaded; opening the curtain again");
  AdsManager::HideNativeAds();
  StartCoroutine(SetBlockAll(0, true));
  FireTrigger("tOpen");
  StartCoroutine(SetBlockAll(1, false));
}

void LevelTransition::ShowScene() {
  AdsManager::HideNativeAds();
  StartCoroutine(SetBlockAll(0, true));
  FireTrigger("tOpen");
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  const bool home = scene && scene->name() == "MainScene";
  StartCoroutine(SetBlockAll(home ? 6.0f : 1.0f, false));
}

void LevelTransition::HideAndShowScene() {
  StopAllCoroutines();
  // Stopping the routines also cancels a load that HideScene left pending; its flag must go
  // with it, or every later HideScene would be ignored for the rest of the run.
  bLoadScene = false;
  StartCoroutine(SetBlockAll(0, true));
  ResetTrigger("tOpen");
  FireTrigger("tClose");
  StartCoroutine(WaitHideAndShowScene());
}

engine::Routine LevelTransition::WaitHideAndShowScene() {
  co_await engine::WaitForSeconds{kHideAndShowDelay};
  FireTrigger("tOpen");
  StartCoroutine(SetBlockAll(1, false));
}

engine::Routine LevelTransition::SetBlockAll(float time, bool blockRays) {
  // The blocker belongs to the current scene: after a scene change the old handle reads as
  // null and the new scene's "BlockAll" is looked up. No blocker: nothing to switch.
  if (!BlockAll) BlockAll = FindBlockAll("BlockAll");
  co_await engine::WaitForSeconds{time};
  ApplyBlockAll(BlockAll.Get(), blockRays);
}

BRAMBLET_REGISTER(LevelTransition, "LevelTransition", engine::Component) {
  t.Field("anim", &LevelTransition::anim);
  t.Field("bLoadScene", &LevelTransition::bLoadScene);
  t.Field("BlockAll", &LevelTransition::BlockAll);
  t.Method("HideScene", &LevelTransition::HideScene);
  t.Method("ShowScene", &LevelTransition::ShowScene);
  t.Method("HideAndShowScene", &LevelTransition::HideAndShowScene);
  t.Method("LoadScene", &LevelTransition::LoadScene);
  t.Method("WaitHideAndShowScene", &LevelTransition::WaitHideAndShowScene);
}

}  // namespace bramblet
