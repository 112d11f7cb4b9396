/*
 * Plays the states of a controller: it advances the state's time, fires the clip events passed,
 * takes transitions and writes the clip's values to the bound targets. Evaluate drives this once a
 * frame, going from FireEvents to WritePose to Take and round again while transitions follow each
 * other. Each state entry goes through EnterState, which bumps serial_; code that calls out to
 * events or property writes compares it afterwards to learn that the state was switched underneath
 * it. Calls by name run EnsureInit first, so they work before Awake and after the controller field
 * was reassigned.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"

namespace engine {
namespace {

constexpr double kEpsilon = 1e-6;  // seconds; absorbs rounding of summed frame times
constexpr int kMaxTransitionsPerFrame = 8;
constexpr int kMaxLoopsPerFrame = 64;  // event passes of a very short looping clip in one frame

// GetCurrentStateName returns a reference, so the empty name has to outlive the call.
const std::string kNoState;

}  // namespace

BRAMBLET_REGISTER(Animator, "Animator", Component) {
  t.Field("controller", &Animator::controller);
  t.Field("speed", &Animator::speed);
  t.Field("updateMode", &Animator::updateMode);
  t.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
  t.Method("Rebind", &Animator::Rebind);
}

// ---- lifecycle -------------------------------------------------------------------------------

Animator::~Animator() {
  // Still enrolled: the roster holds a raw pointer to this object, which must be cleared before
  // the memory goes.
  if (rosterSlot != static_cast<std::size_t>(-1))
    if (AnimationSystem* s = AnimationSystem::Current()) s->Withdraw(this);
}

void Animator::Awake() { EnsureInit(); }

void Animator::OnEnable() {
  // Set by OnDisable. Init then starts over although the controller is the same; otherwise the
  // state goes on from where it stopped.
  if (needsReset_) {
    needsReset_ = false;
    Init();
  } else {
    EnsureInit();
  }
  if (AnimationSystem* s = AnimationSystem::Current()) s->Enrol(this);
}

void Animator::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::Current()) s->Withdraw(this);
  needsReset_ = !keepStateOnDisable;
}

void Animator::EnsureInit() {
  // params_, bound_ and state_ hold values and indices that belong to active_, so a reassigned
  // controller field means rebuilding them all. Parameter values set under the old controller are
  // dropped.
  if (!initialized_ || controller != active_) Init();
}

void Animator::Init() {
  initialized_ = true;
  active_ = controller;
  params_.clear();
  bound_.clear();
  // Reset before the early return below, so that without a controller the getters find no state to
  // index.
  state_ = -1;
  time_ = 0;
  if (!active_) return;
  params_.resize(active_->parameters.size());
  for (std::size_t i = 0; i < params_.size(); ++i) {
    const AnimatorParameter& p = active_->parameters[i];
    // Numbers are kept in both forms, so either getter works on either type: a Float default of
    // 2.7 reads as 2 through GetInteger.
    params_[i].f = p.type == AnimatorParameterType::Int ? static_cast<float>(p.defaultInt) : p.defaultFloat;
    params_[i].i = p.type == AnimatorParameterType::Int ? p.defaultInt : static_cast<int>(p.defaultFloat);
    params_[i].b = p.defaultBool;
  }
  if (!active_->states.empty()) EnterState(active_->defaultState, 0.0f);
}

// ---- states ----------------------------------------------------------------------------------

void Animator::EnterState(int state, float normalizedTime) {
  state_ = state;
  const AnimatorState& st = active_->states[static_cast<std::size_t>(state)];
  // A fraction of the state's length: 0.5 of a state lasting 2 s starts it at 1 s.
  time_ = std::max(0.0, static_cast<double>(normalizedTime) * st.length());
  fresh_ = true;
  // Evaluate gives a state no time in the frame stamped here, since it was entered part way
  // through that frame.
  enteredFrame_ = Time::frameCount;
  ++serial_;
  // Bound entries index the curves of one clip, so they are rebuilt on each entry. Their lastKey
  // starts at -1 again, which makes stepped values get written anew.
  BindCurves();
}

const AnimationClip* Animator::CurrentClip() const {
  if (!active_ || state_ < 0) return nullptr;
  return active_->states[static_cast<std::size_t>(state_)].clip.get();
}

void Animator::BindCurves() {
  bound_.clear();
  const AnimationClip* clip = CurrentClip();
  if (!clip || !gameObject()) return;
  // All failures of a clip are logged at its first failing bind and the clip is then remembered,
  // so entering the state again stays quiet. Curves that do bind still play.
  bool warn = std::find(bindWarned_.begin(), bindWarned_.end(), clip) == bindWarned_.end();
  bool warned = false;
  for (std::size_t i = 0; i < clip->curves.size(); ++i) {
    const AnimationClip::Curve& c = clip->curves[i];
    GameObject* target = c.path.empty() ? gameObject() : gameObject()->FindChild(c.path);
    std::string error;
    BoundCurve b;
    b.curve = static_cast<int>(i);
    if (!target) {
      error = "no object '" + c.path + "'";
    } else if (b.target.Bind(target, c.property, error)) {
      // WritePose chooses between WriteDiscrete and Write by the curve alone, so the target must
      // be of the same kind.
      if (c.discrete() != b.target.discrete()) {
        error = c.property.Describe() + (c.discrete() ? " takes numbers, not texts" : " takes texts, not numbers");
      } else {
        bound_.push_back(std::move(b));
        continue;
      }
    }
    if (warn) {
      Log::Warning("Animator '", gameObject()->name(), "': clip '", clip->name, "' cannot animate ",
                   c.path.empty() ? "" : c.path + " ", c.property.Describe(), ": ", error);
      warned = true;
    }
  }
  if (warned) bindWarned_.push_back(clip);
}

void Animator::Rebind() {
  EnsureInit();
  BindCurves();
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  EnsureInit();
  // Only logged: the state is still looked up and played.
  if (layer > 0) WarnOnce("layer " + std::to_string(layer) + " (there is one layer)");
  int s = active_ ? active_->FindState(stateName) : -1;
  if (s < 0) {
    WarnOnce("state '" + std::string(stateName) + "'");
    return;
  }
  // A negative, infinite or NaN time means the start. The pose is not written here but by
  // Evaluate.
  EnterState(s, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f);
}

const std::string& Animator::GetCurrentStateName() const {
  // A query may be the first call made on the animator, so even const getters have to run the lazy
  // setup.
  const_cast<Animator*>(this)->EnsureInit();
  if (!active_ || state_ < 0) return kNoState;
  return active_->states[static_cast<std::size_t>(state_)].name;
}

bool Animator::IsInState(std::string_view stateName) const {
  const std::string& current = GetCurrentStateName();
  constexpr std::string_view kLayerPrefix = "Base Layer.";
  // "Base Layer.Open" and "Open" both match the state named Open.
  if (stateName.substr(0, kLayerPrefix.size()) == kLayerPrefix) stateName.remove_prefix(kLayerPrefix.size());
  return !current.empty() && current == stateName;
}

bool Animator::HasState(std::string_view stateName) const {
  const_cast<Animator*>(this)->EnsureInit();
  return active_ && active_->FindState(stateName) >= 0;
}

double Animator::GetStateTime() const {
  const_cast<Animator*>(this)->EnsureInit();
  return state_ >= 0 ? time_ : 0.0;
}

float Animator::GetNormalizedTime() const {
  const_cast<Animator*>(this)->EnsureInit();
  if (!active_ || state_ < 0) return 0.0f;
  // time_ is not wrapped when a state loops, so 3 s into a state of length 2 gives 1.5.
  return static_cast<float>(time_ / active_->states[static_cast<std::size_t>(state_)].length());
}

// ---- parameters ------------------------------------------------------------------------------

void Animator::WarnOnce(std::string_view what) const {
  // The whole text is the key, so one missing parameter asked for through two different calls is
  // logged twice.
  for (const auto& w : warned_)
    if (w == what) return;
  warned_.emplace_back(what);
  std::string owner = gameObject() ? gameObject()->name() : std::string("?");
  if (!active_) Log::Warning("Animator '", owner, "' has no controller (", what, " ignored)");
  else Log::Warning("Animator '", owner, "': controller '", active_->name, "' has no ", what);
}

// Gives null when the name is unknown or there is no controller. The parameter's type is not
// checked. The pointer leads into params_, which Init rebuilds, so use it at once and do not keep
// it.
Animator::ParameterValue* Animator::Param(std::string_view name, const char* call) {
  EnsureInit();
  int i = active_ ? active_->FindParameter(name) : -1;
  if (i < 0) {
    WarnOnce(std::string("parameter '") + std::string(name) + "' (" + call + ")");
    return nullptr;
  }
  return &params_[static_cast<std::size_t>(i)];
}

const Animator::ParameterValue* Animator::Param(std::string_view name, const char* call) const {
  return const_cast<Animator*>(this)->Param(name, call);
}

void Animator::SetTrigger(std::string_view name) {
  if (ParameterValue* p = Param(name, "SetTrigger")) p->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (ParameterValue* p = Param(name, "ResetTrigger")) p->b = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (ParameterValue* p = Param(name, "SetBool")) p->b = value;
}

bool Animator::GetBool(std::string_view name) const {
  const ParameterValue* p = Param(name, "GetBool");
  return p && p->b;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (ParameterValue* p = Param(name, "SetInteger")) {
    // ConditionsHold reads i for Int parameters and f for the others, so both have to follow every
    // set.
    p->i = value;
    p->f = static_cast<float>(value);
  }
}

int Animator::GetInteger(std::string_view name) const {
  const ParameterValue* p = Param(name, "GetInteger");
  return p ? p->i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (ParameterValue* p = Param(name, "SetFloat")) {
    p->f = value;
    p->i = static_cast<int>(value);
  }
}

float Animator::GetFloat(std::string_view name) const {
  const ParameterValue* p = Param(name, "GetFloat");
  return p ? p->f : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
  const_cast<Animator*>(this)->EnsureInit();
  return active_ && active_->FindParameter(name) >= 0;
}

// ---- transitions -----------------------------------------------------------------------------

bool Animator::ConditionsHold(int transition) const {
  const AnimatorTransition& tr = active_->transitions[static_cast<std::size_t>(transition)];
  // All conditions must hold. A transition without conditions passes, which leaves the decision to
  // its exit time.
  for (const AnimatorCondition& c : tr.conditions) {
    const ParameterValue& v = params_[static_cast<std::size_t>(c.parameter)];
    const bool isInt = active_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.b; break;
      case AnimatorConditionMode::IfNot: ok = !v.b; break;
      case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
      case AnimatorConditionMode::Less: ok = number < c.threshold; break;
      // Int parameters compare with the rounded threshold, so 2.6 means 3; other numbers must
      // match exactly.
      case AnimatorConditionMode::Equals: ok = isInt ? v.i == static_cast<int>(std::lround(c.threshold)) : number == c.threshold; break;
      case AnimatorConditionMode::NotEquals: ok = isInt ? v.i != static_cast<int>(std::lround(c.threshold)) : number != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitReached(int transition, double t) const {
  const AnimatorTransition& tr = active_->transitions[static_cast<std::size_t>(transition)];
  if (!tr.hasExitTime) return true;
  const AnimatorState& st = active_->states[static_cast<std::size_t>(state_)];
  const double len = st.length();
  // Here exitTime counts from the state's start: 1.5 on a state of length 2 is reached at 3 s and
  // stays reached.
  if (tr.exitTime >= 1.0f || !st.looping()) return t + kEpsilon >= tr.exitTime * len;
  double n = t / len;
  // A looping state compares the fraction of the current loop. With length 2 and exitTime 0.75, t
  // = 3.6 gives 0.8 and passes, while t = 4.2 gives 0.1 and does not. Dividing kEpsilon by len
  // turns seconds into a fraction.
  return n - std::floor(n) + kEpsilon / len >= tr.exitTime;
}

double Animator::NextExitPoint(int transition, double after) const {
  const AnimatorTransition& tr = active_->transitions[static_cast<std::size_t>(transition)];
  const AnimatorState& st = active_->states[static_cast<std::size_t>(state_)];
  const double len = st.length();
  // This single point may lie at or before `after`; Evaluate discards it then.
  if (tr.exitTime >= 1.0f || !st.looping()) return tr.exitTime * len;
  // With length 2, exitTime 0.75 and after = 3.6, this loop's point is 3.5, already passed, so the
  // result is 5.5.
  double p = (std::floor(after / len) + tr.exitTime) * len;
  if (p <= after) p += len;
  return p;
}

int Animator::FindReadyTransition(double t) const {
  // Transitions from any state come before the state's own, and within a list the first ready one
  // wins.
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<int>& list =
        pass == 0 ? active_->anyStateTransitions : active_->states[static_cast<std::size_t>(state_)].transitions;
    for (int i : list) {
      const AnimatorTransition& tr = active_->transitions[static_cast<std::size_t>(i)];
      // Without this, an any-state transition into the current state would restart it for as long
      // as its conditions hold.
      if (tr.from < 0 && tr.to == state_ && !tr.canTransitionToSelf) continue;
      if (ConditionsHold(i) && ExitReached(i, t)) return i;
    }
  }
  return -1;
}

void Animator::Take(int transition) {
  const AnimatorTransition& tr = active_->transitions[static_cast<std::size_t>(transition)];
  // Only triggers this transition used are cleared, so a later step of the same frame cannot act
  // on them again. Other triggers stay set.
  for (const AnimatorCondition& c : tr.conditions)
    if (active_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      params_[static_cast<std::size_t>(c.parameter)].b = false;
  EnterState(tr.to, tr.offset);
}

// ---- evaluation ------------------------------------------------------------------------------

bool Animator::FireEvents(double a, double b) {
  // Read and cleared together: only the first range after entering a state includes its start,
  // even when a equals b.
  const bool inclusive = fresh_;
  fresh_ = false;
  const AnimationClip* clip = CurrentClip();
  if (!clip || clip->events.empty() || b < a) return true;
  const AnimatorState& st = active_->states[static_cast<std::size_t>(state_)];
  const double len = clip->length;
  const bool loop = st.looping() && len > 0;
  const Handle<Component> self(this);
  const std::uint32_t serial = serial_;
  // st refers into this controller too, so it has to stay alive for the whole loop.
  const std::shared_ptr<AnimatorController> keep = active_;  // an event may replace the controller
  // Open at a and closed at b, so the ranges 0 to 0.5 and 0.5 to 1 fire an event at 0.5 once, in
  // the first.
  auto due = [&](double t) { return (inclusive ? t >= a - kEpsilon : t > a + kEpsilon) && t <= b + kEpsilon; };
  // With length 1, a = 0.9 and b = 2.1, loops 0 to 2 are walked, and an event at 0.5 is due only
  // at 1.5.
  long long firstLoop = loop ? static_cast<long long>(std::floor(a / len)) : 0;
  long long lastLoop = loop ? static_cast<long long>(std::floor((b + kEpsilon) / len)) : 0;
  // Events in loops past this cap are dropped, which bounds the work of one long frame.
  lastLoop = std::min(lastLoop, firstLoop + kMaxLoopsPerFrame);
  for (long long k = firstLoop; k <= lastLoop; ++k) {
    const double base = static_cast<double>(k) * len;
    for (const AnimationClip::Event& e : clip->events) {
      const double t = base + e.time;
      if (!due(t)) continue;
      // Each occurrence of an event has one time; passes never overlap, so it fires once.
      GameObject* go = gameObject();
      if (!go) return false;
      go->SendMessage(e.method, e.arg);
      if (!self) return false;  // destroyed by the event: touch nothing
      // The rest of the range belongs to a state that was left. The controller is compared as well
      // because Init does not bump serial_ when the new one is null or has no states.
      if (serial_ != serial || active_ != keep) return false;
    }
  }
  return true;
}

void Animator::WritePose() {
  const AnimationClip* clip = CurrentClip();
  if (!clip) return;
  const AnimatorState& st = active_->states[static_cast<std::size_t>(state_)];
  const double len = clip->length;
  double t = time_;
  // At 2.5 s a looping clip of length 1 is sampled at 0.5; one that does not loop holds its end.
  if (len > 0) t = st.looping() ? std::fmod(time_, len) : std::min(time_, len);
  else t = 0;
  // A write may switch the state and so rebuild bound_, after which b and the clip must not be
  // used again.
  const std::uint32_t serial = serial_;
  const Handle<Component> self(this);
  // Evaluate fills one float per channel, so a bound curve may have at most four.
  float values[4];
  for (std::size_t i = 0; i < bound_.size(); ++i) {
    BoundCurve& b = bound_[i];
    const AnimationClip::Curve& c = clip->curves[static_cast<std::size_t>(b.curve)];
    if (c.stepped) {
      int key = c.curve.KeyIndexAt(static_cast<float>(t));
      // Between key changes the property is left alone, so values set by game code survive. A
      // curve without keys gives -1, the initial lastKey, and is skipped before anything is
      // indexed with it.
      if (key == b.lastKey) continue;
      b.lastKey = key;
      if (c.discrete()) {
        b.target.WriteDiscrete(c.discreteValues[static_cast<std::size_t>(key)]);
      } else {
        c.curve.Evaluate(static_cast<float>(t), values);
        b.target.Write(values);
      }
    } else {
      c.curve.Evaluate(static_cast<float>(t), values);
      b.target.Write(values);
    }
    // Showing an object runs its Awake/OnEnable, which may switch this animator's state.
    if (!self || serial_ != serial) return;
  }
}

void Animator::Evaluate(float deltaSeconds) {
  if (!initialized_ || controller != active_) {
    // A controller given in code since the last frame: it plays from the frame's start.
    Init();
    // Init stamped the current frame through EnterState; undoing that lets the state advance by
    // the full delta.
    enteredFrame_ = static_cast<std::uint64_t>(-1);
  }
  if (!active_ || state_ < 0) return;
  const Handle<Component> self(this);
  // Time left in the frame before the state's own speed. When it is 0 the steps below still run,
  // so start events fire, conditions are checked and the pose is written.
  double remaining = enteredFrame_ == Time::frameCount ? 0.0 : std::max(0.0f, deltaSeconds) * std::max(0.0f, speed);
  // The pass that reaches the limit takes no transition and just plays out the remaining time,
  // which ends chains such as two states leading to each other.
  for (int step = 0; step <= kMaxTransitionsPerFrame; ++step) {
    const AnimatorState& st = active_->states[static_cast<std::size_t>(state_)];
    const double stateSpeed = st.speed;
    const double a = time_;
    const double b = a + remaining * stateSpeed;
    const std::uint32_t serial = serial_;

    // The earliest exit-time transition reached inside this frame's advance.
    int best = -1;
    double bestAt = 0;
    if (b > a && step < kMaxTransitionsPerFrame) {
      for (int pass = 0; pass < 2; ++pass) {
        const std::vector<int>& list = pass == 0 ? active_->anyStateTransitions : st.transitions;
        for (int i : list) {
          const AnimatorTransition& tr = active_->transitions[static_cast<std::size_t>(i)];
          // Transitions on conditions alone wait for FindReadyTransition, after the advance.
          if (!tr.hasExitTime || (tr.from < 0 && tr.to == state_ && !tr.canTransitionToSelf)) continue;
          double at = NextExitPoint(i, a);
          if (at <= a || at > b + kEpsilon || !ConditionsHold(i)) continue;
          // Points within kEpsilon of each other count as equal, and the one found first stays:
          // any-state before own, then list order.
          if (best < 0 || at < bestAt - kEpsilon) {
            best = i;
            bestAt = at;
          }
        }
      }
    }
    if (best >= 0) {
      if (!FireEvents(a, bestAt)) {
        // An event switched the state, so the new state's pose is shown in this frame.
        if (self && serial_ != serial) WritePose();
        return;
      }
      time_ = bestAt;
      // Written at the exact exit point, because properties the next state does not animate keep
      // this value.
      WritePose();
      if (!self || serial_ != serial) return;
      // Converts state time back to frame time: with 0.5 s remaining, speed 2 and an exit 0.6 s
      // ahead, 0.3 s is used and 0.2 s goes to the next state.
      remaining = stateSpeed > 0 ? std::max(0.0, remaining - (bestAt - a) / stateSpeed) : 0.0;
      Take(best);
      continue;
    }

    if (!FireEvents(a, b)) {
      if (self && serial_ != serial) WritePose();
      return;
    }
    time_ = b;
    int ready = step < kMaxTransitionsPerFrame ? FindReadyTransition(b) : -1;
    if (ready < 0) {
      WritePose();
      return;
    }
    WritePose();  // the pose the state reached before it is left
    if (!self || serial_ != serial) return;
    // This transition happens at the end of the frame's advance, so the next state gets no time;
    // the further pass still fires its start events and writes its first pose.
    remaining = 0;
    Take(ready);
  }
  WritePose();
}

}  // namespace engine
