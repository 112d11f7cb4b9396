#pragma once
// Routines: resumable steps of game logic written as C++20 coroutines returning Routine.
//
//   Routine Fade() {
//     co_await WaitForSeconds{0.5f};   // scaled game time; at least until the next frame
//     co_await NextFrame{};            // the next frame's routine pass (after Update)
//     co_await EndOfFrame{};           // after drawing, in this frame
//     co_await NextFixedStep{};        // after the next fixed step's physics
//     co_await WaitUntil{[&] { return done; }};  // checked once a frame, from the next frame
//     co_await OtherRoutine();         // runs it at once, resumes here when it ends
//   }
//
// A component starts a routine with StartCoroutine; the engine's RoutineScheduler owns it
// from then on. A routine ends when its body returns, when it is stopped, when its component
// is destroyed, or when its object is hidden. Every wait but EndOfFrame lasts at least until
// the next frame, even WaitForSeconds{0}.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
struct RoutineState;

struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct NextFrame {};
struct EndOfFrame {};
struct NextFixedStep {};
// A condition for WaitUntil / WaitWhile. GCC 12 destroys a lambda twice when the lambda is a
// temporary inside a co_await expression and owns something (a captured shared_ptr, string
// ...): write such a lambda on a line of its own and pass it by name. Lambdas that capture
// only `this`, references or plain values may stay inline; the constructor refuses the rest.
template <class F>
inline constexpr bool kSafeInlineCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>;

struct WaitUntil {
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, WaitUntil>>>
  WaitUntil(F&& f) : condition(std::forward<F>(f)) {  // NOLINT: implicit on purpose
    static_assert(kSafeInlineCondition<F>,
                  "a lambda that owns captures must be named before co_await WaitUntil{name}");
  }
  std::function<bool()> condition;
};
struct WaitWhile {
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, WaitWhile>>>
  WaitWhile(F&& f) : condition(std::forward<F>(f)) {  // NOLINT: implicit on purpose
    static_assert(kSafeInlineCondition<F>,
                  "a lambda that owns captures must be named before co_await WaitWhile{name}");
  }
  std::function<bool()> condition;
};

// A started routine, for StopCoroutine and for waiting on it from another routine.
struct Coroutine {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Coroutine&) const = default;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(CoroutineHandle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  CoroutineHandle Release() { CoroutineHandle h = handle_; handle_ = {}; return h; }

 private:
  CoroutineHandle handle_;
};

enum class WaitKind { None, Frame, Seconds, Realtime, EndOfFrame, FixedStep, Until, While, Routine };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;            // Seconds / Realtime: the clock value to reach
  std::uint64_t frame = 0;     // frame in which the wait began
  std::uint64_t serial = 0;    // scheduler pass in which the wait began
  std::function<bool()> condition;
  std::uint64_t other = 0;     // Routine: id of the routine waited for
};

struct Routine::promise_type {
  RoutineState* state = nullptr;
  std::coroutine_handle<> parent;  // the routine awaiting this one, if nested

  Routine get_return_object() { return Routine{CoroutineHandle::from_promise(*this)}; }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(CoroutineHandle h) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  struct WaitAwaiter {
    RoutineState* state;
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
  };
  // Owns the child's frame while the parent waits on it.
  struct NestedAwaiter {
    CoroutineHandle child;
    explicit NestedAwaiter(CoroutineHandle c) : child(c) {}
    NestedAwaiter(const NestedAwaiter&) = delete;
    ~NestedAwaiter() { if (child) child.destroy(); }
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(CoroutineHandle self) noexcept;
    void await_resume() const noexcept {}
  };

  WaitAwaiter await_transform(WaitForSeconds w);
  WaitAwaiter await_transform(WaitForSecondsRealtime w);
  WaitAwaiter await_transform(NextFrame);
  WaitAwaiter await_transform(EndOfFrame);
  WaitAwaiter await_transform(NextFixedStep);
  WaitAwaiter await_transform(WaitUntil w);
  WaitAwaiter await_transform(WaitWhile w);
  WaitAwaiter await_transform(Coroutine other);
  NestedAwaiter await_transform(Routine&& child) { return NestedAwaiter{child.Release()}; }
  NestedAwaiter await_transform(Routine& child) { return NestedAwaiter{child.Release()}; }
};

struct RoutineState {
  std::uint64_t id = 0;
  Handle<Component> owner;
  std::string name;                  // the method name when started by name
  Routine::CoroutineHandle root;              // owned: destroyed with the state
  std::coroutine_handle<> current;   // innermost routine to resume
  RoutineWait wait;
  bool finished = false;
  ~RoutineState();
};

// Runs every routine of the engine. Main thread only.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  Coroutine Start(Component* owner, Routine routine, std::string name = {});
  void Stop(Coroutine c);
  void StopByName(const Component* owner, std::string_view name);
  void StopAll(const Component* owner);
  bool IsRunning(Coroutine c) const;
  std::size_t Count() const;
  // Seconds of unscaled time until the earliest timed wait (WaitForSeconds, scaled by the time
  // scale, or WaitForSecondsRealtime) is due; 0 when one is due now, infinity when no routine
  // waits for a time. Other waits (frames, conditions) are not counted: a caller that sleeps
  // between frames keeps its own bound for those.
  double SecondsUntilTimedWait() const;

  // The frame's passes; see the engine's frame order.
  void RunFramePass();       // after Update: frame, time, condition and routine waits
  void RunFixedStepPass();   // after each fixed step
  void RunEndOfFramePass();  // after drawing
  void Clear();

 private:
  void Run(WaitKind pass);
  bool Due(const RoutineState& s, WaitKind pass) const;
  void Resume(RoutineState& s);
  void Compact();

  std::vector<std::unique_ptr<RoutineState>> states_;
  std::uint64_t nextId_ = 1;
  std::uint64_t serial_ = 1;
  int depth_ = 0;  // >0 while a pass runs: removal is deferred
};

}  // namespace engine
