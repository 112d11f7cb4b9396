#pragma once
// The tracing book's album pager: the shared pager (bramblet::ScrollSlider and its pages and
// dots) with the book's ways: no click sounds, no wide-screen placement, built by the table
// once it has chosen the page to open at, and the other pages' dots dimmed to alpha 0.3.

#include "kit/pager_group.h"
#include "kit/pager_pointer.h"
#include "kit/scroll_slider.h"

namespace Letterwood {

class ScrollSlider : public bramblet::ScrollSlider {
 public:
  ScrollSlider() {
    clickSound = false;
    wideScreenAdjust = false;
    initOnStart = false;
    disabledPointerAlpha = 0.3f;
  }
  static ScrollSlider* Current() { return CurrentAs<ScrollSlider>(); }
};

class Group : public bramblet::PagerGroup {};

class Pointer : public bramblet::PagerPointer {};

}  // namespace Letterwood
