/*
 * Builds the engine's systems, steps the frame and replaces one scene with another. Frame sets
 * time and input first, then activates a waiting scene, runs fixed steps, Start, Update, routines
 * and timed calls, draws, and destroys last. LoadScene and LoadSceneAsync queue into
 * pendingLoads_, which ActivatePendingScene works through in order early in a frame; LoadSceneNow
 * goes straight to ActivateScene. Components are reached through updateList_ by index, because
 * callbacks may change the list while it is walked.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/assets.h"
#include "engine/core/component.h"
#include "engine/core/lifecycle_hold.h"
#include "engine/core/scene_file.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"

namespace engine {
namespace {

// The engine made last. The constructor saves the one before it and the destructor puts that back,
// so nested engines must end in reverse order of creation.
Engine* gCurrent = nullptr;

// Made on first use, so modules may register from static initialisers in whatever order those run;
// never deleted, so static destructors cannot find it gone.
std::vector<SystemRegistration>& Registrations() {
  static auto* list = new std::vector<SystemRegistration>();
  return *list;
}

}  // namespace

void RegisterEngineSystem(SystemRegistration registration) { Registrations().push_back(std::move(registration)); }

void DestroyObjectOfComponent(Object* component) {
  if (auto* c = dynamic_cast<Component*>(component)) Engine::Current().Destroy(c->gameObject());
}

void KeepAcrossLoadsOfComponent(Object* component) {
  if (auto* c = dynamic_cast<Component*>(component)) Engine::Current().KeepAcrossLoads(c->gameObject());
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
  previous_ = gCurrent;
  // Set before the systems are made, so their factories can already use Current().
  gCurrent = this;
  Time::Reset();
  Input::Reset();
  random_.Seed(options_.randomSeed ? *options_.randomSeed : RandomSource::SeedFromClock());
  if (options_.now) clock_.Set(*options_.now);
  if (!options_.contentRoots.empty()) Assets::SetRoots(options_.contentRoots);
  activeScene_ = std::make_unique<Scene>("Untitled", "");
  activeScene_->loaded = true;
  persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", "");
  persistentScene_->loaded = true;
  auto regs = Registrations();
  // Sorts a copy. Equal orders keep their registration order, and a factory that returns null adds
  // no system.
  std::stable_sort(regs.begin(), regs.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  for (const auto& r : regs)
    if (auto s = r.create(*this)) systems_.push_back(std::move(s));
}

Engine::~Engine() {
  shuttingDown_ = true;
  for (auto& s : systems_) s->Quit();
  routines_.Clear();
  timedCalls_.Clear();
  // Destroy scene objects, then templates, then systems (they may hold handles only).
  for (Transform* r : AllRoots()) DestroyNow(r->gameObject());
  while (!objects_.empty()) DestroyNow(objects_.back().get());
  Assets::ClearCache();  // prefabs hold templates of this engine
  while (!objects_.empty()) DestroyNow(objects_.back().get());
  systems_.clear();
  // Restored last, so callbacks set off by the destroys above still find this engine through
  // Current().
  gCurrent = previous_;
}

Engine& Engine::Current() {
  assert(gCurrent && "no engine");
  return *gCurrent;
}
Engine* Engine::CurrentOrNull() { return gCurrent; }

void Engine::SetScreenSize(int width, int height) {
  options_.screenWidth = std::max(1, width);
  options_.screenHeight = std::max(1, height);
}

void Engine::RequestQuit() { quitRequested_ = true; }

void Engine::SendApplicationPause(bool paused) {
  // The size is read again on each turn, unlike in ForEachLive, so an awoken component that a
  // callback appends is told too. Disabled components are also told.
  for (std::size_t i = 0; i < updateList_.size(); ++i)
    if (Component* c = updateList_[i]; c && c->engineState().awoken && !c->engineState().destroyed)
      c->OnApplicationPause(paused);
}

void Engine::SendApplicationQuit() {
  for (std::size_t i = 0; i < updateList_.size(); ++i)
    if (Component* c = updateList_[i]; c && c->engineState().awoken && !c->engineState().destroyed)
      c->OnApplicationQuit();
}

// ---- frame -----------------------------------------------------------------------------------

void Engine::Frame(double seconds) {
  double dt = std::clamp(seconds, 0.0, static_cast<double>(Time::maximumDeltaTime));
  ++Time::frameCount;
  Time::unscaledDeltaTime = static_cast<float>(dt);
  Time::deltaTime = static_cast<float>(dt * Time::timeScale);
  // The first frame takes the delta as it is. Later ones move a fifth of the way towards it: 0.020
  // followed by a delta of 0.030 gives 0.016 + 0.006 = 0.022.
  Time::smoothDeltaTime = Time::smoothDeltaTime == 0 ? Time::deltaTime : Time::smoothDeltaTime * 0.8f + Time::deltaTime * 0.2f;
  Time::unscaledTime += dt;
  Time::realtimeSinceStartup += dt;
  Time::time += Time::deltaTime;

  Input::BeginFrame(static_cast<float>(dt));
  for (auto& s : systems_) s->EarlyUpdate();
  ActivatePendingScene();
  RunFixedSteps();
  for (auto& s : systems_) s->InterfaceEvents();
  // Comes after the fixed steps, and ForEachLive skips components not yet started, so a component
  // started here gets its first FixedUpdate in a later frame.
  StartPending();
  ForEachLive(&Component::Update);
  routines_.RunFramePass();
  timedCalls_.RunDue();
  for (auto& s : systems_) s->Animate();
  ForEachLive(&Component::LateUpdate);
  for (auto& s : systems_) s->Draw();
  routines_.RunEndOfFramePass();
  for (auto& s : systems_) s->EndOfFrame();
  ProcessDestroys();
}

void Engine::Advance(double seconds, double step) {
  // Adding 0.5 rounds to the nearest whole frame, so a quotient of 59.999 still gives 60 frames;
  // 0.1 s in steps of 0.03 gives 3.
  int frames = static_cast<int>(seconds / step + 0.5);
  for (int i = 0; i < frames && !quitRequested_; ++i) Frame(step);
}

void Engine::RunFixedSteps() {
  // While game time stands still no step runs, and the accumulator keeps its remainder for later.
  if (Time::timeScale <= 0) return;
  fixedAccumulator_ += Time::deltaTime;
  double frameTime = Time::time;
  float frameDelta = Time::deltaTime;
  // The time up to which fixed steps have already run, worked out afresh each frame from
  // Time::time so that it cannot drift away from it. With steps of 0.02, a remainder of 0.01 and a
  // delta of 0.035, the accumulator is 0.045: two steps run, at 0.025 and 0.005 before Time::time,
  // and 0.005 is left over.
  double fixedStart = Time::time - fixedAccumulator_;
  // A tiny tolerance keeps 0.02 steps from drifting to the next frame by rounding.
  while (fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    fixedStart += Time::fixedDeltaTime;
    Time::fixedTime = fixedStart;
    Time::inFixedTimeStep = true;
    // Code called during the step reads the fixed length as its delta; the frame's own value is
    // put back after the loop for Update.
    Time::deltaTime = Time::fixedDeltaTime;
    ForEachLive(&Component::FixedUpdate);
    for (auto& s : systems_) s->FixedStep();
    routines_.RunFixedStepPass();
    Time::inFixedTimeStep = false;
  }
  // The tolerance may have let a step run slightly early: 0.01999995 counts as 0.02 and would
  // leave a tiny negative remainder.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  Time::time = frameTime;
  Time::deltaTime = frameDelta;
}

void Engine::StartPending() {
  // The count is taken once, so a component added by another's Start waits for the next frame.
  std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (!c) continue;
    auto& st = c->engineState();
    if (st.started || st.destroyed || !st.awoken || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a Start that throws or runs a nested frame is not entered twice.
    st.started = true;
    c->Start();
  }
}

void Engine::ForEachLive(void (Component::*fn)()) {
  // Components added during the pass wait for the next frame.
  std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (!c) continue;
    auto& st = c->engineState();
    // Tested just before each call, so a component that an earlier one disabled, hid or destroyed
    // in this pass is skipped.
    if (!st.started || st.destroyed || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
    (c->*fn)();
  }
}

// ---- scenes ----------------------------------------------------------------------------------

std::vector<Transform*> Engine::AllRoots() const {
  // A copy, so the destructor can walk it whatever the destroys do to the scenes' own lists.
  std::vector<Transform*> roots = activeScene_->roots;
  roots.insert(roots.end(), persistentScene_->roots.begin(), persistentScene_->roots.end());
  return roots;
}

void Engine::KeepAcrossLoads(GameObject* go) {
  if (!go) return;
  // The whole tree moves, so keeping a child also keeps its parents. ActivateScene destroys only
  // the active scene's roots, and leaving that list is what spares the tree.
  Transform* root = go->transform()->root();
  GameObject* r = root->gameObject();
  if (r->scene() == persistentScene_.get() || r->isTemplate) return;
  if (Scene* s = r->scene()) s->roots.erase(std::remove(s->roots.begin(), s->roots.end(), root), s->roots.end());
  r->SetSceneRecursive(persistentScene_.get());
  persistentScene_->roots.push_back(root);
}

void Engine::LoadScene(std::string_view name) {
  PendingLoad p;
  p.name = std::string(name);
  p.error = std::make_shared<std::string>();
  p.document = std::make_shared<SceneDocument>();
  p.parsed = std::make_shared<std::atomic<bool>>(false);
  std::filesystem::path file = Assets::Resolve("scenes/" + p.name, {".json"});
  if (file.empty()) {
    Log::Error("Scene '", p.name, "' couldn't be loaded: no such scene in the content");
    return;
  }
  if (!ParseContentFile(file, p.name, *p.document, *p.error)) {
    Log::Error("Scene '", p.name, "' couldn't be loaded: ", *p.error);
    return;
  }
  // The file was parsed on the calling thread, but the swap waits for ActivatePendingScene, so the
  // caller finishes its work in the old scene. A failure above queues nothing and leaves that
  // scene standing.
  p.parsed->store(true);
  pendingLoads_.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
  PendingLoad p;
  p.name = std::string(name);
  p.operation = std::make_shared<AsyncOperation>();
  p.error = std::make_shared<std::string>();
  p.document = std::make_shared<SceneDocument>();
  p.parsed = std::make_shared<std::atomic<bool>>(false);
  std::filesystem::path file = Assets::Resolve("scenes/" + p.name, {".json"});
  if (file.empty()) {
    Log::Error("Scene '", p.name, "' couldn't be loaded: no such scene in the content");
    // The caller still gets an operation, already done and marked failed, so a routine waiting on
    // it does not hang.
    p.operation->failed_ = true;
    p.operation->progress_ = 1;
    p.operation->done_ = true;
    return p.operation;
  }
  // Reading and parsing touch no engine state: a worker does them.
  std::thread([file, name = p.name, doc = p.document, err = p.error, parsed = p.parsed, op = p.operation,
               signal = parseSignal_] {
    // The worker holds shared pointers and no `this`, so it may outlive the engine. A null
    // document is how ActivatePendingScene learns that parsing failed.
    if (!ParseContentFile(file, name, *doc, *err)) doc->json = nullptr;
    op->progress_ = 0.9f;
    {
      std::lock_guard lock(signal->mutex);
      // Stored after the document and error are written, so a reader that sees true finds both
      // complete. Holding the mutex keeps FinishSceneParses from testing the flag, missing the
      // change and then sleeping through the notification.
      parsed->store(true);
    }
    signal->ended.notify_all();
  }).detach();
  // Copied first, because the move below empties p.operation.
  auto op = p.operation;
  pendingLoads_.push_back(std::move(p));
  return op;
}

bool Engine::FinishSceneParses(double limitSeconds) {
  const auto giveUp = std::chrono::steady_clock::now() +
                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(limitSeconds));
  std::unique_lock lock(parseSignal_->mutex);
  // True at once when nothing is being parsed; at the time limit, the result is one last test of
  // the flags. Loads held back by allowSceneActivation count as finished.
  return parseSignal_->ended.wait_until(lock, giveUp, [this] {
    for (const PendingLoad& p : pendingLoads_)
      if (p.parsed && !p.parsed->load()) return false;
    return true;
  });
}

double Engine::SecondsUntilScheduledWork() const {
  // Delayed destroys are due in game time, so dividing by the scale turns them into unscaled
  // seconds: 3 s left at scale 0.5 is 6 s. At scale 0 they never come due and are left out;
  // overdue ones count as 0.
  double best = std::min(routines_.SecondsUntilTimedWait(), timedCalls_.SecondsUntilDue());
  if (Time::timeScale > 0)
    for (const DelayedDestroy& d : delayedDestroys_)
      if (d.id) best = std::min(best, std::max(0.0, (d.due - Time::time) / Time::timeScale));
  return best;
}

bool Engine::LoadSceneNow(std::string_view name) {
  std::filesystem::path file = Assets::Resolve("scenes/" + std::string(name), {".json"});
  SceneDocument doc;
  std::string error;
  if (file.empty()) {
    Log::Error("Scene '", name, "' couldn't be loaded: no such scene in the content");
    return false;
  }
  if (!ParseContentFile(file, std::string(name), doc, error)) {
    Log::Error("Scene '", name, "' couldn't be loaded: ", error);
    return false;
  }
  // The queue is not touched: loads already pending still activate in a later frame and replace
  // this scene.
  return ActivateScene(std::string(name), doc);
}

void Engine::ActivatePendingScene() {
  // Loads go in request order; a load waiting for its activation holds back the later ones.
  while (!pendingLoads_.empty()) {
    PendingLoad& p = pendingLoads_.front();
    if (!p.parsed->load()) return;
    if (p.operation && !p.operation->allowSceneActivation) return;
    // Taken out of the queue before activation, whose callbacks may call LoadScene: a push_back
    // could move the storage and leave p dangling. A load queued that way is picked up by this
    // same loop.
    PendingLoad load = std::move(p);
    pendingLoads_.erase(pendingLoads_.begin());
    bool ok = false;
    if (load.document->json.is_null()) Log::Error("Scene '", load.name, "' couldn't be loaded: ", *load.error);
    else ok = ActivateScene(load.name, *load.document);
    if (load.operation) {
      load.operation->failed_ = !ok;
      load.operation->progress_ = 1;
      load.operation->done_ = true;
    }
    // Several loads asked in one frame run in order, so the last one asked is the one shown.
  }
}

bool Engine::ActivateScene(const std::string& name, const SceneDocument& doc) {
  for (auto& s : systems_) s->SceneWillBuild();
  auto scene = std::make_unique<Scene>(name, doc.file);
  std::vector<GameObject*> roots;
  BuildReport report;
  {
    // The hold covers only the build. If that fails, the old scene has not been touched; if it
    // succeeds, ActivateTree below starts the new objects once the old ones are gone.
    LifecycleHold hold(suspendLifecycle_);
    if (!BuildObjects(doc, scene.get(), false, roots, report)) {
      for (const auto& e : report.errors) Log::Error(e);
      Log::Error("Scene '", name, "' couldn't be loaded: content faults");
      return false;
    }
  }
  // The old scene goes: every object not kept across loads.
  std::vector<Handle<GameObject>> old;
  // Handles rather than pointers, since destroying one root may run game code that destroys
  // another; Get() is then null and the root is skipped.
  for (Transform* r : activeScene_->roots) old.emplace_back(r->gameObject());
  for (auto& h : old)
    if (GameObject* g = h.Get()) DestroyNow(g);
  activeScene_->loaded = false;
  activeScene_ = std::move(scene);
  activeScene_->loaded = true;
  // Systems hear of the new scene before its objects are activated, so they are ready when the
  // first callbacks run.
  for (auto& s : systems_) s->SceneActivated(*activeScene_);
  std::vector<Handle<GameObject>> newRoots;
  for (GameObject* r : roots) newRoots.emplace_back(r);
  for (auto& h : newRoots) ActivateTree(h.Get());
  // What only the old scene used goes now rather than staying cached for the rest of the run.
  Assets::ReleaseUnused();
#if defined(__GLIBC__)
  // The old scene's pictures and sounds were large blocks amid the heap, which the allocator
  // keeps mapped unless asked; giving them back here lowers the program's peak by about 8 MB
  // over the colouring book's scenes (measured in a window; a scene load is rare).
  malloc_trim(0);
#endif
  Log::Info("scene '", name, "' loaded");
  return true;
}

// ---- game-code spellings (the object ones are in engine_objects.cpp) ---------------------------

void SceneManager::LoadScene(std::string_view name) { Engine::Current().LoadScene(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Engine::Current().LoadSceneAsync(name);
}
Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
bool SceneManager::SceneExists(std::string_view name) {
  // Checks only that a file is found; a scene that exists can still fail to parse or build.
  return !Assets::Resolve("scenes/" + std::string(name), {".json"}).empty();
}
void SceneManager::DontDestroyOnLoad(GameObject* go) { Engine::Current().KeepAcrossLoads(go); }

}  // namespace engine
