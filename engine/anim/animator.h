#pragma once
// Animator: plays an AnimatorController on its object. Game code drives it by names — states
// ("Open", "Clicked"), triggers ("tClose"), flags ("starAchieved") and numbers — which are
// all data of the controller file.
//
// Timing. Animators advance in the engine's animation phase (after Update, routines and timed
// calls; before LateUpdate), by Time::deltaTime × speed × the state's speed (or unscaled time
// with updateMode UnscaledTime). A state entered at some moment starts at its start (or the
// requested normalised time) at that moment: entered during a frame's Update it does not
// advance in that frame's animation phase; entered between frames (tests) it advances in the
// next one. Parameters are looked at once a frame, after the state has advanced: a transition
// with an exit time is taken at the exact point it is reached (the rest of the frame's time
// goes to the next state), a transition on conditions alone at the end of the frame's
// advance. A trigger stays set until a transition that uses it is taken (it is consumed) or
// ResetTrigger clears it. Several transitions may follow each other within one frame (at most
// eight).
//
// Writing. While a state plays, every property its clip animates is written each frame
// (steps — the active flag, bools, sprites — when the key in force changes, and when the state
// is entered). Properties a new state does not animate keep the last value written. Events
// fire once each time play passes their time, in time order, also when one long frame passes
// several (or several loops); an event at 0 fires when the state is entered.
//
// Enabling. A disabled animator, or one on a hidden object, stops. Shown again it restarts
// its default state with default parameters, unless keepStateOnDisable is set.
//
// Names that do not exist are logged once per animator and otherwise ignored.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/core/component.h"
#include "engine/reflect/enum_names.h"

namespace engine {

class AnimationClip;
class AnimatorController;

enum class AnimatorUpdateMode : unsigned char { Normal, UnscaledTime };

template <> struct EnumNames<AnimatorUpdateMode> {
  static constexpr std::pair<AnimatorUpdateMode, const char*> values[] = {
      {AnimatorUpdateMode::Normal, "Normal"}, {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}};
};

class Animator : public Component {
 public:
  // ---- editor fields ----
  std::shared_ptr<AnimatorController> controller;  // content path of a .controller.json
  float speed = 1;                                 // multiplies every state's playback (>= 0)
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable = false;

  // Switches to the state at once, from its start (normalizedTime 0) or from the given
  // normalised time (1 = the end of one play-through). layer is accepted for familiarity;
  // there is one layer (0 or -1). Unknown states are logged and ignored.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // also reads a trigger's set flag
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  bool HasState(std::string_view stateName) const;

  // The state playing ("" without a controller).
  const std::string& GetCurrentStateName() const;
  bool IsInState(std::string_view stateName) const;
  // Seconds played in the current state (speeds applied), and that as a fraction of one
  // play-through: 1 is the end of the first, beyond 1 for a held or looping state.
  double GetStateTime() const;
  float GetNormalizedTime() const;

  // Re-finds the objects and fields the current state's clip animates (after the hierarchy
  // under the animator changed).
  void Rebind();

  // Advances by deltaSeconds of the update mode's clock (before speeds) and writes the pose.
  // The animation system calls it every frame; tests may call it directly.
  void Evaluate(float deltaSeconds);

  ~Animator() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Engine bookkeeping.
  std::size_t rosterSlot = static_cast<std::size_t>(-1);

 private:
  struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct BoundCurve {
    int curve = 0;  // index into the clip's curves
    PropertyTarget target;
    int lastKey = -1;  // steps: the key written last
  };

  void EnsureInit();  // lazy: the first call, a changed controller field
  void Init();
  void EnterState(int state, float normalizedTime);
  void BindCurves();
  void WritePose();
  // Fires events between state times a and b; false when the animator died or the state was
  // switched by an event (stop working on this frame).
  bool FireEvents(double a, double b);
  int FindReadyTransition(double t) const;
  bool ConditionsHold(int transition) const;
  bool ExitReached(int transition, double t) const;
  double NextExitPoint(int transition, double after) const;
  void Take(int transition);
  const AnimationClip* CurrentClip() const;
  ParameterValue* Param(std::string_view name, const char* call);
  const ParameterValue* Param(std::string_view name, const char* call) const;
  void WarnOnce(std::string_view what) const;

  std::shared_ptr<AnimatorController> active_;  // the controller the state below belongs to
  std::vector<ParameterValue> params_;
  int state_ = -1;
  double time_ = 0;  // seconds into the current state
  bool fresh_ = false;  // the state was just entered: events at its start time are due
  std::uint64_t enteredFrame_ = static_cast<std::uint64_t>(-1);
  std::uint32_t serial_ = 0;  // bumps on every state change
  bool initialized_ = false;
  bool needsReset_ = false;
  std::vector<BoundCurve> bound_;
  mutable std::vector<std::string> warned_;
  std::vector<const AnimationClip*> bindWarned_;
};

}  // namespace engine
