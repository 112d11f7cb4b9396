#pragma once
// Letterwood.Pencil: one pencil of the game screen; its colour paints the strokes traced from
// the next one on. The selected pencil pulses (animator bool "RunScale").

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace Letterwood {

class Pencil : public engine::Component {
 public:
  engine::Color value = engine::Color::white();

  void EnableSelection();
  void DisableSelection();
  void Start() override;
};

}  // namespace Letterwood
