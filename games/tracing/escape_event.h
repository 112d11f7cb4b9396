#pragma once
// Letterwood.EscapeEvent: the back key of a tracing scene. With leaveTheApplication it asks
// first (the scene's "ExitConfirmDialog", unless it is open already); otherwise it loads
// sceneName, or the table of the album in use with loadShapesManagerSceneName (sceneName when
// no album is in use, so the back key always leads somewhere).

#include <string>

#include "engine/core/component.h"

namespace Letterwood {

class EscapeEvent : public engine::Component {
 public:
  std::string sceneName;
  bool leaveTheApplication = false;
  bool loadShapesManagerSceneName = false;

  void OnEscapeClick();
  void Update() override;

 private:
  bool loading_ = false;
};

}  // namespace Letterwood
