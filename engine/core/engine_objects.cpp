// Engine, its objects: the lifecycle calls as components and objects come, switch and go, and
// creating, destroying (now, at the end of the frame, after a delay) and copying objects.
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/lifecycle_hold.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"

namespace engine {

// ---- lifecycle -------------------------------------------------------------------------------

void Engine::ComponentAdded(Component* c) {
  // The slot is read before the push, so it equals the position the push fills;
  // UnregisterComponent uses it later to clear the entry without a search. Registration comes
  // before the returns below, so a component added under a hold is listed too.
  c->engineState().updateSlot = updateList_.size();
  updateList_.push_back(c);
  // Under a hold awoken stays false, and a later ActiveChanged over the tree runs Awake, as
  // Instantiate arranges through ActivateTree.
  if (suspendLifecycle_ > 0 || c->gameObject()->isTemplate) return;
  if (!c->gameObject()->activeInHierarchy()) return;
  auto& st = c->engineState();
  // Set before the call, so that an activation started from inside Awake does not run Awake a
  // second time.
  st.awoken = true;
  c->Awake();
  // Awake may have disabled the component, hidden its object or already led to OnEnable, so the
  // state is read again after it.
  if (!st.destroyed && c->enabled() && c->gameObject()->activeInHierarchy() && !st.enabledCalled) {
    st.enabledCalled = true;
    c->OnEnable();
  }
}

// enabledCalled means that OnEnable has run and OnDisable has not yet answered it, which makes the
// two calls alternate however often the flags change. A component that has not been awoken gets
// neither here; its first OnEnable follows its Awake.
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
  // Cleared before the callback, so that an OnDisable which disables the component or hides its
  // object finds nothing left to do.
  st.enabledCalled = false;
  c->OnDisable();
}

// Reached from SetActive when an object's effective state flips, and from ActivateTree to start a
// tree that was built under a hold. Callbacks run breadth first, so a parent's components wake
// before those of its children.
void Engine::ActiveChanged(GameObject* go, bool nowActive) {
  // Record the subtree's components before flags change, so callbacks see the new state.
  bool parentActive = !go->transform()->parent() || go->transform()->parent()->gameObject()->activeInHierarchy();
  // Done before the early return, so activeInHierarchy is right for templates and held trees too,
  // although they get no callbacks.
  go->RefreshActiveInHierarchy(parentActive);
  if (suspendLifecycle_ > 0 || go->isTemplate) return;
  // Walked by index because the list grows during the loop. A child with activeSelf false is left
  // out together with its branch: it was hidden before and stays hidden, whatever happens above
  // it. Handles are kept because callbacks may destroy objects further down the list.
  std::vector<Handle<GameObject>> subtree{go};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    if (GameObject* g = subtree[i].Get())
      for (Transform* child : g->transform()->children())
        if (child->gameObject()->activeSelf()) subtree.emplace_back(child->gameObject());
  if (nowActive) {
    for (auto& h : subtree) {
      GameObject* g = h.Get();
      // An earlier callback may have destroyed this object or hidden it again.
      if (!g || !g->activeInHierarchy()) continue;
      // Awake may add components and so reallocate the object's own list; the loop therefore runs
      // over a copy made of handles.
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
        // Comes before the disable check, so routines stop even on a component that is already
        // disabled.
        routines_.StopAll(c.get());
        if (!c->engineState().destroyed) CallDisable(c.get());
      }
    }
  }
}

// Starts a finished tree. An inactive root is left alone: its components wake when SetActive first
// shows it.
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
    // Only the id is stored, so an object that dies earlier is simply not found when its time
    // comes. At time 10 a delay of 2.5 falls due at 12.5. pendingDestroy stays unset, so a Destroy
    // without delay can still overtake this one.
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
  // Components have no pending flag: if one is queued twice, the second id no longer finds an
  // object.
  destroyQueue_.push_back(c->Id());
}

void Engine::DestroyImmediate(GameObject* go) {
  if (go) DestroyNow(go);
}

void Engine::DestroyImmediate(Component* c) {
  if (c && !dynamic_cast<Transform*>(c)) DestroyComponentNow(c);
}

// Leaves a null in the list instead of erasing, which would move later components off their
// recorded slots. Afterwards the slot is the largest size_t, which fails the range check, so a
// repeated call changes nothing.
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
  // Set ahead of OnDestroy, so that a nested destroy of the same component returns at once and
  // GetComponent no longer hands it out.
  st.destroyed = true;
  routines_.StopAll(c);
  timedCalls_.Cancel(c);
  // OnDestroy pairs with Awake: a component that was never awoken gets neither.
  if (st.awoken && !shuttingDown_) c->OnDestroy();
  UnregisterComponent(c);
  auto& list = go->mutableComponents();
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  // The list owns the component, so this erase deletes it; neither c nor st may be used
  // afterwards.
  if (it != list.end()) list.erase(it);
}

// Runs in passes over the whole subtree: OnDisable, then OnDestroy, then the notice to the
// systems, and deletion last. During shutdown the components are only flagged as destroyed before
// deletion, with no callbacks.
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
  // Only the top object is linked to a parent that stays; the links below it go with the subtree.
  go->transform()->DetachFromParent();
  // Delete leaves first; every object is owned by objects_.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    GameObject* g = *it;
    for (const auto& c : g->components()) UnregisterComponent(c.get());
    auto pos = std::find_if(objects_.begin(), objects_.end(), [g](const auto& p) { return p.get() == g; });
    if (pos != objects_.end()) {
      // The object is taken out first, so its destructor runs when objects_ is consistent again.
      // The last entry fills the gap, which avoids shifting but changes the order: removing B from
      // A, B, C, D leaves A, D, C.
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
      // An empty id marks the entry for removal below; no real object has index 0.
      d.id = {};
    }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(), [](const auto& d) { return !d.id; }),
                           delayedDestroys_.end());
  }
  // Destroy callbacks may queue more: run until the queue is empty.
  while (!destroyQueue_.empty()) {
    // The batch is moved out so that callbacks can push to destroyQueue_ while it is walked; what
    // they add is handled by the next round of this same call.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectId id : queue) {
      Object* o = Object::Find(id);
      // Gone already, for example a component whose object came earlier in the batch.
      if (!o) continue;
      if (auto* g = dynamic_cast<GameObject*>(o)) DestroyNow(g);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
    }
  }
  if (updateListDirty_) CompactUpdateList();
}

// Closes the gaps in place, keeping the order and renumbering the slots: A, null, C, null, D
// becomes A, C, D, with C moving from slot 2 to 1 and D from 4 to 2. The write index never passes
// the read index, so no unread entry is lost.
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

// Copies src and then its descendants, and records the old and new id of each copied object,
// transform and component in map for Instantiate to redirect references. Call it under a
// LifecycleHold: otherwise AdoptComponent would run Awake before the fields are copied.
GameObject* Engine::CloneTree(const GameObject* src, Transform* parent,
                              std::vector<std::pair<ObjectId, ObjectId>>& map) {
  Scene* scene = parent ? parent->gameObject()->scene() : activeScene_.get();
  // A copy that gets a parent is created without a scene, which keeps it out of the scene's roots.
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
    // Only z is taken from the source position; x and y stay as the copied rect reports them.
    Vector3 p = dr->localPosition();
    p.z = sr->localPosition().z;
    dr->SetLocalPosition(p);
  } else {
    dt->SetLocalPosition(st->localPosition());
  }
  dt->SetLocalRotation(st->localRotation());
  dt->SetLocalScale(st->localScale());
  // activeSelf is copied rather than the effective state, so a child that is merely under a hidden
  // parent is not switched off itself.
  if (!src->activeSelf()) dst->SetActive(false);
  for (const auto& c : src->components()) {
    if (c.get() == src->transform() || c->engineState().destroyed) continue;
    const TypeInfo& type = c->Type();
    if (!type.factory) {
      Log::Error("Instantiate: component type ", type.name, " of '", src->name(), "' is not registered; left out");
      continue;
    }
    Component* copy = dst->AdoptComponent(type.factory(), &type);
    // Climbs from the concrete type through its bases, so inherited fields are copied as well.
    for (const TypeInfo* t = &type; t; t = t->Base())
      for (const auto& f : t->fields) f.copy(copy, c.get());
    if (!c->enabled()) copy->SetEnabled(false);
    map.emplace_back(c->Id(), copy->Id());
  }
  for (Transform* child : st->children()) CloneTree(child->gameObject(), dt, map);
  return dst;
}

// Copies the tree, then redirects references within it, and only then lets callbacks run, so Awake
// sees complete fields and links.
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
    // A copy of a template keeps the plain name; a copy of a scene object "Car" becomes
    // "Car(Clone)".
    if (!original->isTemplate) copy->SetName(original->name() + "(Clone)");
    if (worldPositionStays && parent) copy->transform()->SetPosition(original->transform()->position());
    std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
    RemapFn remap = [&map](ObjectId id) {
      auto it = std::lower_bound(map.begin(), map.end(), id.index, [](const auto& p, std::uint32_t idx) { return p.first.index < idx; });
      // The search compares the index only, so the whole id is checked here. An id from outside
      // the copied tree is returned unchanged: a reference to a sibling inside the tree moves to
      // the sibling's copy, while one to an object elsewhere still points there.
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
  // Under an outer hold the copy stays unawoken until a later activation.
  if (suspendLifecycle_ == 0) ActivateTree(copy);
  return copy;
}

// ---- game-code spellings ----------------------------------------------------------------------

void Destroy(GameObject* go, float delaySeconds) { Engine::Current().Destroy(go, delaySeconds); }
void Destroy(Component* c, float delaySeconds) { Engine::Current().Destroy(c, delaySeconds); }
void DestroyImmediate(GameObject* go) { Engine::Current().DestroyImmediate(go); }
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return Engine::Current().Instantiate(original, parent, worldPositionStays);
}

}  // namespace engine
