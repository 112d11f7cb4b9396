#pragma once
// Tintwell.Brush: one crayon of the colouring screen's palette. Its colour (`value`, four floats
// 0..1) is what a tap paints; the selected brush pulses (its animator's flag "RunScale"). Every
// live brush is listed so the screen can make all palette colours fillable when it starts.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace Tintwell {

class Brush : public engine::Component {
 public:
  engine::Color value{1, 1, 1, 1};

  // Shows or clears the selection (the animator's "RunScale"; no animator: nothing to show).
  void SetSelected(bool selected);

  // The enabled brushes, in the order they were enabled.
  static const std::vector<engine::Handle<Brush>>& All();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Tintwell
