#pragma once
// Gallery.FitPage: scales a fixed-size page (a RectTransform laid out for the reference screen,
// 1920 x 1080) uniformly so that all of it fits inside its parent's rectangle, centred. A
// canvas matched half by width and half by height is wider or taller than the reference on
// screens of another shape; a page of fixed cards would be cut at the sides without this.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace bramblet::gallery {

class FitPage : public engine::Component {
 public:
  engine::Vector2 pageSize{1920, 1080};  // canvas units the page is laid out in

  // The scale the page has now (1 on a screen of the reference shape).
  float scale() const { return scale_; }

  void Start() override { LateUpdate(); }
  void LateUpdate() override;

 private:
  float scale_ = 1;
};

}  // namespace bramblet::gallery
