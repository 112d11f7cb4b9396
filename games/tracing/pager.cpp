/*
 * Registers the book's pager types under their own names, with the shared pager classes as bases.
 */
#include "games/tracing/pager.h"

#include "engine/reflect/type_builder.h"

namespace Letterwood {

BRAMBLET_REGISTER(ScrollSlider, "Letterwood.ScrollSlider", bramblet::ScrollSlider) {}
BRAMBLET_REGISTER(Group, "Letterwood.Group", bramblet::PagerGroup) {}
BRAMBLET_REGISTER(Pointer, "Letterwood.Pointer", bramblet::PagerPointer) {}

}  // namespace Letterwood
