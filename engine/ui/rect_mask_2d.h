#pragma once
// RectMask2D: clips everything under its object to its RectTransform's rectangle (the
// screen-aligned bounds of it, when rotated), for drawing and for the hit test alike: a point
// outside the mask never hits what the mask hides.
//
// Mask: the same clipping (axis-aligned rectangles only); showMaskGraphic false hides the
// mask's own graphic while still clipping its children to it.

#include "engine/core/component.h"

namespace engine {

class RectMask2D : public Component {};

class Mask : public Component {
 public:
  bool showMaskGraphic = true;
};

}  // namespace engine
