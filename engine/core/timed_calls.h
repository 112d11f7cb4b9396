#pragma once
// Timed calls by method name (Invoke, InvokeRepeating), on scaled game time. A call is due at
// the first frame whose time reaches it, and never in the frame that scheduled it. A repeating
// call runs at most once a frame. Calls end with their component.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
struct MethodInfo;

class TimedCalls {
 public:
  void Schedule(Component* owner, const MethodInfo* method, float delay, float repeat);
  void Cancel(const Component* owner);
  void Cancel(const Component* owner, std::string_view method);
  bool IsScheduled(const Component* owner, std::string_view method) const;
  void RunDue();
  // Seconds of unscaled time until the earliest call is due (0: due now; infinity: none, or
  // the time scale is 0).
  double SecondsUntilDue() const;
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    Handle<Component> owner;
    const MethodInfo* method;
    double due;
    float repeat;  // <= 0: once
    std::uint64_t frame;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
};

}  // namespace engine
