/*
 * Turns calls such as Move, Fade or To into TweenRecords, adds them to the current TweenRunner and
 * returns handles that look the record up again on each use. The factories check their arguments,
 * start the record with Base and fill in the target. Start values are not read here but by the
 * runner, once the delay is over, which is why settings chained after creation still count. Some
 * settings are ignored once the start value is captured or the tween is part of a sequence. A
 * failed factory logs the reason and returns an empty handle, on which settings have no effect.
 */
#include "engine/anim/tween.h"

#include <string>

#include "engine/anim/tween_runner.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"

namespace engine {
namespace {

// For calls that create a tween or attach to a sequence, which log when there is no runner.
// Setters and control calls use TweenRunner::Current() and quietly do nothing.
TweenRunner* Runner() {
  TweenRunner* r = TweenRunner::Current();
  if (!r) Log::Error("Tween: no engine with an animation system is running");
  return r;
}

TweenRecord Base(GameObject* owner, float seconds) {
  TweenRecord r;
  r.owner = owner;
  // Remembers that there was an owner at all. The owner reference is empty both for a tween made
  // without one, which lives on, and for one whose owner has died, which must stop.
  r.owned = owner != nullptr;
  // Written so that negative values and NaN both become 0, which Progress treats as finished at
  // once.
  r.duration = seconds > 0 ? seconds : 0.0f;
  return r;
}

// For values the runner reads and writes through a property binding. The floats behind target are
// copied into the record, so they need to live only for this call.
TweenHandle TransformTween(Transform* t, PropertyKind kind, TweenGroup group, const float* target, int channels,
                           float seconds, const char* what) {
  TweenRunner* runner = Runner();
  if (!runner) return {};
  if (!t) {
    Log::Error("Tween::", what, ": no transform");
    return {};
  }
  PropertyPath path;
  path.kind = kind;
  path.channelCount = channels;
  TweenRecord r = Base(t->gameObject(), seconds);
  std::string error;
  if (!r.target.Bind(t->gameObject(), path, error)) {
    Log::Error("Tween::", what, ": ", error);
    return {};
  }
  r.op = TweenOp::Property;
  r.group = group;
  // WorldTween stores the same id, so within one group ReplaceRunning lets a Move replace a
  // MoveLocal on the same transform, and the other way round.
  r.targetId = t->Id();
  r.channels = channels;
  for (int i = 0; i < channels; ++i) r.to[i] = target[i];
  return runner->Add(std::move(r));
}

// World values go through the transform's own getters and setters instead of a binding. The runner
// expects three channels for WorldPosition and one for WorldRotation.
TweenHandle WorldTween(Transform* t, TweenOp op, TweenGroup group, const float* target, int channels, float seconds,
                       const char* what) {
  TweenRunner* runner = Runner();
  if (!runner) return {};
  if (!t) {
    Log::Error("Tween::", what, ": no transform");
    return {};
  }
  TweenRecord r = Base(t->gameObject(), seconds);
  r.op = op;
  r.group = group;
  r.transform = t;
  r.targetId = t->Id();
  r.channels = channels;
  for (int i = 0; i < channels; ++i) r.to[i] = target[i];
  return runner->Add(std::move(r));
}

// The component must not be null; the callers check that before they parse the path.
TweenHandle FieldTween(Component* c, const PropertyPath& path, const float* target, int channels, float seconds,
                       const char* what) {
  TweenRunner* runner = Runner();
  if (!runner) return {};
  TweenRecord r = Base(c->gameObject(), seconds);
  std::string error;
  if (!r.target.Bind(c, path, error)) {
    Log::Error("Tween::", what, ": ", error);
    return {};
  }
  // Catches a path that binds but has the wrong width: Field on a whole Color finds four channels
  // where it wants one, so it is refused.
  if (r.target.discrete() || r.target.channels() != channels) {
    Log::Error("Tween::", what, ": field '", path.field, "' is not a ", channels == 1 ? "number" : "colour");
    return {};
  }
  r.op = TweenOp::Property;
  r.group = TweenGroup::Field;
  r.targetId = c->Id();
  // ReplaceRunning compares this as well as the target id, so that tweens of two different fields
  // on one component leave each other alone.
  r.field = r.target.field();
  r.channels = channels;
  for (int i = 0; i < channels; ++i) r.to[i] = target[i];
  return runner->Add(std::move(r));
}

}  // namespace

// ---- TweenHandle -------------------------------------------------------------------------

#define BRAMBLET_TWEEN_RECORD(r)                                         \
  TweenRunner* runner_ = TweenRunner::Current();                         \
  TweenRecord* r = runner_ ? runner_->Get(*this) : nullptr

TweenHandle& TweenHandle::SetEase(Ease::Type ease) {
  BRAMBLET_TWEEN_RECORD(r);
  // The ease is read at each write, so a change in mid-flight can make the value jump. A sequence
  // never reads its own ease; its parts use theirs.
  if (r) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  BRAMBLET_TWEEN_RECORD(r);
  // Attach has already counted a part's delay into the length of its sequence, so changing it
  // afterwards would put the two out of step. After capture the delay is over and a change would
  // shift the progress.
  if (r && r->parent < 0 && !r->captured) r->delay = seconds > 0 ? seconds : 0.0f;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  BRAMBLET_TWEEN_RECORD(r);
  if (r && r->parent < 0) {
    // 0 counts as one loop and any negative number as endless. Parts are shut out for the same
    // reason as in SetDelay.
    r->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    // AdvanceSequence can only play forwards, so a sequence does not keep Yoyo.
    r->loopType = r->op == TweenOp::Sequence ? LoopType::Restart : type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
  BRAMBLET_TWEEN_RECORD(r);
  // Matters only for tweens that Step advances itself; a part of a sequence follows the clock of
  // the sequence.
  if (r) r->unscaled = unscaledTime;
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  BRAMBLET_TWEEN_RECORD(r);
  // Capture has by then turned the target into an absolute value, so a later change could not be
  // honoured.
  if (r && !r->captured) r->relative = relative;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  BRAMBLET_TWEEN_RECORD(r);
  if (r) r->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::ReplaceRunning() {
  if (TweenRunner* runner = TweenRunner::Current()) runner->ReplaceRunning(*this);
  return *this;
}

TweenHandle& TweenHandle::Append(TweenHandle tween) {
  // A negative start tells Attach to use the current end of the sequence.
  if (TweenRunner* runner = Runner()) runner->Attach(*this, tween, -1.0f, false);
  return *this;
}

TweenHandle& TweenHandle::Join(TweenHandle tween) {
  // The 0 is not used: with join set, Attach takes the start of the tween attached last.
  if (TweenRunner* runner = Runner()) runner->Attach(*this, tween, 0.0f, true);
  return *this;
}

TweenHandle& TweenHandle::Insert(float atSeconds, TweenHandle tween) {
  // Clamped because a negative time would be read as "at the end", as in Append.
  if (TweenRunner* runner = Runner()) runner->Attach(*this, tween, atSeconds < 0 ? 0.0f : atSeconds, false);
  return *this;
}

TweenHandle& TweenHandle::AppendInterval(float seconds) {
  BRAMBLET_TWEEN_RECORD(r);
  if (!r || r->op != TweenOp::Sequence || r->captured) {
    Log::Error("Tween: AppendInterval needs a sequence that has not started");
    return *this;
  }
  // Only the length grows; no item is added. After a one second tween, an interval of 0.5 makes
  // the next Append start at 1.5.
  if (seconds > 0) r->seqDuration += seconds;
  return *this;
}

TweenHandle& TweenHandle::AppendCallback(std::function<void()> callback) {
  if (TweenRunner* runner = Runner()) runner->AttachCallback(*this, -1.0f, std::move(callback));
  return *this;
}

TweenHandle& TweenHandle::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (TweenRunner* runner = Runner()) runner->AttachCallback(*this, atSeconds < 0 ? 0.0f : atSeconds, std::move(callback));
  return *this;
}

bool TweenHandle::IsActive() const {
  // Also false when the owner or the target died since the last frame.
  TweenRunner* runner = TweenRunner::Current();
  return runner && runner->IsAlive(*this);
}

bool TweenHandle::IsPlaying() const {
  TweenRunner* runner = TweenRunner::Current();
  const TweenRecord* r = runner ? runner->Get(*this) : nullptr;
  // A tween still waiting out its delay counts as playing.
  return r && runner->IsAlive(*this) && !r->paused;
}

void TweenHandle::Pause() {
  BRAMBLET_TWEEN_RECORD(r);
  if (r) r->paused = true;
}

void TweenHandle::Play() {
  BRAMBLET_TWEEN_RECORD(r);
  if (r) r->paused = false;
}

void TweenHandle::Kill(bool complete) {
  TweenRunner* runner = TweenRunner::Current();
  if (!runner) return;
  if (complete) runner->Complete(*this);
  else runner->Kill(*this);
}

void TweenHandle::Complete() {
  if (TweenRunner* runner = TweenRunner::Current()) runner->Complete(*this);
}

float TweenHandle::Elapsed() const {
  TweenRunner* runner = TweenRunner::Current();
  const TweenRecord* r = runner ? runner->Get(*this) : nullptr;
  if (!r) return 0.0f;
  // The record's elapsed time includes the delay: with a delay of 1 and 0.4 seconds gone this is
  // -0.6, reported as 0.
  double e = r->elapsed - r->delay;
  return e > 0 ? static_cast<float>(e) : 0.0f;
}

WaitUntil TweenHandle::WaitForCompletion() const {
  // The wait keeps its own copy, since the handle it is called on is often a temporary. A killed
  // tween also ends the wait, as does a missing runner.
  TweenHandle self = *this;
  return WaitUntil{[self] { return !self.IsActive(); }};
}

#undef BRAMBLET_TWEEN_RECORD

// ---- Tween ---------------------------------------------------------------------------------

TweenHandle Tween::Move(Transform* transform, Vector3 target, float seconds) {
  const float v[3] = {target.x, target.y, target.z};
  return WorldTween(transform, TweenOp::WorldPosition, TweenGroup::Position, v, 3, seconds, "Move");
}

TweenHandle Tween::MoveLocal(Transform* transform, Vector3 target, float seconds) {
  const float v[3] = {target.x, target.y, target.z};
  return TransformTween(transform, PropertyKind::LocalPosition, TweenGroup::Position, v, 3, seconds, "MoveLocal");
}

TweenHandle Tween::MoveAnchored(Transform* rectTransform, Vector2 target, float seconds) {
  const float v[2] = {target.x, target.y};
  return TransformTween(rectTransform, PropertyKind::AnchoredPosition, TweenGroup::Position, v, 2, seconds,
                        "MoveAnchored");
}

TweenHandle Tween::Scale(Transform* transform, Vector3 target, float seconds) {
  const float v[3] = {target.x, target.y, target.z};
  return TransformTween(transform, PropertyKind::LocalScale, TweenGroup::Scale, v, 3, seconds, "Scale");
}

TweenHandle Tween::Rotate(Transform* transform, float degrees, float seconds, RotateMode mode) {
  TweenHandle h = WorldTween(transform, TweenOp::WorldRotation, TweenGroup::Rotation, &degrees, 1, seconds, "Rotate");
  // Setting this after Add is in time, because the runner reads it only at capture. If WorldTween
  // failed, the handle is empty and Get returns null.
  if (TweenRecord* r = TweenRunner::Current() ? TweenRunner::Current()->Get(h) : nullptr)
    r->shortest = mode == RotateMode::Shortest;
  return h;
}

TweenHandle Tween::RotateLocal(Transform* transform, float degrees, float seconds, RotateMode mode) {
  TweenHandle h =
      TransformTween(transform, PropertyKind::LocalRotation, TweenGroup::Rotation, &degrees, 1, seconds, "RotateLocal");
  if (TweenRecord* r = TweenRunner::Current() ? TweenRunner::Current()->Get(h) : nullptr)
    r->shortest = mode == RotateMode::Shortest;
  return h;
}

TweenHandle Tween::Fade(Component* component, float alpha, float seconds, std::string_view field) {
  if (!component) {
    Log::Error("Tween::Fade: no component");
    return {};
  }
  const TypeInfo& type = component->Type();
  PropertyPath path;
  std::string error;
  // A given name must be a field with an alpha channel: "tint" becomes "tint.a". Without a name
  // the types are checked too, so a "color" field that is not a Color falls through to "alpha".
  if (!field.empty()) {
    if (!PropertyPath::ParseField(type.name, std::string(field) + ".a", path, error)) {
      Log::Error("Tween::Fade: ", error);
      return {};
    }
  } else if (const FieldInfo* f = type.FindField("color"); f && f->typeName == "Color") {
    PropertyPath::ParseField(type.name, "color.a", path, error);
  } else if (const FieldInfo* a = type.FindField("alpha"); a && a->typeName == "float") {
    PropertyPath::ParseField(type.name, "alpha", path, error);
  } else {
    Log::Error("Tween::Fade: ", type.name, " has neither a \"color\" nor an \"alpha\" field");
    return {};
  }
  return FieldTween(component, path, &alpha, 1, seconds, "Fade");
}

TweenHandle Tween::Fade(GameObject* object, std::string_view typeName, float alpha, float seconds) {
  Component* c = object ? object->GetComponent(typeName) : nullptr;
  if (!c) {
    Log::Error("Tween::Fade: ", object ? object->name() : std::string("(null)"), " has no ", typeName);
    return {};
  }
  // No field name is passed on, so the component overload chooses between "color" and "alpha".
  return Fade(c, alpha, seconds);
}

TweenHandle Tween::Field(Component* component, std::string_view field, float target, float seconds) {
  if (!component) {
    Log::Error("Tween::Field: no component");
    return {};
  }
  PropertyPath path;
  std::string error;
  if (!PropertyPath::ParseField(component->Type().name, field, path, error)) {
    Log::Error("Tween::Field: ", error);
    return {};
  }
  return FieldTween(component, path, &target, 1, seconds, "Field");
}

TweenHandle Tween::ColorField(Component* component, std::string_view field, Color target, float seconds) {
  if (!component) {
    Log::Error("Tween::ColorField: no component");
    return {};
  }
  PropertyPath path;
  std::string error;
  if (!PropertyPath::ParseField(component->Type().name, field, path, error)) {
    Log::Error("Tween::ColorField: ", error);
    return {};
  }
  const float v[4] = {target.r, target.g, target.b, target.a};
  return FieldTween(component, path, v, 4, seconds, "ColorField");
}

TweenHandle Tween::To(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter, float target,
                      float seconds) {
  TweenRunner* runner = Runner();
  if (!runner) return {};
  // Only the setter is required. Without a getter the runner takes 0 as the start value.
  if (!setter) {
    Log::Error("Tween::To: no setter");
    return {};
  }
  TweenRecord r = Base(owner, seconds);
  r.op = TweenOp::Custom;
  r.getter = std::move(getter);
  r.setter = std::move(setter);
  r.to[0] = target;
  return runner->Add(std::move(r));
}

TweenHandle Tween::Sequence(GameObject* owner) {
  TweenRunner* runner = Runner();
  if (!runner) return {};
  // The 0 is not the length of the sequence. That is seqDuration, which grows as parts, callbacks
  // and intervals are added.
  TweenRecord r = Base(owner, 0.0f);
  r.op = TweenOp::Sequence;
  r.ease = Ease::Linear;
  return runner->Add(std::move(r));
}

int Tween::Kill(GameObject* owner, bool complete) {
  TweenRunner* runner = TweenRunner::Current();
  // A null owner gives 0; it does not select the tweens that have no owner.
  return runner && owner ? runner->KillOwned(owner->Id(), complete) : 0;
}

void Tween::KillAll() {
  if (TweenRunner* runner = TweenRunner::Current()) runner->KillAll();
}

int Tween::ActiveCount() {
  TweenRunner* runner = TweenRunner::Current();
  return runner ? runner->ActiveCount() : 0;
}

}  // namespace engine
