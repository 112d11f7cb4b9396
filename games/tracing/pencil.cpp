/*
 * Hooks a pencil's button up to the shared UIEvents object and lets the selection pulse be
 * switched by method name. Start appends a call that passes this pencil as the argument, so one
 * handler can serve several pencils. Without an animator the selection methods do nothing.
 */
#include "games/tracing/pencil.h"

#include "engine/anim/animator.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "games/tracing/ui_events.h"

namespace Letterwood {

void Pencil::Start() {
  engine::Button* button = GetComponent<engine::Button>();
  UIEvents* events = UIEvents::Instance();
  // UIEvents must exist by the time Start runs: nothing here retries the hookup later.
  if (!button || !events) return;
  engine::BoundCall call;
  call.targetPath = events->gameObject()->name();
  call.method = "PencilClickEvent";
  call.argument = engine::Handle<engine::Component>(this);
  call.component = events;
  call.resolved = events->Type().FindMethod("PencilClickEvent");
  button->onClick.calls.push_back(std::move(call));
}

void Pencil::EnableSelection() {
  if (engine::Animator* a = GetComponent<engine::Animator>()) a->SetBool("RunScale", true);
}

void Pencil::DisableSelection() {
  if (engine::Animator* a = GetComponent<engine::Animator>()) a->SetBool("RunScale", false);
}

BRAMBLET_REGISTER(Pencil, "Letterwood.Pencil", engine::Component) {
  t.Field("value", &Pencil::value);
  t.Method("EnableSelection", &Pencil::EnableSelection);
  t.Method("DisableSelection", &Pencil::DisableSelection);
}

}  // namespace Letterwood
