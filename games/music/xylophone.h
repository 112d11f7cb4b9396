#pragma once
// xylophone: the component of the xylophone scene; it is a SimpleInstrument and adds nothing,
// so a scene that carries either behaves the same.

#include "games/music/simple_instrument.h"

namespace bramblet {

class xylophone : public SimpleInstrument {};

}  // namespace bramblet
