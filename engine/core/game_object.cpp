/*
 * Builds game objects, keeps their active state and finds components and other objects for
 * scripts. An object owns its components, while the shape of the tree is read from the transforms,
 * so the walks here go through transform children. Changes that need callbacks are handed to the
 * Engine: SetActive passes to ActiveChanged, which calls back into RefreshActiveInHierarchy, and
 * AdoptComponent passes to ComponentAdded. Without an engine only the object's own data changes,
 * and searches that start from the engine's roots find nothing.
 */
#include "engine/core/game_object.h"

#include <deque>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene, bool rect) : name_(std::move(name)), scene_(scene) {
  std::unique_ptr<Component> t;
  if (rect) t = std::make_unique<RectTransform>();
  else t = std::make_unique<Transform>();
  // transform_ is a plain pointer to the first entry of components_, which owns it. The transform
  // is attached directly rather than through AdoptComponent, so ComponentAdded is not called for
  // it.
  transform_ = static_cast<Transform*>(t.get());
  t->AttachTo(this, nullptr);
  components_.push_back(std::move(t));
}

// Defined here, where Component is a complete type, as deleting through components_ requires.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, bool rect) {
  Engine& e = Engine::Current();
  return e.CreateObject(std::move(name), e.activeScene(), rect);
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool parentActive = !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy();
  bool before = activeInHierarchy_;
  bool after = active && parentActive;
  // Callbacks depend on the effective state alone. Under a hidden parent, SetActive(true) changes
  // only activeSelf_: before and after are both false, and OnEnable waits until the parent is
  // shown.
  if (before == after) return;
  if (Engine* e = Engine::CurrentOrNull()) e->ActiveChanged(this, after);
  else RefreshActiveInHierarchy(parentActive);
}

// Each child combines the new state with its own activeSelf_, which is left as it is, so showing a
// parent again does not reveal children that were hidden themselves.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = activeSelf_ && parentActive;
  for (Transform* child : transform_->children()) child->gameObject()->RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_->children()) child->gameObject()->SetSceneRecursive(scene);
}

Component* GameObject::AdoptComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
  Component* raw = component.get();
  // Must come before ComponentAdded, which reads the component's game object.
  raw->AttachTo(this, type);
  components_.push_back(std::move(component));
  if (!isTemplate)
    if (Engine* e = Engine::CurrentOrNull()) e->ComponentAdded(raw);
  return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* t = TypeRegistry::Get().Find(typeName);
  if (!t || !t->factory) {
    Log::Error("AddComponent: unknown component type '", typeName, "'");
    return nullptr;
  }
  // The constructor has already made the one transform that transform_ points to and the hierarchy
  // uses.
  if (t->IsA("Transform")) {
    Log::Error("AddComponent: '", name_, "' already has its transform");
    return nullptr;
  }
  return AdoptComponent(t->factory(), t);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (!c->engineState().destroyed && c->Type().IsA(typeName)) return c.get();
  return nullptr;
}

void GameObject::SendMessage(std::string_view methodName, const Value& arg) const {
  // Collect first: a receiver may add or remove components.
  std::vector<std::pair<Handle<Component>, const MethodInfo*>> receivers;
  for (const auto& c : components_) {
    if (c->engineState().destroyed) continue;
    if (const MethodInfo* m = c->Type().FindMethod(methodName)) receivers.emplace_back(c.get(), m);
  }
  // A receiver destroyed by an earlier call reads as null and is passed over; components added
  // meanwhile do not get this message.
  for (auto& [h, m] : receivers)
    if (Component* c = h.Get()) m->call(c, arg);
}

void GameObject::BroadcastMessage(std::string_view methodName, const Value& arg) const {
  // The objects are gathered before the first call, inactive ones included, so those a receiver
  // creates are not reached and those it destroys are skipped.
  std::vector<Handle<GameObject>> all{this};
  for (std::size_t i = 0; i < all.size(); ++i)
    if (GameObject* g = all[i].Get())
      for (Transform* child : g->transform()->children()) all.emplace_back(child->gameObject());
  for (auto& h : all)
    if (GameObject* g = h.Get()) g->SendMessage(methodName, arg);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  Transform* t = transform_->Find(path);
  return t ? t->gameObject() : nullptr;
}

// The search starts at the children, so the object itself is never the result, and the match
// nearest to it wins.
GameObject* GameObject::FindDescendant(std::string_view name) const {
  std::deque<const Transform*> queue(transform_->children().begin(), transform_->children().end());
  while (!queue.empty()) {
    const Transform* t = queue.front();
    queue.pop_front();
    if (t->gameObject()->name() == name) return t->gameObject();
    for (Transform* c : t->children()) queue.push_back(c);
  }
  return nullptr;
}

namespace {

// Goes depth first: a match deep under the first child comes before a shallower one under the
// second. An inactive object ends its branch, since nothing below it can be active.
GameObject* FindActiveByName(Transform* t, std::string_view name) {
  GameObject* g = t->gameObject();
  if (!g->activeInHierarchy()) return nullptr;
  if (g->name() == name) return g;
  for (Transform* c : t->children())
    if (GameObject* found = FindActiveByName(c, name)) return found;
  return nullptr;
}

}  // namespace

GameObject* GameObject::FindPath(const std::vector<Transform*>& roots, std::string_view path, bool includeInactive) {
  bool rootsOnly = path.starts_with('/');
  if (rootsOnly) path.remove_prefix(1);
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  // "/CAR/Mask/Dirt" gives rootsOnly, first "CAR" and rest "Mask/Dirt". With "CAR" alone rest is
  // empty, and the object of that name is itself the result.
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // An empty path, a lone "/" or a second leading slash leaves no first name to look for.
  if (first.empty()) return nullptr;
  auto usable = [&](const GameObject* g) { return includeInactive || g->activeInHierarchy(); };
  auto below = [&](GameObject* holder) -> GameObject* {
    GameObject* g = rest.empty() ? holder : holder->FindChild(rest);
    // Checking the last object is enough, because activeInHierarchy already includes everything
    // above it.
    return g && usable(g) ? g : nullptr;
  };
  // Roots may share a name: when the first "CAR" lacks the rest of the path, the next one is
  // tried.
  for (Transform* r : roots)
    if (r->gameObject()->name() == first && usable(r->gameObject()))
      if (GameObject* g = below(r->gameObject())) return g;
  if (rootsOnly) return nullptr;
  // Then at any depth, breadth first; an inactive branch hides what is under it unless asked.
  std::deque<Transform*> queue;
  // The roots had their turn above, so the queue starts with their children.
  for (Transform* r : roots)
    if (usable(r->gameObject()))
      for (Transform* c : r->children()) queue.push_back(c);
  while (!queue.empty()) {
    Transform* t = queue.front();
    queue.pop_front();
    GameObject* go = t->gameObject();
    if (!usable(go)) continue;
    if (go->name() == first)
      if (GameObject* g = below(go)) return g;
    for (Transform* c : t->children()) queue.push_back(c);
  }
  return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  auto roots = e->AllRoots();
  // Any slash selects the breadth-first path search; a bare name is searched depth first, one root
  // after another.
  if (nameOrPath.find('/') != std::string_view::npos) return FindPath(roots, nameOrPath, false);
  for (Transform* r : roots)
    if (GameObject* g = FindActiveByName(r, nameOrPath)) return g;
  return nullptr;
}

namespace {
// Adds matches parent before child and leaves out inactive branches. With firstOnly, a non-empty
// out is the signal to stop, so it must be empty at the first call.
void CollectTagged(Transform* t, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  GameObject* g = t->gameObject();
  if (!g->activeInHierarchy()) return;
  if (g->CompareTag(tag)) {
    out.push_back(g);
    if (firstOnly) return;
  }
  for (Transform* c : t->children()) {
    CollectTagged(c, tag, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  std::vector<GameObject*> out;
  for (Transform* r : e->AllRoots()) {
    CollectTagged(r, tag, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  Engine* e = Engine::CurrentOrNull();
  if (!e) return out;
  for (Transform* r : e->AllRoots()) CollectTagged(r, tag, out, false);
  return out;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (Transform* t : roots) out.push_back(t->gameObject());
  return out;
}

}  // namespace engine
