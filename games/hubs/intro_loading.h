#pragma once
// IntroLoading: the intro scene's hand-over. The intro's title animation calls LoadSpashScreen
// by name when it ends; no code calls it.

#include "engine/core/component.h"

namespace bramblet {

class IntroLoading : public engine::Component {
 public:
  // Loads the scene "Splash" in place of the intro (at the start of the next frame).
  void LoadSpashScreen();
};

}  // namespace bramblet
