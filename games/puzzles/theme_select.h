#pragma once
// Tessera.ThemeSelect: the theme screens "ThemeSelect" (classic) and "ThemeSelectClassic"
// (colour-block). A theme button opens the level browser of that theme; back returns to the
// home hub. The back key does what the back button does.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Tessera {

class ThemeSelect : public engine::Component {
 public:
  void GoLevelSelect(int themeIndex);
  void GoBack();

  void Update() override;

 private:
  engine::Routine LoadAfter(const char* scene);
  bool leaving_ = false;
};

}  // namespace Tessera
