#pragma once
// IntroLoading: the intro scene's hand-over. The intro's title animation calls LoadSpashScreen
// by name when it ends; no code calls it. A tap (or click) during the intro skips the rest of
// it: the splash is loaded at once, and only once.

#include "engine/core/component.h"

namespace bramblet {

class IntroLoading : public engine::Component {
 public:
  // Loads the scene "Splash" in place of the intro (at the start of the next frame).
  void LoadSpashScreen();
  void Update() override;

 private:
  bool loading_ = false;
};

}  // namespace bramblet
