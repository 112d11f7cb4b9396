#pragma once
// AnimationClip: keyframed properties of an object and its descendants over a length of time,
// with events that call methods by name. Loaded by content path from a ".anim.json" file
// ("anim/Curtain/Close" reads anim/Curtain/Close.anim.json) and shared by every animator
// that plays it. Clips never change after loading.
//
//   {"length": 1.0, "loop": false,
//    "curves": [
//      {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, -12, 0]},
//                                                    {"time": 1, "value": [0, 0, 0]}]},
//      {"path": "Left/Panel", "property": "scale.x", "interpolation": "smooth",
//       "keys": [[0, 0], [0.5, 1.2], [1, 1]]},
//      {"path": "Star", "property": "active", "keys": [[0, false], [0.5, true]]},
//      {"path": "", "component": "Image", "field": "color.a", "keys": [[0, 0], [1, 1]]},
//      {"path": "", "component": "Image", "field": "sprite",
//       "keys": [{"time": 0, "value": "picture/Star1"}, {"time": 0.2, "value": "picture/Star2"}]}],
//    "events": [{"time": 1.0, "method": "MenuOpened"}, {"time": 0.5, "method": "Play_Sound", "arg": "Star"}]}
//
// "path" is relative to the animator's object ("" is the object itself). Property names are
// listed in animated_property.h. Values are numbers, [x, y(, z)] vectors, [r, g, b(, a)] or
// "#rrggbb(aa)" colours, booleans (steps) or strings (content paths or texts, swapped at key
// times). A curve's "interpolation" ("linear" by default, "constant", "smooth") applies to
// its keys that do not name their own; "active", booleans and strings are always steps.
// "length" defaults to the last key or event time. An event's "arg" is a number, a bool, a
// string or a vector; the method is called on every component of the animator's object that
// has it (no receiver is fine).

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animated_property.h"
#include "engine/anim/animation_curve.h"
#include "engine/reflect/value.h"

namespace engine {

class AnimationClip {
 public:
  struct Curve {
    std::string path;        // object path relative to the animator's object
    PropertyPath property;   // channel count filled in from the values
    AnimationCurve curve;    // numeric channels; for discrete curves channel 0 is the key index
    bool stepped = false;    // written only when the key in force changes (active, bools, strings)
    std::vector<nlohmann::json> discreteValues;  // one per key for string-valued curves
    bool discrete() const { return !discreteValues.empty(); }
  };
  struct Event {
    float time = 0;  // seconds into the clip
    std::string method;
    Value arg;
  };

  std::string name;     // the content path it was loaded from
  float length = 0;     // seconds
  bool loop = false;
  std::vector<Curve> curves;
  std::vector<Event> events;  // sorted by time

  // Builds a clip from its JSON text (as above). Null with a message naming the fault.
  static std::shared_ptr<AnimationClip> Parse(const nlohmann::json& j, std::string name, std::string& error);
};

}  // namespace engine
