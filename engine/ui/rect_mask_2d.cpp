/*
 * Registers both mask components; they carry no behaviour here, only the showMaskGraphic setting.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/reflect/type_builder.h"

namespace engine {

BRAMBLET_REGISTER(RectMask2D, "RectMask2D", Component) {}
BRAMBLET_REGISTER(Mask, "Mask", Component) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace engine
