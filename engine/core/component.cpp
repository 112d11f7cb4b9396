/*
 * Turns what a component asks for into calls on its game object or on the current engine's routine
 * scheduler and timed calls. AttachTo must supply the owner first, since names, tags, messages and
 * routine starts go through it. A routine start or timed call given by name is looked up in the
 * component's reflected type; an unknown name is logged and schedules nothing.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void Component::AttachTo(GameObject* owner, const TypeInfo* type) {
  gameObject_ = owner;
  type_ = type;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

// When AttachTo gave no type, the registry finds it from the object itself on the first call. The
// result stays in the mutable type_, so later calls skip the lookup.
const TypeInfo& Component::Type() const {
  if (!type_) type_ = &TypeRegistry::Get().Of(*this);
  return *type_;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // With no engine alive the flag still changes and nobody is told; Current() would assert here.
  if (Engine* e = Engine::CurrentOrNull()) e->ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !state_.destroyed;
}

Coroutine Component::StartCoroutine(Routine routine) {
  // enabled_ is not tested, so a disabled component on an active object can still start routines.
  if (state_.destroyed || !gameObject_->activeInHierarchy()) {
    Log::Warning("a routine cannot start on the inactive object '", name(), "'");
    return {};
  }
  return Engine::Current().routines().Start(this, std::move(routine));
}

Coroutine Component::StartCoroutine(std::string_view methodName, const Value& arg) {
  const RoutineInfo* r = Type().FindRoutine(methodName);
  if (!r) {
    Log::Error("no routine '", methodName, "' on ", Type().name, " of '", name(), "'");
    return {};
  }
  if (state_.destroyed || !gameObject_->activeInHierarchy()) {
    Log::Warning("routine '", methodName, "' cannot start on the inactive object '", name(), "'");
    return {};
  }
  // The name goes along so that StopCoroutine(methodName) can find this routine; the overload
  // taking a Routine passes none.
  return Engine::Current().routines().Start(this, r->start(this, arg), std::string(methodName));
}

void Component::StopCoroutine(Coroutine routine) { Engine::Current().routines().Stop(routine); }
void Component::StopCoroutine(std::string_view methodName) { Engine::Current().routines().StopByName(this, methodName); }
void Component::StopAllCoroutines() { Engine::Current().routines().StopAll(this); }

void Component::Invoke(std::string_view methodName, float delaySeconds) {
  const MethodInfo* m = Type().FindMethod(methodName);
  if (!m) {
    Log::Error("Invoke: no method '", methodName, "' on ", Type().name, " of '", name(), "'");
    return;
  }
  Engine::Current().timedCalls().Schedule(this, m, delaySeconds, 0);
}

void Component::InvokeRepeating(std::string_view methodName, float delaySeconds, float repeatSeconds) {
  const MethodInfo* m = Type().FindMethod(methodName);
  if (!m) {
    Log::Error("InvokeRepeating: no method '", methodName, "' on ", Type().name, " of '", name(), "'");
    return;
  }
  // Invoke passes a repeat of 0 for a single call, so 0 or less becomes 0.0001 s here to stay
  // repeating; 0.5 passes unchanged.
  Engine::Current().timedCalls().Schedule(this, m, delaySeconds, repeatSeconds > 0 ? repeatSeconds : 0.0001f);
}

void Component::CancelInvoke() { Engine::Current().timedCalls().Cancel(this); }
void Component::CancelInvoke(std::string_view methodName) { Engine::Current().timedCalls().Cancel(this, methodName); }
bool Component::IsInvoking(std::string_view methodName) const {
  return Engine::Current().timedCalls().IsScheduled(this, methodName);
}

void Component::SendMessage(std::string_view methodName, const Value& arg) const {
  gameObject_->SendMessage(methodName, arg);
}

}  // namespace engine
