/*
 * Builds an animation state machine from JSON, checks it along the way, and answers name lookups
 * on the result. Parse reads parameters first, then states, the default state and transitions,
 * because the later parts refer to the earlier ones by name and those names are turned into vector
 * indices on the spot. The first problem found puts a message in error and ends with a null
 * result, so a half-built controller never reaches the caller. A static initialiser registers the
 * file loader with Assets, and that loader passes the JSON it has read to Parse.
 */
#include "engine/anim/animator_controller.h"


#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/assets/assets.h"
#include "engine/core/scene_file.h"

namespace engine {

// A negative loop defers to the clip, so an empty state without an override does not loop. Testing
// clip first keeps the null pointer of an empty state from being dereferenced.
bool AnimatorState::looping() const {
  if (loop >= 0) return loop == 1;
  return clip && clip->loop;
}

float AnimatorState::length() const {
  // The negated test also catches a NaN length, which a plain <= 0 check would let through. The
  // result is therefore always above zero and can be used as a divisor.
  if (!clip || !(clip->length > 0)) return 1.0f;
  return clip->length;
}

// Drops one leading "Base Layer." before comparing, so "Base Layer.Open" and "Open" find the same
// state. The search is linear and returns the first match.
int AnimatorController::FindState(std::string_view stateName) const {
  constexpr std::string_view kLayerPrefix = "Base Layer.";
  if (stateName.substr(0, kLayerPrefix.size()) == kLayerPrefix) stateName.remove_prefix(kLayerPrefix.size());
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// Matches the whole name exactly, without the prefix handling of FindState. Parse refuses a
// repeated parameter name, so in a parsed controller the first match is the only one.
int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

namespace {

// The type is settled before the default, because it decides which JSON kind is accepted and which
// default field is written. The other default fields keep their zero or false.
bool ReadParameter(const nlohmann::json& p, AnimatorParameter& out, std::string& error) {
  auto name = p.find("name");
  auto type = p.find("type");
  // Calling find on a JSON value that is not an object returns end(), so the lookups above may run
  // before is_object is tested.
  if (!p.is_object() || name == p.end() || !name->is_string() || name->get<std::string>().empty() || type == p.end() ||
      !type->is_string()) {
    error = "a parameter needs a \"name\" and a \"type\" (trigger, bool, int, float)";
    return false;
  }
  out.name = name->get<std::string>();
  std::string t = type->get<std::string>();
  if (t == "trigger") out.type = AnimatorParameterType::Trigger;
  else if (t == "bool") out.type = AnimatorParameterType::Bool;
  else if (t == "int") out.type = AnimatorParameterType::Int;
  else if (t == "float") out.type = AnimatorParameterType::Float;
  else {
    error = "parameter '" + out.name + "': unknown type '" + t + "'";
    return false;
  }
  if (auto d = p.find("default"); d != p.end()) {
    bool ok = false;
    switch (out.type) {
      case AnimatorParameterType::Trigger:
      case AnimatorParameterType::Bool:
        // The single = stores the kind check in ok and tests it at once, so get runs only on a
        // value of the right kind.
        if ((ok = d->is_boolean())) out.defaultBool = d->get<bool>();
        break;
      case AnimatorParameterType::Int:
        // An int default has to be written without a fraction: 3 passes, while 3.0 is parsed as a
        // floating-point number and refused.
        if ((ok = d->is_number_integer())) out.defaultInt = d->get<int>();
        break;
      case AnimatorParameterType::Float:
        if ((ok = d->is_number())) out.defaultFloat = d->get<float>();
        break;
    }
    if (!ok) {
      error = "parameter '" + out.name + "': the default does not fit its type";
      return false;
    }
  }
  return true;
}

// Resolves the parameter name to an index, then lets the declared type decide which comparisons
// are legal. The parameter list of ctl must be complete by now, since a name not yet in it is
// reported as unknown.
bool ReadCondition(const nlohmann::json& c, const AnimatorController& ctl, AnimatorCondition& out, std::string& error) {
  auto param = c.find("parameter");
  if (!c.is_object() || param == c.end() || !param->is_string()) {
    error = "a condition needs a \"parameter\"";
    return false;
  }
  std::string name = param->get<std::string>();
  out.parameter = ctl.FindParameter(name);
  if (out.parameter < 0) {
    error = "condition on unknown parameter '" + name + "'";
    return false;
  }
  AnimatorParameterType type = ctl.parameters[static_cast<std::size_t>(out.parameter)].type;
  static const std::pair<const char*, AnimatorConditionMode> kModes[] = {{"equals", AnimatorConditionMode::Equals},
                                                                         {"notEquals", AnimatorConditionMode::NotEquals},
                                                                         {"greater", AnimatorConditionMode::Greater},
                                                                         {"less", AnimatorConditionMode::Less}};
  const nlohmann::json* operand = nullptr;
  int given = 0;
  // If several comparison keys are present, the last one overwrites operand and mode, but the
  // count check below rejects the condition before either is used.
  for (const auto& [key, mode] : kModes)
    if (auto it = c.find(key); it != c.end()) {
      operand = &*it;
      out.mode = mode;
      ++given;
    }
  // Comparing the object's size with the number of recognised keys also catches misspelt or extra
  // ones. {"parameter": "Count", "greater": 2} has given 1 and size 2, so it passes; with "greatr"
  // given is 0, and size 2 differs from 1.
  if (given > 1 || c.size() != static_cast<std::size_t>(1 + given)) {
    error = "condition on '" + name + "': give the parameter and at most one of equals, notEquals, greater, less";
    return false;
  }
  switch (type) {
    case AnimatorParameterType::Trigger:
      if (operand) {
        error = "condition on trigger '" + name + "' takes no comparison";
        return false;
      }
      out.mode = AnimatorConditionMode::If;
      return true;
    case AnimatorParameterType::Bool:
      if (!operand) {
        out.mode = AnimatorConditionMode::If;
        return true;
      }
      if (!operand->is_boolean() || out.mode != AnimatorConditionMode::Equals) {
        error = "condition on bool '" + name + "' is {\"equals\": true|false}";
        return false;
      }
      // The operand is folded into the mode: {"equals": false} becomes IfNot, and threshold keeps
      // its default.
      out.mode = operand->get<bool>() ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
      return true;
    case AnimatorParameterType::Int:
    case AnimatorParameterType::Float:
      if (!operand || !operand->is_number()) {
        error = "condition on number '" + name + "' needs equals, notEquals, greater or less with a number";
        return false;
      }
      // Int and float parameters share this float threshold; mode already holds the comparison
      // picked in the loop above.
      out.threshold = operand->get<float>();
      return true;
  }
  return false;
}

// The content path becomes the controller's name, while errors from Parse get the path of the file
// on disk put in front. A read failure is passed on just as ReadJsonFile reported it.
std::shared_ptr<AnimatorController> LoadControllerFile(const std::filesystem::path& file, const std::string& contentPath,
                                                       std::string& error) {
  nlohmann::json j;
  if (!ReadJsonFile(file, j, error)) return nullptr;
  auto ctl = AnimatorController::Parse(j, contentPath, error);
  if (!ctl) error = file.string() + ": " + error;
  return ctl;
}

// Registration is a side effect of initialising this constant, so the loader is known to Assets
// only once the static initialisers here have run. Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool controllerRegistered = [] {
  Assets::RegisterLoader<AnimatorController>({".controller.json"}, LoadControllerFile);
  return true;
}();

}  // namespace

// Only "states" is required. A missing optional key keeps the member's default, whereas a key with
// an unsuitable value is an error. One clip that fails to load makes the whole controller fail.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const nlohmann::json& j, std::string name,
                                                              std::string& error) {
  if (!j.is_object()) {
    error = "a controller is a JSON object";
    return nullptr;
  }
  auto ctl = std::make_shared<AnimatorController>();
  ctl->name = std::move(name);

  if (auto params = j.find("parameters"); params != j.end()) {
    if (!params->is_array()) {
      error = "\"parameters\" must be a list";
      return nullptr;
    }
    for (const auto& p : *params) {
      AnimatorParameter param;
      if (!ReadParameter(p, param, error)) return nullptr;
      // Checked before the push, so the new parameter is compared with the earlier ones and not
      // with itself.
      if (ctl->FindParameter(param.name) >= 0) {
        error = "parameter '" + param.name + "' is declared twice";
        return nullptr;
      }
      ctl->parameters.push_back(std::move(param));
    }
  }

  auto states = j.find("states");
  if (states == j.end() || !states->is_array() || states->empty()) {
    error = "\"states\" must be a non-empty list";
    return nullptr;
  }
  for (const auto& s : *states) {
    auto sname = s.find("name");
    if (!s.is_object() || sname == s.end() || !sname->is_string() || sname->get<std::string>().empty()) {
      error = "a state needs a \"name\"";
      return nullptr;
    }
    AnimatorState state;
    state.name = sname->get<std::string>();
    if (state.name == "*") {
      error = "'*' is not a state name (it means any state)";
      return nullptr;
    }
    if (ctl->FindState(state.name) >= 0) {
      error = "state '" + state.name + "' is declared twice";
      return nullptr;
    }
    // A missing or null "clip" skips this block and leaves a valid empty state. Once a clip is
    // given, a null state.clip afterwards means failure.
    if (auto clip = s.find("clip"); clip != s.end() && !clip->is_null()) {
      std::string why;
      if (clip->is_string()) {
        state.clip = Assets::Load<AnimationClip>(clip->get<std::string>(), &why);
      } else if (clip->is_object()) {
        // An inline clip has no path of its own, so its name is made from controller and state:
        // "anim/Curtain" and "Open" give "anim/Curtain#Open".
        state.clip = AnimationClip::Parse(*clip, ctl->name + "#" + state.name, why);
      } else {
        why = "\"clip\" is a content path or an inline clip";
      }
      if (!state.clip) {
        error = "state '" + state.name + "': " + why;
        return nullptr;
      }
    }
    if (auto speed = s.find("speed"); speed != s.end()) {
      if (!speed->is_number() || speed->get<float>() < 0) {
        error = "state '" + state.name + "': \"speed\" must be a number >= 0";
        return nullptr;
      }
      state.speed = speed->get<float>();
    }
    if (auto loop = s.find("loop"); loop != s.end()) {
      if (!loop->is_boolean()) {
        error = "state '" + state.name + "': \"loop\" must be true or false";
        return nullptr;
      }
      state.loop = loop->get<bool>() ? 1 : 0;
    }
    ctl->states.push_back(std::move(state));
  }

  if (auto def = j.find("defaultState"); def != j.end()) {
    // The index is assigned and tested in one expression. A failed lookup leaves -1 in
    // defaultState, but ctl is then discarded. Without the key the index stays 0, which exists
    // because the state list cannot be empty.
    if (!def->is_string() || (ctl->defaultState = ctl->FindState(def->get<std::string>())) < 0) {
      error = "\"defaultState\" names no state: " + def->dump();
      return nullptr;
    }
  }

  if (auto transitions = j.find("transitions"); transitions != j.end()) {
    if (!transitions->is_array()) {
      error = "\"transitions\" must be a list";
      return nullptr;
    }
    for (const auto& t : *transitions) {
      auto from = t.find("from");
      auto to = t.find("to");
      if (!t.is_object() || from == t.end() || to == t.end() || !from->is_string() || !to->is_string()) {
        error = "a transition needs \"from\" and \"to\" state names";
        return nullptr;
      }
      AnimatorTransition tr;
      std::string fromName = from->get<std::string>(), toName = to->get<std::string>();
      // Here -1 stands for both "any state" and "not found", so the check below looks at fromName
      // again to tell them apart. A "*" as destination goes through the normal lookup and fails,
      // because no state may have that name.
      tr.from = fromName == "*" ? -1 : ctl->FindState(fromName);
      tr.to = ctl->FindState(toName);
      if ((fromName != "*" && tr.from < 0) || tr.to < 0) {
        error = "transition " + fromName + " -> " + toName + " names an unknown state";
        return nullptr;
      }
      const std::string what = "transition " + fromName + " -> " + toName;
      if (auto conds = t.find("conditions"); conds != t.end()) {
        if (!conds->is_array()) {
          error = what + ": \"conditions\" must be a list";
          return nullptr;
        }
        for (const auto& c : *conds) {
          AnimatorCondition cond;
          if (!ReadCondition(c, *ctl, cond, error)) {
            error = what + ": " + error;
            return nullptr;
          }
          tr.conditions.push_back(cond);
        }
      }
      if (auto exit = t.find("exitTime"); exit != t.end()) {
        if (!exit->is_number() || exit->get<float>() < 0) {
          error = what + ": \"exitTime\" must be a number >= 0";
          return nullptr;
        }
        // The flag is needed because exitTime defaults to 1, so the number alone cannot show
        // whether the key was given.
        tr.hasExitTime = true;
        tr.exitTime = exit->get<float>();
      }
      if (auto offset = t.find("offset"); offset != t.end()) {
        if (!offset->is_number() || offset->get<float>() < 0) {
          error = what + ": \"offset\" must be a number >= 0";
          return nullptr;
        }
        tr.offset = offset->get<float>();
      }
      if (auto duration = t.find("duration"); duration != t.end()) {
        // The value is checked but not stored: 0 and 0.0 pass, and any other value is refused
        // rather than silently ignored.
        if (!duration->is_number() || duration->get<float>() != 0) {
          error = what + ": only immediate switches are supported (\"duration\": 0)";
          return nullptr;
        }
      }
      if (auto self = t.find("canTransitionToSelf"); self != t.end()) {
        if (!self->is_boolean()) {
          error = what + ": \"canTransitionToSelf\" must be true or false";
          return nullptr;
        }
        tr.canTransitionToSelf = self->get<bool>();
      }
      if (!tr.hasExitTime && tr.conditions.empty()) {
        error = what + " has neither conditions nor an exit time: it would fire every frame";
        return nullptr;
      }
      // Taken before the push, so it is the position tr is about to occupy: with two transitions
      // stored, the third gets 2. Indices stay valid when the vector reallocates, which pointers
      // would not.
      int index = static_cast<int>(ctl->transitions.size());
      // A transition is listed in exactly one place, the any-state list or its source state's
      // list. Appending keeps both in file order.
      if (tr.from < 0) ctl->anyStateTransitions.push_back(index);
      else ctl->states[static_cast<std::size_t>(tr.from)].transitions.push_back(index);
      ctl->transitions.push_back(std::move(tr));
    }
  }
  return ctl;
}

}  // namespace engine
