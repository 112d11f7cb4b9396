#pragma once
// MusicGameMainMenu: the music hub (scene "Music"), the first screen of the music-only mode
// (`--scene Music`): big buttons to the piano, the keyboard, the xylophone and the drum, each
// replacing the hub at once. The back key quits the app when it is pressed twice within a
// second; the first press shows exitTip. The timer runs all the time and every full second
// clears a pending press and hides the tip, whether or not one was pending.
//
// The hub itself is quiet (the kids music pauses while it shows), so the instrument a child
// picks is heard alone.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace bramblet {

class MusicGameMainMenu : public engine::Component {
 public:
  engine::Handle<engine::GameObject> exitTip;  // the tip (its wording comes with the scene)
  float timer = 0;                             // seconds since the last reset
  int downExitCount = 0;                       // 1: one back press pending

  static constexpr float kExitWindow = 1.0f;  // seconds

  void GoPiano();      // "piano"
  void GoKeyboard();   // "Keyboard"
  void GoXylophone();  // "Xylophone"
  void GoDrum();       // "Drum"

  void Start() override;
  void Update() override;

 private:
  void ShowTip(bool shown);
};

}  // namespace bramblet
