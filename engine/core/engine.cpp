#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <thread>

#include "engine/assets/assets.h"
#include "engine/core/component.h"
#include "engine/core/scene_file.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"

namespace engine {
namespace {

Engine* gCurrent = nullptr;

std::vector<SystemRegistration>& Registrations() {
  static auto* list = new std::vector<SystemRegistration>();
  return *list;
}

// Holds lifecycle callbacks while a tree is being built or copied.
struct LifecycleHold {
  explicit LifecycleHold(int& counter) : c(counter) { ++c; }
  ~LifecycleHold() { --c; }
  int& c;
};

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
  Time::smoothDeltaTime = Time::smoothDeltaTime == 0 ? Time::deltaTime : Time::smoothDeltaTime * 0.8f + Time::deltaTime * 0.2f;
  Time::unscaledTime += dt;
  Time::realtimeSinceStartup += dt;
  Time::time += Time::deltaTime;

  Input::BeginFrame(static_cast<float>(dt));
  for (auto& s : systems_) s->EarlyUpdate();
  ActivatePendingScene();
  RunFixedSteps();
  for (auto& s : systems_) s->InterfaceEvents();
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
  int frames = static_cast<int>(seconds / step + 0.5);
  for (int i = 0; i < frames && !quitRequested_; ++i) Frame(step);
}

void Engine::RunFixedSteps() {
  if (Time::timeScale <= 0) return;
  fixedAccumulator_ += Time::deltaTime;
  double frameTime = Time::time;
  float frameDelta = Time::deltaTime;
  double fixedStart = Time::time - fixedAccumulator_;
  // A tiny tolerance keeps 0.02 steps from drifting to the next frame by rounding.
  while (fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    fixedStart += Time::fixedDeltaTime;
    Time::fixedTime = fixedStart;
    Time::inFixedTimeStep = true;
    Time::deltaTime = Time::fixedDeltaTime;
    ForEachLive(&Component::FixedUpdate);
    for (auto& s : systems_) s->FixedStep();
    routines_.RunFixedStepPass();
    Time::inFixedTimeStep = false;
  }
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  Time::time = frameTime;
  Time::deltaTime = frameDelta;
}

void Engine::StartPending() {
  std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (!c) continue;
    auto& st = c->engineState();
    if (st.started || st.destroyed || !st.awoken || !c->isActiveAndEnabled()) continue;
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
    if (!st.started || st.destroyed || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
    (c->*fn)();
  }
}

// ---- lifecycle -------------------------------------------------------------------------------

void Engine::ComponentAdded(Component* c) {
  c->engineState().updateSlot = updateList_.size();
  updateList_.push_back(c);
  if (suspendLifecycle_ > 0 || c->gameObject()->isTemplate) return;
  if (!c->gameObject()->activeInHierarchy()) return;
  auto& st = c->engineState();
  st.awoken = true;
  c->Awake();
  if (!st.destroyed && c->enabled() && c->gameObject()->activeInHierarchy() && !st.enabledCalled) {
    st.enabledCalled = true;
    c->OnEnable();
  }
}

void Engine::ComponentEnabledChanged(Component* c) {
  auto& st = c->engineState();
  if (suspendLifecycle_ > 0 || st.destroyed || !st.awoken) return;
  if (c->enabled() && c->gameObject()->activeInHierarchy() && !st.enabledCalled) {
    st.enabledCalled = true;
    c->OnEnable();
  } else if (!c->enabled() && st.enabledCalled) {
    CallDisable(c);
  }
}

void Engine::CallDisable(Component* c) {
  auto& st = c->engineState();
  if (!st.enabledCalled) return;
  st.enabledCalled = false;
  c->OnDisable();
}

void Engine::ActiveChanged(GameObject* go, bool nowActive) {
  // Record the subtree's components before flags change, so callbacks see the new state.
  bool parentActive = !go->transform()->parent() || go->transform()->parent()->gameObject()->activeInHierarchy();
  go->RefreshActiveInHierarchy(parentActive);
  if (suspendLifecycle_ > 0 || go->isTemplate) return;
  std::vector<Handle<GameObject>> subtree{go};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    if (GameObject* g = subtree[i].Get())
      for (Transform* child : g->transform()->children())
        if (child->gameObject()->activeSelf()) subtree.emplace_back(child->gameObject());
  if (nowActive) {
    for (auto& h : subtree) {
      GameObject* g = h.Get();
      if (!g || !g->activeInHierarchy()) continue;
      std::vector<Handle<Component>> comps;
      for (const auto& c : g->components()) comps.emplace_back(c.get());
      for (auto& ch : comps) {
        Component* c = ch.Get();
        if (!c) continue;
        auto& st = c->engineState();
        if (st.destroyed || !g->activeInHierarchy()) continue;
        if (!st.awoken) {
          st.awoken = true;
          c->Awake();
        }
        if (!st.destroyed && c->enabled() && g->activeInHierarchy() && !st.enabledCalled) {
          st.enabledCalled = true;
          c->OnEnable();
        }
      }
    }
  } else {
    for (auto& h : subtree) {
      GameObject* g = h.Get();
      if (!g) continue;
      for (const auto& c : g->components()) {
        routines_.StopAll(c.get());
        if (!c->engineState().destroyed) CallDisable(c.get());
      }
    }
  }
}

void Engine::ActivateTree(GameObject* root) {
  if (!root || root->isTemplate || !root->activeInHierarchy()) return;
  ActiveChanged(root, true);
}

// ---- objects ---------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Scene* scene, bool rect) {
  auto go = std::make_unique<GameObject>(std::move(name), scene, rect);
  GameObject* raw = go.get();
  objects_.push_back(std::move(go));
  if (scene) scene->roots.push_back(raw->transform());
  // The transform takes part in the lifecycle list so that lookups by slot stay uniform.
  return raw;
}

void Engine::Destroy(GameObject* go, float delaySeconds) {
  if (!go) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({go->Id(), Time::time + delaySeconds});
    return;
  }
  if (go->pendingDestroy) return;
  go->pendingDestroy = true;
  destroyQueue_.push_back(go->Id());
}

void Engine::Destroy(Component* c, float delaySeconds) {
  if (!c) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("a Transform cannot be destroyed on its own; destroy its object");
    return;
  }
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({c->Id(), Time::time + delaySeconds});
    return;
  }
  destroyQueue_.push_back(c->Id());
}

void Engine::DestroyImmediate(GameObject* go) {
  if (go) DestroyNow(go);
}

void Engine::DestroyImmediate(Component* c) {
  if (c && !dynamic_cast<Transform*>(c)) DestroyComponentNow(c);
}

void Engine::UnregisterComponent(Component* c) {
  std::size_t slot = c->engineState().updateSlot;
  if (slot < updateList_.size() && updateList_[slot] == c) {
    updateList_[slot] = nullptr;
    updateListDirty_ = true;
  }
  c->engineState().updateSlot = static_cast<std::size_t>(-1);
}

void Engine::DestroyComponentNow(Component* c) {
  auto& st = c->engineState();
  if (st.destroyed) return;
  GameObject* go = c->gameObject();
  if (!shuttingDown_) CallDisable(c);
  st.destroyed = true;
  routines_.StopAll(c);
  timedCalls_.Cancel(c);
  if (st.awoken && !shuttingDown_) c->OnDestroy();
  UnregisterComponent(c);
  auto& list = go->mutableComponents();
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject* go) {
  // Collect the subtree, children after parents.
  std::vector<GameObject*> all{go};
  for (std::size_t i = 0; i < all.size(); ++i)
    for (Transform* child : all[i]->transform()->children()) all.push_back(child->gameObject());
  Handle<GameObject> self(go);
  if (!shuttingDown_) {
    for (GameObject* g : all)
      for (const auto& c : g->components())
        if (!c->engineState().destroyed) CallDisable(c.get());
    for (GameObject* g : all)
      for (const auto& c : g->components()) {
        auto& st = c->engineState();
        if (st.destroyed) continue;
        st.destroyed = true;
        routines_.StopAll(c.get());
        timedCalls_.Cancel(c.get());
        if (st.awoken) c->OnDestroy();
      }
    for (auto& s : systems_)
      for (GameObject* g : all) s->ObjectDestroyed(*g);
  } else {
    for (GameObject* g : all)
      for (const auto& c : g->components()) c->engineState().destroyed = true;
  }
  if (!self) return;  // an OnDestroy destroyed it already
  go->transform()->DetachFromParent();
  // Delete leaves first; every object is owned by objects_.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    GameObject* g = *it;
    for (const auto& c : g->components()) UnregisterComponent(c.get());
    auto pos = std::find_if(objects_.begin(), objects_.end(), [g](const auto& p) { return p.get() == g; });
    if (pos != objects_.end()) {
      std::unique_ptr<GameObject> owned = std::move(*pos);
      *pos = std::move(objects_.back());
      objects_.pop_back();
      owned.reset();
    }
  }
}

void Engine::ProcessDestroys() {
  if (!delayedDestroys_.empty()) {
    for (auto& d : delayedDestroys_) {
      if (Time::time < d.due) continue;
      destroyQueue_.push_back(d.id);
      d.id = {};
    }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(), [](const auto& d) { return !d.id; }),
                           delayedDestroys_.end());
  }
  // Destroy callbacks may queue more: run until the queue is empty.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectId id : queue) {
      Object* o = Object::Find(id);
      if (!o) continue;
      if (auto* g = dynamic_cast<GameObject*>(o)) DestroyNow(g);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
    }
  }
  if (updateListDirty_) CompactUpdateList();
}

void Engine::CompactUpdateList() {
  std::size_t w = 0;
  for (std::size_t r = 0; r < updateList_.size(); ++r) {
    Component* c = updateList_[r];
    if (!c) continue;
    c->engineState().updateSlot = w;
    updateList_[w++] = c;
  }
  updateList_.resize(w);
  updateListDirty_ = false;
}

GameObject* Engine::CloneTree(const GameObject* src, Transform* parent,
                              std::vector<std::pair<ObjectId, ObjectId>>& map) {
  Scene* scene = parent ? parent->gameObject()->scene() : activeScene_.get();
  GameObject* dst = CreateObject(src->name(), parent ? nullptr : scene, src->rectTransform() != nullptr);
  if (parent) dst->transform()->SetParent(parent, false);
  dst->SetTag(src->tag());
  dst->layer = src->layer;
  map.emplace_back(src->Id(), dst->Id());
  map.emplace_back(src->transform()->Id(), dst->transform()->Id());
  // Transform values.
  Transform* st = src->transform();
  Transform* dt = dst->transform();
  if (auto* sr = src->rectTransform()) {
    auto* dr = dst->rectTransform();
    dr->anchorMin = sr->anchorMin;
    dr->anchorMax = sr->anchorMax;
    dr->pivot = sr->pivot;
    dr->anchoredPosition = sr->anchoredPosition;
    dr->sizeDelta = sr->sizeDelta;
    Vector3 p = dr->localPosition();
    p.z = sr->localPosition().z;
    dr->SetLocalPosition(p);
  } else {
    dt->SetLocalPosition(st->localPosition());
  }
  dt->SetLocalRotation(st->localRotation());
  dt->SetLocalScale(st->localScale());
  if (!src->activeSelf()) dst->SetActive(false);
  for (const auto& c : src->components()) {
    if (c.get() == src->transform() || c->engineState().destroyed) continue;
    const TypeInfo& type = c->Type();
    if (!type.factory) {
      Log::Error("Instantiate: component type ", type.name, " of '", src->name(), "' is not registered; left out");
      continue;
    }
    Component* copy = dst->AdoptComponent(type.factory(), &type);
    for (const TypeInfo* t = &type; t; t = t->Base())
      for (const auto& f : t->fields) f.copy(copy, c.get());
    if (!c->enabled()) copy->SetEnabled(false);
    map.emplace_back(c->Id(), copy->Id());
  }
  for (Transform* child : st->children()) CloneTree(child->gameObject(), dt, map);
  return dst;
}

GameObject* Engine::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) {
    Log::Error("Instantiate: the original is null");
    return nullptr;
  }
  std::vector<std::pair<ObjectId, ObjectId>> map;
  GameObject* copy;
  {
    LifecycleHold hold(suspendLifecycle_);
    copy = CloneTree(original, parent, map);
    if (!original->isTemplate) copy->SetName(original->name() + "(Clone)");
    if (worldPositionStays && parent) copy->transform()->SetPosition(original->transform()->position());
    std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
    RemapFn remap = [&map](ObjectId id) {
      auto it = std::lower_bound(map.begin(), map.end(), id.index, [](const auto& p, std::uint32_t idx) { return p.first.index < idx; });
      if (it != map.end() && it->first == id) return it->second;
      return id;
    };
    for (const auto& [from, to] : map) {
      auto* c = dynamic_cast<Component*>(Object::Find(to));
      if (!c) continue;
      for (const TypeInfo* t = &c->Type(); t; t = t->Base())
        for (const auto& f : t->fields)
          if (f.remap) f.remap(c, remap);
    }
  }
  if (suspendLifecycle_ == 0) ActivateTree(copy);
  return copy;
}

// ---- scenes ----------------------------------------------------------------------------------

std::vector<Transform*> Engine::AllRoots() const {
  std::vector<Transform*> roots = activeScene_->roots;
  roots.insert(roots.end(), persistentScene_->roots.begin(), persistentScene_->roots.end());
  return roots;
}

void Engine::KeepAcrossLoads(GameObject* go) {
  if (!go) return;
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
    p.operation->failed_ = true;
    p.operation->progress_ = 1;
    p.operation->done_ = true;
    return p.operation;
  }
  // Reading and parsing touch no engine state: a worker does them.
  std::thread([file, name = p.name, doc = p.document, err = p.error, parsed = p.parsed, op = p.operation] {
    if (!ParseContentFile(file, name, *doc, *err)) doc->json = nullptr;
    op->progress_ = 0.9f;
    parsed->store(true);
  }).detach();
  auto op = p.operation;
  pendingLoads_.push_back(std::move(p));
  return op;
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
  return ActivateScene(std::string(name), doc);
}

void Engine::ActivatePendingScene() {
  // Loads go in request order; a load waiting for its activation holds back the later ones.
  while (!pendingLoads_.empty()) {
    PendingLoad& p = pendingLoads_.front();
    if (!p.parsed->load()) return;
    if (p.operation && !p.operation->allowSceneActivation) return;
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
  auto scene = std::make_unique<Scene>(name, doc.file);
  std::vector<GameObject*> roots;
  BuildReport report;
  {
    LifecycleHold hold(suspendLifecycle_);
    if (!BuildObjects(doc, scene.get(), false, roots, report)) {
      for (const auto& e : report.errors) Log::Error(e);
      Log::Error("Scene '", name, "' couldn't be loaded: content faults");
      return false;
    }
  }
  // The old scene goes: every object not kept across loads.
  std::vector<Handle<GameObject>> old;
  for (Transform* r : activeScene_->roots) old.emplace_back(r->gameObject());
  for (auto& h : old)
    if (GameObject* g = h.Get()) DestroyNow(g);
  activeScene_->loaded = false;
  activeScene_ = std::move(scene);
  activeScene_->loaded = true;
  for (auto& s : systems_) s->SceneActivated(*activeScene_);
  std::vector<Handle<GameObject>> newRoots;
  for (GameObject* r : roots) newRoots.emplace_back(r);
  for (auto& h : newRoots) ActivateTree(h.Get());
  Log::Info("scene '", name, "' loaded");
  return true;
}

// ---- game-code spellings ----------------------------------------------------------------------

void Destroy(GameObject* go, float delaySeconds) { Engine::Current().Destroy(go, delaySeconds); }
void Destroy(Component* c, float delaySeconds) { Engine::Current().Destroy(c, delaySeconds); }
void DestroyImmediate(GameObject* go) { Engine::Current().DestroyImmediate(go); }
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return Engine::Current().Instantiate(original, parent, worldPositionStays);
}

void SceneManager::LoadScene(std::string_view name) { Engine::Current().LoadScene(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Engine::Current().LoadSceneAsync(name);
}
Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
bool SceneManager::SceneExists(std::string_view name) {
  return !Assets::Resolve("scenes/" + std::string(name), {".json"}).empty();
}
void SceneManager::DontDestroyOnLoad(GameObject* go) { Engine::Current().KeepAcrossLoads(go); }

}  // namespace engine
