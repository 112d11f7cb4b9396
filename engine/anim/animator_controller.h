#pragma once
// AnimatorController: the state machine an Animator runs — named states that each play a
// clip, parameters (triggers, bools, ints, floats) that game code sets by name, and
// transitions between states taken when their conditions hold. Loaded by content path from a
// ".controller.json" file and shared by every animator that uses it; it never changes after
// loading (each animator keeps its own parameter values and current state).
//
//   {"parameters": [{"name": "tOpen", "type": "trigger"}, {"name": "tClose", "type": "trigger"},
//                   {"name": "IsOpen", "type": "bool", "default": false},
//                   {"name": "Count", "type": "int"}, {"name": "Speed", "type": "float", "default": 1}],
//    "defaultState": "Opened",
//    "states": [{"name": "Opened"},
//               {"name": "Close", "clip": "anim/Curtain/Close"},
//               {"name": "Closed", "clip": "anim/Curtain/Closed", "loop": true},
//               {"name": "Open", "clip": {"length": 1, "curves": [...]}, "speed": 2}],
//    "transitions": [
//      {"from": "Opened", "to": "Close", "conditions": [{"parameter": "tClose"}]},
//      {"from": "Close", "to": "Closed", "exitTime": 1},
//      {"from": "*", "to": "Open", "conditions": [{"parameter": "tOpen"}]},
//      {"from": "Open", "to": "Opened", "exitTime": 1},
//      {"from": "Opened", "to": "Closed", "conditions": [{"parameter": "IsOpen", "equals": false},
//                                                       {"parameter": "Count", "greater": 2}]}]}
//
// A state's "clip" is a content path or an inline clip; "speed" multiplies its playback;
// "loop" overrides the clip's own loop flag. A state without a clip writes nothing and lasts
// one second for exit times (so does a clip of length 0). "defaultState" defaults to the
// first state.
//
// Transitions: "from" is a state name or "*" (any state; checked before the current state's
// own transitions, and never into the state already playing unless "canTransitionToSelf" is
// true). All conditions must hold:
//   trigger        {"parameter": "tOpen"}                      set, consumed when taken
//   bool           {"parameter": "IsOpen"} (true), {"parameter": "IsOpen", "equals": false}
//   int / float    "equals", "notEquals", "greater", "less" with a number
// "exitTime" (normalised: 1 = the end of the clip) makes the transition wait until the state
// has played that far; below 1 on a looping state it is met once in every loop. "offset" is
// the normalised time the destination starts at. Switches are immediate ("duration" must be
// 0 when given: there is no cross-fade).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AnimationClip;

enum class AnimatorParameterType : unsigned char { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode : unsigned char { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
  int parameter = 0;  // index into parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // state index; -1 = any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised
  float offset = 0;    // normalised start time in the destination
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // null: an empty state
  float speed = 1;
  int loop = -1;  // -1: the clip's own flag; 0 or 1: overridden
  std::vector<int> transitions;  // indices into AnimatorController::transitions, in file order

  bool looping() const;
  // Seconds one play-through lasts at speed 1 (1 s for an empty state or a zero-length clip).
  float length() const;
};

class AnimatorController {
 public:
  std::string name;  // the content path it was loaded from
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<int> anyStateTransitions;  // indices into transitions, in file order
  int defaultState = 0;

  // Index of the state / parameter of that name, or -1.
  int FindState(std::string_view stateName) const;
  int FindParameter(std::string_view parameterName) const;

  // Builds a controller from its JSON text. Clips named by content path are loaded through
  // Assets. Null with a message naming the fault.
  static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& j, std::string name, std::string& error);
};

}  // namespace engine
