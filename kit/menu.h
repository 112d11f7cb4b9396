#pragma once
// Menu: one pop-up's open and close. The pop-up's animator has the triggers "tOpen" and
// "tClose"; its open animation calls MenuOpened when it ends and its close animation calls
// MenuClosed. While either plays, the scene's input blocker swallows taps, so a child cannot
// tap through a pop-up that is still flying in or out.
//
// A pop-up without an animator has nothing to wait for: it opens and closes at once.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

namespace bramblet {

class Menu : public engine::Component {
 public:
  engine::Handle<engine::Animator> _animtor;     // the pop-up's animator (this object's when unset)
  engine::Handle<engine::CanvasGroup> BlockAll;  // found as "Canvas/BlockAll" (or "BlockAll")

  // Fires "tOpen" (clearing a pending "tClose") and switches the blocker on.
  void OpenMenu();
  // Fires "tClose" (clearing a pending "tOpen") and switches the blocker on.
  void CloseMenu();
  // The end of the open animation: the blocker lets input through.
  void MenuOpened();
  // The end of the close animation: the blocker lets input through and the pop-up hides.
  void MenuClosed();
  // Hides the pop-up.
  void ResetObject();
  // Hides the active object of that name.
  void DisableObject(std::string objectName);

  // Stretches the pop-up's rectangle over its parent.
  void Awake() override;

 private:
  engine::CanvasGroup* Blocker();
  engine::Animator* Animator();
};

}  // namespace bramblet
