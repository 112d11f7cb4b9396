#pragma once
// EventBinding: what a button click or another authored event calls. Content binds it to
// methods by name on objects of the scene; code may add listeners at run time.
//   "onClick": [{"target": "Canvas/Main", "method": "ChoseNextScene", "arg": 3}]
// The target component is the first on the target object that has the method (or the one
// named by "component"). Targets and methods are resolved when the content loads.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/value.h"

namespace engine {

struct MethodInfo;

struct BoundCall {
  std::string targetPath;  // as written, for messages and for finding a button by method
  std::string method;
  Value argument;
  Handle<Component> component;
  const MethodInfo* resolved = nullptr;
};

class EventBinding {
 public:
  std::vector<BoundCall> calls;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Calls every bound method (skipping those whose component died), then every listener.
  void Invoke() const;
  // True when a bound call names this method (and this argument, when one is given).
  bool BindsMethod(std::string_view method, const Value* argument = nullptr) const;
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
