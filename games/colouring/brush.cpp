#include "games/colouring/brush.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/reflect/type_builder.h"

namespace Tintwell {
namespace {

std::vector<engine::Handle<Brush>>& Enabled() {
  static std::vector<engine::Handle<Brush>> all;
  return all;
}

}  // namespace

void Brush::SetSelected(bool selected) {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("RunScale", selected);
}

const std::vector<engine::Handle<Brush>>& Brush::All() {
  auto& all = Enabled();
  std::erase_if(all, [](const engine::Handle<Brush>& h) { return !h.Get(); });
  return all;
}

void Brush::OnEnable() {
  auto& all = Enabled();
  if (std::none_of(all.begin(), all.end(), [this](const engine::Handle<Brush>& h) { return h.Get() == this; }))
    all.emplace_back(this);
}

void Brush::OnDisable() {
  std::erase_if(Enabled(), [this](const engine::Handle<Brush>& h) { return !h.Get() || h.Get() == this; });
}

BRAMBLET_REGISTER(Brush, "Tintwell.Brush", engine::Component) { t.Field("value", &Brush::value); }

}  // namespace Tintwell
