/*
 * Defines the conversion that reflected setters and calls apply to their arguments. The target
 * type picks a branch at compile time; the alternative held at run time then decides whether it
 * succeeds.
 */
#pragma once
#include <type_traits>

#include "engine/reflect/value.h"

namespace engine {

template <class T> bool ValueTo(const Value& v, T& out) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, int> || std::is_same_v<U, float> ||
                std::is_enum_v<U>) {
    if (auto* b = std::get_if<bool>(&v)) { out = static_cast<U>(*b); return true; }
    if (auto* i = std::get_if<int>(&v)) { out = static_cast<U>(*i); return true; }
    // Conversion to int drops the fraction, so 2.9 becomes 2, while for bool any nonzero number is
    // true.
    if (auto* f = std::get_if<float>(&v)) { out = static_cast<U>(*f); return true; }
    return false;
  } else if constexpr (std::is_same_v<U, double>) {
    if (auto* i = std::get_if<int>(&v)) { out = *i; return true; }
    if (auto* f = std::get_if<float>(&v)) { out = *f; return true; }
    return false;
  } else if constexpr (std::is_same_v<U, Vector3>) {
    if (auto* p = std::get_if<Vector3>(&v)) { out = *p; return true; }
    // A Vector2 is accepted for a Vector3, but not the reverse: a Vector2 target reaches the exact
    // match at the end.
    if (auto* p = std::get_if<Vector2>(&v)) { out = *p; return true; }
    return false;
  } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<GameObject, std::remove_pointer_t<U>>) {
    if (auto* h = std::get_if<Handle<GameObject>>(&v)) { out = h->Get(); return true; }
    return false;
  } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Component, std::remove_pointer_t<U>>) {
    if (auto* h = std::get_if<Handle<Component>>(&v)) {
      out = dynamic_cast<U>(h->Get());
      // A handle that yields null succeeds with a null pointer; one that yields a component of
      // another class fails.
      return out != nullptr || !h->Get();
    }
    return false;
  } else if constexpr (std::is_same_v<U, std::string>) {
    if (auto* s = std::get_if<std::string>(&v)) { out = *s; return true; }
    return false;
  } else {
    // A target type that is not an alternative of Value fails to compile here.
    if (auto* p = std::get_if<U>(&v)) { out = *p; return true; }
    return false;
  }
}

}  // namespace engine
