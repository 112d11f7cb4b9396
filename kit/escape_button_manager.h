#pragma once
// EscapeButtonManager: the back key (Escape) of the home hub and the car-wash scenes. It keeps
// a last-in first-out stack of named actions; the back key runs the newest one. An entry is a
// message name ("ExitGame") or a message name and one text parameter joined by "*"
// ("ClosePopUpMenuEsc*PopUpSettings").
//
// Delivery: "ClosePopUpMenuEsc" goes to the scene object named "Canvas" (the pop-up manager)
// and stays on the stack (closing the pop-up pops it); every other message goes to the object
// of the main camera and is popped. A message without a receiver is ignored.
//
// After a handled entry the back key is ignored for 1 s. Every scene load empties the stack
// and lifts that lock; loading "MainScene" puts "ExitGame" on it. One manager survives scene
// loads; a later copy destroys itself.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/singleton.h"

namespace bramblet {

class EscapeButtonManager : public engine::Component, public engine::Singleton<EscapeButtonManager> {
 public:
  // The stack, newest entry last: one per run (engine/core/run_state.h), so it exists before any
  // manager and outlives scenes.
  struct State {
    std::vector<std::string> EscapeButonFunctionStack;
  };
  static State& state();

  // Seconds during which back presses are ignored after a handled entry.
  static constexpr float kLockSeconds = 1.0f;

  // True for kLockSeconds after an entry was handled.
  bool bDisableEsc = false;

  // Pushes `functionName`, or `functionName` + "*" + `functionParam` when a parameter is given.
  static void AddEscapeButonFunction(const std::string& functionName, const std::string& functionParam = "");
  // Removes the newest entry (what closing a pop-up does). False when the stack is empty.
  static bool PopEscapeButonFunction();
  // Removes the newest entry equal to `entry` (a pop-up taking back only its own entry, wherever
  // it stands). False, and nothing changes, when no entry is equal.
  static bool RemoveEscapeButonFunction(std::string_view entry);
  // The newest entry, or an empty string.
  static std::string PeekEscapeButonFunction();
  // What every scene load does to the stack (called by the engine hook; public for tests).
  static void SceneLoaded(std::string_view sceneName);

  // Handles one back press: logs the entry count, four spaces and the top entry, delivers
  // the top entry as described above, and locks the key for kLockSeconds. Ignored while
  // locked. Update calls it in the frame the back key goes down.
  void HandleBackPress();

  engine::Routine DisableEsc();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Coroutine lockTimer_;
};

}  // namespace bramblet
