#pragma once
// A host for tests: it records every call in order, answers with results scripted per method,
// and runs an optional hook per method (to watch DoExit, say). Unscripted methods return
// monostate.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/host_bridge.h"

namespace engine {

class RecordingHost : public HostBridge {
 public:
  // Records the call, runs the method's hook, then returns the method's scripted result.
  // A hook may call the host again; that call is recorded after this one.
  HostValue Call(std::string_view method, const std::vector<HostValue>& args) override;

  // Every later call of `method` returns `result` (until changed).
  void SetResult(std::string method, HostValue result);
  // Every later call of `method` runs `hook` with the recorded call. An empty hook removes it.
  void SetHook(std::string method, std::function<void(const HostCall&)> hook);

  // All recorded calls, oldest first.
  const std::vector<HostCall>& Calls() const { return calls_; }
  // The recorded calls of one method, oldest first.
  std::vector<HostCall> CallsTo(std::string_view method) const;
  // Forgets the recorded calls; scripted results and hooks stay.
  void Clear() { calls_.clear(); }

 private:
  std::vector<HostCall> calls_;
  std::map<std::string, HostValue, std::less<>> results_;
  std::map<std::string, std::function<void(const HostCall&)>, std::less<>> hooks_;
};

}  // namespace engine
