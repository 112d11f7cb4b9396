#pragma once
// GameObject: a named node of the scene graph with a tag, an active flag, a Transform (or
// RectTransform, for interface elements) and components. Game objects are owned by the
// engine's object store; the hierarchy is kept by their transforms. Scripts never delete
// them: Destroy() runs at the end of the frame (or later), DestroyImmediate() at once.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/value.h"

namespace engine {

class Component;
class Transform;
class RectTransform;
class Scene;
struct TypeInfo;

class GameObject : public Object {
 public:
  // Creates an active root object in the active scene with a plain Transform (or a
  // RectTransform when rect is true). Prefer Instantiate for authored content.
  static GameObject* Create(std::string name, bool rect = false);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer = 0;

  Transform* transform() const { return transform_; }
  RectTransform* rectTransform() const;  // null for a plain Transform

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object and its subtree: OnEnable/OnDisable follow, routines of the
  // subtree's components stop when it is hidden, and Awake runs at the first showing.
  void SetActive(bool active);

  Scene* scene() const { return scene_; }

  // Adds a component by type. Awake and OnEnable run at once when the object is active.
  template <class T> T* AddComponent() {
    T* c = new T();
    AdoptComponent(std::unique_ptr<Component>(c), nullptr);
    return c;
  }
  // Adds a component of a registered type name; null (and a logged error) when unknown.
  Component* AddComponent(std::string_view typeName);

  template <class T> T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->engineState().destroyed) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->engineState().destroyed) out.push_back(t);
    return out;
  }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  Component* GetComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the method of that name on every component here that has it (no receiver is fine).
  void SendMessage(std::string_view methodName, const Value& arg = {}) const;
  // The same for this object and every descendant.
  void BroadcastMessage(std::string_view methodName, const Value& arg = {}) const;

  // Finds a descendant by a path of names relative to this object ("Mask/Dirt/Dirt1"),
  // inactive ones included. Null when any step is missing.
  GameObject* FindChild(std::string_view path) const;
  // Finds a descendant of any depth by name, breadth first; inactive ones included.
  GameObject* FindDescendant(std::string_view name) const;

  // Finds an active object by name, or by path ("CAR/Mask/Dirt/Dirt1") in the loaded scenes;
  // null when none. A path's first name is looked for among the roots first, then at any depth
  // (breadth first), so "CAR/Wheel1/Valwe" is found under a holder too; a leading "/" ("/CAR/...")
  // allows roots only. Every object on the path must be active (inactive ones: FindChild from a
  // parent, or FindPath).
  static GameObject* Find(std::string_view nameOrPath);
  // The same search over these trees: the first object named as the path's first part (roots
  // first, then breadth first), then the rest of the path below it, trying each candidate in
  // turn. Inactive objects count when includeInactive; templates too (for checking prefabs).
  static GameObject* FindPath(const std::vector<Transform*>& roots, std::string_view path, bool includeInactive);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Engine bookkeeping; not for game code.
  GameObject(std::string name, Scene* scene, bool rect);
  ~GameObject() override;
  Component* AdoptComponent(std::unique_ptr<Component> component, const TypeInfo* type);
  void SetSceneRecursive(Scene* scene);
  void RefreshActiveInHierarchy(bool parentActive);
  bool pendingDestroy = false;
  bool isTemplate = false;  // part of a prefab kept by the asset cache: no lifecycle, not found
  std::vector<std::unique_ptr<Component>>& mutableComponents() { return components_; }

 private:
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/transform.h"
