#pragma once
// One-per-run services. A service class derives from Singleton<Self> beside Component and
// claims the role in Awake (or Start):
//
//   void SoundManager::Awake() {
//     if (!ClaimInstance()) return;   // a copy: it destroys itself at the end of the frame
//     ...
//   }
//
// The first object to claim keeps the role and, by default, survives scene loads; every later
// copy is destroyed (its own remaining steps still run in that call if it goes on). Instance()
// is null until a claim, and again once the holder is destroyed.

#include "engine/core/object.h"

namespace engine {

class GameObject;
void DestroyObjectOfComponent(Object* component);   // defined with the engine
void KeepAcrossLoadsOfComponent(Object* component);

template <class T> class Singleton {
 public:
  static T* Instance() { return instance_.Get(); }
  static bool HasInstance() { return instance_.Get() != nullptr; }

 protected:
  // True when this object became the instance; false when another one holds it, in which case
  // this object is scheduled for destruction at the end of the frame.
  bool ClaimInstance(bool keepAcrossLoads = true) {
    T* self = static_cast<T*>(this);
    T* current = instance_.Get();
    if (current && current != self) {
      DestroyObjectOfComponent(self);
      return false;
    }
    instance_ = self;
    if (keepAcrossLoads) KeepAcrossLoadsOfComponent(self);
    return true;
  }
  // Gives the role up (a service that ends itself).
  void ReleaseInstance() {
    if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
  }

 private:
  static inline Handle<T> instance_;
};

}  // namespace engine
