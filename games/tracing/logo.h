#pragma once
// Letterwood.Logo: the book's opening screen. After sleepTime seconds, or at the first tap,
// it loads nextSceneName in the background (nothing when that is empty). It changes no
// setting (the channel is the host's business).

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Letterwood {

class Logo : public engine::Component {
 public:
  float sleepTime = 5;  // seconds
  std::string nextSceneName;

  void Start() override;
  void Update() override;
  void Skip();

 private:
  engine::Routine Wait();
  bool leaving_ = false;
};

}  // namespace Letterwood
