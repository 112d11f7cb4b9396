/*
 * Runs an event's bound calls, then its listeners, and answers whether a bound call names a given
 * method.
 */
#include "engine/reflect/event_binding.h"

#include "engine/core/component.h"
#include "engine/reflect/type_info.h"

namespace engine {

void EventBinding::Invoke() const {
  // Copy: a call may rebind this event or destroy its owner.
  auto calls = this->calls;
  auto listeners = listeners_;
  for (const auto& c : calls) {
    Component* target = c.component.Get();
    if (!target || !c.resolved || target->engineState().destroyed) continue;
    c.resolved->call(target, c.argument);
  }
  for (const auto& l : listeners) l();
}

bool EventBinding::BindsMethod(std::string_view method, const Value* argument) const {
  for (const auto& c : calls) {
    if (c.method != method) continue;
    if (!argument) return true;
    // Arguments are compared as text, so the int 3 and the string "3" count as equal.
    if (ValueToString(c.argument) == ValueToString(*argument)) return true;
  }
  return false;
}

}  // namespace engine
