#pragma once
// BackgroundCover: sizes a full-screen picture so it covers its parent's rectangle without
// distortion, whatever the screen's shape: the picture keeps `aspect` (width / height) and
// grows until both sides reach the parent's; what is left over is cut off the picture's far
// side from the anchor (anchored at the bottom, the sky is cut and the ground stays).
// Runs every frame before drawing, so a resized window stays covered.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace bramblet {

class BackgroundCover : public engine::Component {
 public:
  float aspect = 16.0f / 9.0f;               // the picture's width / height
  engine::Vector2 anchor{0.5f, 0.0f};         // the point of the parent the picture is pinned to

  void LateUpdate() override;
  void Start() override { LateUpdate(); }
};

}  // namespace bramblet
