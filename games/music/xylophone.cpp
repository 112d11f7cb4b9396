/*
 * Registers the xylophone component by name, with no fields or methods added.
 */
#include "games/music/xylophone.h"

#include "engine/reflect/type_builder.h"

namespace bramblet {

BRAMBLET_REGISTER(xylophone, "xylophone", SimpleInstrument) {}

}  // namespace bramblet
