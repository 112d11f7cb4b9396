#pragma once
// Component: behaviour attached to a GameObject. The engine calls the lifecycle in this order:
//   Awake        once, when the object is first active in the hierarchy (at creation if active)
//   OnEnable     each time the component becomes enabled while its object is active
//   Start        once, before the component's first Update, if it is enabled and active
//   FixedUpdate  each fixed step (0.02 s of game time)
//   Update       each frame, LateUpdate after every Update of the frame
//   OnDisable    when it stops being enabled-and-active, and before OnDestroy
//   OnDestroy    once, when the component or its object is destroyed
// OnApplicationPause(paused) and OnApplicationQuit go to every live component.
// Routines (coroutines), timed calls and messages are started through the component, and all
// of them end when the component is destroyed; routines also end when its object is hidden.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/reflect/value.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct TypeInfo;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  // The registered type (name, fields, methods) of this component.
  const TypeInfo& Type() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Lifecycle; see the file comment.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // 2D trigger contacts, delivered after the physics step that caused them.
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

  // Routines. A routine runs at once up to its first co_await. Stopping one destroys its frame.
  Coroutine StartCoroutine(Routine routine);
  // Starts the routine method registered under this name (optionally with one argument).
  // Unknown names are logged and return an empty Coroutine.
  Coroutine StartCoroutine(std::string_view methodName, const Value& arg = {});
  void StopCoroutine(Coroutine routine);
  void StopCoroutine(std::string_view methodName);  // every routine started by that name
  void StopAllCoroutines();

  // Timed calls of registered zero-argument methods, in seconds of scaled game time.
  void Invoke(std::string_view methodName, float delaySeconds);
  void InvokeRepeating(std::string_view methodName, float delaySeconds, float repeatSeconds);
  void CancelInvoke();                            // all timed calls of this component
  void CancelInvoke(std::string_view methodName);  // those of one method
  bool IsInvoking(std::string_view methodName) const;

  // Calls the method of that name on every component of this object that has it.
  // No receiver is not an error.
  void SendMessage(std::string_view methodName, const Value& arg = {}) const;

  // Engine bookkeeping; not for game code.
  struct EngineState {
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool destroyed = false;      // Destroy ran: no more callbacks
    std::size_t updateSlot = static_cast<std::size_t>(-1);
  };
  EngineState& engineState() { return state_; }
  void AttachTo(GameObject* owner, const TypeInfo* type);

 private:
  GameObject* gameObject_ = nullptr;
  mutable const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  EngineState state_;
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace engine
