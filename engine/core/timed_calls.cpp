/*
 * Keeps one flat list of pending method calls and runs those whose scaled time has come.
 * Scheduling appends an entry, while cancelling only marks entries, so a called method may do
 * either without shifting the indices RunDue is looping over. Marked entries are skipped and swept
 * out once that loop ends.
 */
#include "engine/core/timed_calls.h"

#include <algorithm>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/reflect/type_info.h"

namespace engine {

void TimedCalls::Schedule(Component* owner, const MethodInfo* method, float delay, float repeat) {
  calls_.push_back({owner, method, Time::time + std::max(0.0f, delay), repeat, Time::frameCount});
}

void TimedCalls::Cancel(const Component* owner) {
  for (auto& c : calls_)
    if (c.owner.Id() == owner->Id()) c.cancelled = true;
}

void TimedCalls::Cancel(const Component* owner, std::string_view method) {
  for (auto& c : calls_)
    if (c.owner.Id() == owner->Id() && c.method->name == method) c.cancelled = true;
}

bool TimedCalls::IsScheduled(const Component* owner, std::string_view method) const {
  for (const auto& c : calls_)
    if (!c.cancelled && c.owner.Id() == owner->Id() && c.method->name == method) return true;
  return false;
}

double TimedCalls::SecondsUntilDue() const {
  double best = std::numeric_limits<double>::infinity();
  // Scaled time stands still at this scale, and the division below would have no meaning.
  // Otherwise a call due at 3 with time at 2 and scale 0.5 is 2 real seconds away.
  if (Time::timeScale <= 0) return best;
  for (const auto& c : calls_)
    if (!c.cancelled) best = std::min(best, std::max(0.0, (c.due - Time::time) / Time::timeScale));
  return best;
}

void TimedCalls::RunDue() {
  // Calls scheduled while running are appended; the index loop reaches them but they are
  // never due in the frame that made them.
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    Call& c = calls_[i];
    if (c.cancelled) continue;
    Component* owner = c.owner.Get();
    if (!owner || owner->engineState().destroyed) {
      c.cancelled = true;
      continue;
    }
    if (c.frame >= Time::frameCount || Time::time < c.due) continue;
    // Copied out, and the entry updated before the call, because the method may schedule more
    // calls and reallocate calls_, leaving c dangling.
    const MethodInfo* m = c.method;
    if (c.repeat > 0) {
      c.due += c.repeat;
      // With repeat 0.1, due 1.0 and time 1.35, the next due would be 1.1, already past, so it
      // becomes 1.45 and the missed runs are dropped.
      if (c.due <= Time::time) c.due = Time::time + c.repeat;  // at most once a frame
      c.frame = Time::frameCount;
    } else {
      c.cancelled = true;
    }
    m->call(owner, Value{});
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
}

}  // namespace engine
