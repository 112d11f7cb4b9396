/*
 * Stores each call before running its hook and looks up the scripted result last. Hooks and
 * results are kept per method name and survive Clear.
 */
#include "engine/host/recording_host.h"

namespace engine {

HostValue RecordingHost::Call(std::string_view method, const std::vector<HostValue>& args) {
  calls_.push_back({std::string(method), args});
  if (auto hook = hooks_.find(method); hook != hooks_.end()) {
    // A copy of both: the hook may call back into the host, growing calls_ or replacing hooks.
    HostCall call = calls_.back();
    auto fn = hook->second;
    fn(call);
  }
  // Looked up after the hook, so a result that the hook sets already applies to this call.
  auto result = results_.find(method);
  return result == results_.end() ? HostValue{} : result->second;
}

void RecordingHost::SetResult(std::string method, HostValue result) {
  results_.insert_or_assign(std::move(method), std::move(result));
}

void RecordingHost::SetHook(std::string method, std::function<void(const HostCall&)> hook) {
  // An empty hook is erased instead of stored, because Call invokes whatever it finds.
  if (hook)
    hooks_.insert_or_assign(std::move(method), std::move(hook));
  else
    hooks_.erase(method);
}

std::vector<HostCall> RecordingHost::CallsTo(std::string_view method) const {
  std::vector<HostCall> out;
  for (const auto& call : calls_)
    if (call.method == method) out.push_back(call);
  return out;
}

}  // namespace engine
