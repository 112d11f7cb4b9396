/*
 * Registers the album pager's own type on top of the shared pager.
 */
#include "games/colouring/scroll_slider.h"

#include "engine/reflect/type_builder.h"

namespace Tintwell {

BRAMBLET_REGISTER(ScrollSlider, "Tintwell.ScrollSlider", bramblet::ScrollSlider) {}

}  // namespace Tintwell
