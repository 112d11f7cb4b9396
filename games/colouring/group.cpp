/*
 * Registers the album table's page type, which adds nothing to its shared pager base.
 */
#include "games/colouring/group.h"

#include "engine/reflect/type_builder.h"

namespace Tintwell {

BRAMBLET_REGISTER(Group, "Tintwell.Group", bramblet::PagerGroup) {}

}  // namespace Tintwell
