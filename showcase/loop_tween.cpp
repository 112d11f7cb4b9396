/*
 * Builds an endless tween sequence for one field and ties its life to the component being enabled.
 * Start builds the first one, OnDisable kills it, and OnEnable builds a new one, but only once
 * Start has run.
 */
#include "showcase/loop_tween.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"

namespace bramblet::gallery {

using engine::Tween;
using engine::TweenHandle;

void LoopTween::Start() {
  started_ = true;
  Begin();
}

void LoopTween::OnEnable() {
  // Shown again after a hide: the tweens died with OnDisable; start over.
  if (started_) Begin();
}

void LoopTween::OnDisable() { sequence_.Kill(); }

// Kills the old sequence before anything else, so two never drive the same field; an early return
// then leaves nothing running.
void LoopTween::Begin() {
  sequence_.Kill();
  engine::Component* target = gameObject()->GetComponent(component);
  if (!target) {
    engine::Log::Warning("Gallery.LoopTween on '", name(), "': no component '", component, "'");
    return;
  }
  // Zero-length legs put the field at its start value exactly, whatever it was authored at.
  TweenHandle start = Tween::Field(target, field, from, 0);
  if (!start.IsActive()) return;  // Tween::Field logged why
  sequence_ = Tween::Sequence(gameObject());
  sequence_.Append(start);
  sequence_.Append(Tween::Field(target, field, to, duration).SetEase(ease));
  if (hold > 0) sequence_.AppendInterval(hold);
  // With duration 1.6 and hold 0.4 a yoyo loop lasts 4 s. Without yoyo it lasts 2 s, and the
  // zero-length leg of the next loop makes the jump back.
  if (yoyo) {
    sequence_.Append(Tween::Field(target, field, from, duration).SetEase(ease));
    if (hold > 0) sequence_.AppendInterval(hold);
  }
  sequence_.SetLoops(-1).SetDelay(delay).SetUpdate(unscaledTime);
}

BRAMBLET_REGISTER(LoopTween, "Gallery.LoopTween", engine::Component) {
  t.Field("component", &LoopTween::component);
  t.Field("field", &LoopTween::field);
  t.Field("from", &LoopTween::from);
  t.Field("to", &LoopTween::to);
  t.Field("duration", &LoopTween::duration);
  t.Field("delay", &LoopTween::delay);
  t.Field("hold", &LoopTween::hold);
  t.Field("yoyo", &LoopTween::yoyo);
  t.Field("unscaledTime", &LoopTween::unscaledTime);
  t.Field("ease", &LoopTween::ease);
}

}  // namespace bramblet::gallery
