/*
 * Runs coroutine routines from the engine's frame passes. Start() takes over a frame and runs it
 * to its first wait; each timed, frame or condition co_await becomes a RoutineWait stored in the
 * RoutineState, and Run() resumes the states whose wait is Due(). Stopping only marks a state
 * finished. Compact() destroys finished states, and the scheduler calls it only when depth_ is 0,
 * so no frame is destroyed while its own body is running.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Picks what runs when a body ends. A nested routine passes control straight to its parent, and
// `current` moves back first so that the next pass resumes the parent and not the ended child. A
// root has no parent, so the no-op handle returns control to Resume().
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(CoroutineHandle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent) {
    if (p.state) p.state->current = p.parent;
    return p.parent;
  }
  if (p.state) p.state->finished = true;
  return std::noop_coroutine();
}

// Rethrows the active exception only to learn its type. It is caught again here, so it does not
// travel through resume() into the scheduler's pass.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine '", state ? state->name : std::string(), "' failed: ", e.what());
  } catch (...) {
    Log::Error("routine '", state ? state->name : std::string(), "' failed");
  }
  if (state) state->finished = true;
}

// Leaves the wait where Due() reads it. Its serial is still 0 here; Resume() stamps it once
// control is back.
void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  if (state) state->wait = std::move(wait);
}

std::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(CoroutineHandle self) noexcept {
  promise_type& parentPromise = self.promise();
  promise_type& childPromise = child.promise();
  // Parent and state must be set before the child runs: the child's own waits go to the shared
  // state, and its end looks up the parent.
  childPromise.parent = self;
  childPromise.state = parentPromise.state;
  if (parentPromise.state) parentPromise.state->current = child;
  return child;  // runs the child now, up to its first wait
}

namespace {
RoutineWait MakeWait(WaitKind kind) {
  RoutineWait w;
  w.kind = kind;
  w.frame = Time::frameCount;
  return w;
}
}  // namespace

using P = Routine::promise_type;

P::WaitAwaiter P::await_transform(WaitForSeconds w) {
  RoutineWait r = MakeWait(WaitKind::Seconds);
  // The deadline is fixed once, at the co_await: 0.5 seconds awaited at time 10 is due in the
  // first frame pass that sees Time::time at 10.5 or more.
  r.until = Time::time + w.seconds;
  return {state, std::move(r)};
}
P::WaitAwaiter P::await_transform(WaitForSecondsRealtime w) {
  RoutineWait r = MakeWait(WaitKind::Realtime);
  r.until = Time::unscaledTime + w.seconds;
  return {state, std::move(r)};
}
P::WaitAwaiter P::await_transform(NextFrame) { return {state, MakeWait(WaitKind::Frame)}; }
P::WaitAwaiter P::await_transform(EndOfFrame) { return {state, MakeWait(WaitKind::EndOfFrame)}; }
P::WaitAwaiter P::await_transform(NextFixedStep) { return {state, MakeWait(WaitKind::FixedStep)}; }
P::WaitAwaiter P::await_transform(WaitUntil w) {
  RoutineWait r = MakeWait(WaitKind::Until);
  r.condition = std::move(w.condition);
  return {state, std::move(r)};
}
P::WaitAwaiter P::await_transform(WaitWhile w) {
  RoutineWait r = MakeWait(WaitKind::While);
  r.condition = std::move(w.condition);
  return {state, std::move(r)};
}
P::WaitAwaiter P::await_transform(Coroutine other) {
  RoutineWait r = MakeWait(WaitKind::Routine);
  r.other = other.id;
  return {state, std::move(r)};
}

RoutineState::~RoutineState() {
  // Destroying the root also frees nested children, since each NestedAwaiter lives in its parent's
  // frame and destroys the child it owns.
  if (root) root.destroy();
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  // Destroying a frame can run destructors that stop other routines: detach the list first.
  auto states = std::move(states_);
  states_.clear();
  states.clear();
}

Coroutine RoutineScheduler::Start(Component* owner, Routine routine, std::string name) {
  if (!routine.Valid()) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = nextId_++;
  state->owner = owner;
  state->name = std::move(name);
  state->root = routine.Release();
  state->root.promise().state = state.get();
  state->current = state->root;
  state->wait.serial = serial_;
  // The raw pointer survives growth of states_, which moves the unique_ptrs and not the states.
  // The id is copied before Resume() because Compact() may destroy a routine that ended at once.
  RoutineState* raw = state.get();
  states_.push_back(std::move(state));
  Coroutine c{raw->id};
  // Holds off Compact() while the body runs, so a routine can stop itself without its frame being
  // destroyed under it.
  ++depth_;
  Resume(*raw);
  --depth_;
  if (depth_ == 0) Compact();
  return c;
}

// Runs one routine up to its next wait. The old wait is cleared first, so a finished condition and
// its captures are dropped.
void RoutineScheduler::Resume(RoutineState& s) {
  if (s.finished) return;
  s.wait = {};
  s.wait.serial = serial_;
  s.current.resume();
  if (s.root.done()) s.finished = true;
  // Stamped again because the awaiter replaced the whole wait. With serial 0 left in place, Due()
  // could not tell that the wait began in this pass.
  s.wait.serial = serial_;
}

void RoutineScheduler::Stop(Coroutine c) {
  for (auto& s : states_)
    if (s && s->id == c.id) s->finished = true;
  if (depth_ == 0) Compact();
}

void RoutineScheduler::StopByName(const Component* owner, std::string_view name) {
  for (auto& s : states_)
    if (s && s->owner.Id() == owner->Id() && s->name == name) s->finished = true;
  if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& s : states_)
    if (s && s->owner.Id() == owner->Id()) s->finished = true;
  if (depth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(Coroutine c) const {
  for (const auto& s : states_)
    if (s && s->id == c.id) return !s->finished;
  return false;
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (const auto& s : states_)
    if (s && !s->finished) ++n;
  return n;
}

// Converts scaled waits to real seconds: 2 seconds of game time left at time scale 0.5 gives 4. At
// scale 0 a scaled wait has no due time and is skipped.
double RoutineScheduler::SecondsUntilTimedWait() const {
  double best = std::numeric_limits<double>::infinity();
  for (const auto& s : states_) {
    if (!s || s->finished) continue;
    const RoutineWait& w = s->wait;
    if (w.kind == WaitKind::Realtime) best = std::min(best, std::max(0.0, w.until - Time::unscaledTime));
    else if (w.kind == WaitKind::Seconds && Time::timeScale > 0)
      best = std::min(best, std::max(0.0, (w.until - Time::time) / Time::timeScale));
  }
  return best;
}

bool RoutineScheduler::Due(const RoutineState& s, WaitKind pass) const {
  const RoutineWait& w = s.wait;
  if (w.serial >= serial_) return false;  // began waiting during this pass
  // These two kinds skip the frame check below, so an EndOfFrame awaited in the frame pass is due
  // later in the same frame.
  switch (pass) {
    case WaitKind::EndOfFrame: return w.kind == WaitKind::EndOfFrame;
    case WaitKind::FixedStep: return w.kind == WaitKind::FixedStep;
    default: break;
  }
  if (w.frame >= Time::frameCount) return false;  // every frame wait lasts to the next frame
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    case WaitKind::Seconds: return Time::time >= w.until;
    case WaitKind::Realtime: return Time::unscaledTime >= w.until;
    case WaitKind::Until: return !w.condition || w.condition();
    case WaitKind::While: return !w.condition || !w.condition();
    // An id no longer in the list counts as not running, so waiting on an ended or empty Coroutine
    // is over at the next frame pass.
    case WaitKind::Routine: return !IsRunning(Coroutine{w.other});
    default: return false;
  }
}

void RoutineScheduler::Run(WaitKind pass) {
  // Raised before the loop, so waits from earlier passes have a lower serial and those begun
  // during this pass an equal one.
  ++serial_;
  ++depth_;
  // Routines started during the pass are appended and began waiting in this pass: the index
  // loop sees them but Due() skips them.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    RoutineState* s = states_[i].get();
    if (!s || s->finished) continue;
    // The owner is gone, so the body is not resumed; its frame is left for Compact().
    if (!s->owner) {
      s->finished = true;
      continue;
    }
    if (Due(*s, pass)) Resume(*s);
  }
  --depth_;
  if (depth_ == 0) Compact();
}

void RoutineScheduler::RunFramePass() { Run(WaitKind::Frame); }
void RoutineScheduler::RunFixedStepPass() { Run(WaitKind::FixedStep); }
void RoutineScheduler::RunEndOfFramePass() { Run(WaitKind::EndOfFrame); }

void RoutineScheduler::Compact() {
  // Frames are destroyed outside the iteration: their destructors may touch the scheduler.
  std::vector<std::unique_ptr<RoutineState>> dead;
  // The stable partition keeps the remaining routines in start order, which is the order Run()
  // resumes them in.
  auto it = std::stable_partition(states_.begin(), states_.end(),
                                  [](const auto& s) { return s && !s->finished; });
  for (auto d = it; d != states_.end(); ++d) dead.push_back(std::move(*d));
  states_.erase(it, states_.end());
  // Keeps a Stop() called from a frame's destructor from entering Compact() again. It only marks
  // its target, which a later Compact() removes.
  ++depth_;
  dead.clear();
  --depth_;
}

}  // namespace engine
