#pragma once
// Tintwell.ScrollSlider: the colouring book's album pager (bramblet::ScrollSlider with its
// defaults: click sounds, the wide-screen placement, built at Start, every dot at alpha 1).

#include "kit/scroll_slider.h"

namespace Tintwell {

class ScrollSlider : public bramblet::ScrollSlider {
 public:
  // The colouring pager of the active scene; null when there is none.
  static ScrollSlider* Current() { return CurrentAs<ScrollSlider>(); }
};

}  // namespace Tintwell
