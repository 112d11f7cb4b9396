/*
 * Keeps a per-run list of enabled brushes, which OnEnable and OnDisable maintain and All hands
 * out, and passes the selection to the animator.
 */
#include "games/colouring/brush.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/run_state.h"
#include "engine/reflect/type_builder.h"

namespace Tintwell {
namespace {

// The crayons shown now, in the order they were shown: one list per run (engine/core/run_state.h).
struct EnabledBrushes {
  std::vector<engine::Handle<Brush>> all;
};

std::vector<engine::Handle<Brush>>& Enabled() { return engine::RunState<EnabledBrushes>().all; }

}  // namespace

void Brush::SetSelected(bool selected) {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("RunScale", selected);
}

// Dead handles are dropped before the list is returned. The reference is to the live list, so
// enabling or disabling a brush while walking it changes it underfoot.
const std::vector<engine::Handle<Brush>>& Brush::All() {
  auto& all = Enabled();
  std::erase_if(all, [](const engine::Handle<Brush>& h) { return !h.Get(); });
  return all;
}

void Brush::OnEnable() {
  auto& all = Enabled();
  // Enabling twice leaves one entry, at its first place.
  if (std::none_of(all.begin(), all.end(), [this](const engine::Handle<Brush>& h) { return h.Get() == this; }))
    all.emplace_back(this);
}

void Brush::OnDisable() {
  std::erase_if(Enabled(), [this](const engine::Handle<Brush>& h) { return !h.Get() || h.Get() == this; });
}

BRAMBLET_REGISTER(Brush, "Tintwell.Brush", engine::Component) { t.Field("value", &Brush::value); }

}  // namespace Tintwell
