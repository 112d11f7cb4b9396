#pragma once
// QuitQuestion: "Leave Bramblet?" with a clear Yes and No, shown before the app ends from the
// home hub's exit (the host's DoExit, see GatedHost), the back key on the hubs and the window's
// close button. Yes runs the ending it was asked for (the quit rules behind it stay as they
// were); No, and the back key, close the question and the app goes on. A second back press
// while it shows is that No, never a quit.
//
// Only one question shows at a time: asking again while it shows keeps the first. When it
// cannot be shown (no scene, no prefab), the ending runs at once: a program that can never be
// closed would be worse than one that does not ask.

#include <functional>

#include "engine/core/singleton.h"
#include "kit/shell_overlay.h"

namespace bramblet {

class QuitQuestion : public ShellOverlay, public engine::Singleton<QuitQuestion> {
 public:
  static constexpr const char* kPrefab = "QuitQuestion";

  static void Ask(std::function<void()> onYes);

  // The buttons.
  void Yes();
  void No();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::function<void()> onYes_;
};

// The engine's quit, behind the question: the kids menu's back key and the window's close button.
void AskToQuit();

}  // namespace bramblet
