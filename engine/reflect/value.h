#pragma once
// Value: one argument of an editor type, as carried by a button binding, a message sent by
// name, a timed call or a routine started by name.

#include <string>
#include <variant>

#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Component;

using Value = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Color,
                           Handle<GameObject>, Handle<Component>>;

// Converts a Value to the parameter type of a method. Numbers convert between int, float and
// bool; anything else must match exactly. Returns false when it cannot.
template <class T> bool ValueTo(const Value& v, T& out);

std::string ValueToString(const Value& v);

}  // namespace engine

#include "engine/reflect/value_cast.h"
