#pragma once
// SimpleInstrument: the drum ("Drum") and the xylophone ("Xylophone"), free-play instruments:
// a row of keys (pads or bars), each with a 2D collider (its touch area), an animator with the
// states "Clicked" and "Idle" and its own sound player with that key's note. A finger put down
// on a key plays it; sliding onto another key plays that one; the mouse plays the key under
// each click. Only the engine's first touch is followed.
//
// Back (the back key, or the back button calling GoBack) returns to the kids menu "menu" and
// starts its music again (the kids menu paused it before opening the instrument).
//
// The keys' players never sound on their own: they are kept from playing when enabled, so
// opening an instrument is silent until a key is pressed.
//
// On a 16:10 screen (|aspect - 1.6| < 0.1) with exactly 8 keys the picture "Image" and the
// keys shrink a little and move left (the units of the keys' parent: reference pixels).
//
// On screens narrower than the instrument (4:3 tablets) the camera widens its view so that
// fitWidth world units stay visible (0: the camera is left as authored); the check runs again
// whenever the window changes size.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace bramblet {

class SimpleInstrument : public engine::Component {
 public:
  int lastTouchCount = 0;
  bool lastBackKey = false;
  std::vector<engine::Handle<engine::GameObject>> keys;
  engine::Handle<engine::GameObject> currentKey;
  float fitWidth = 0;  // world units kept in view across the screen's width

  void GoBack();

  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  void AdjustLayout();
  void PressKey(engine::GameObject* key);
  static void PlayState(engine::GameObject* key, const char* state);
  void FitCamera();

 private:
  float authoredSize_ = -1;  // the camera's orthographic size as the scene has it
  int fittedW_ = -1, fittedH_ = -1;
};

}  // namespace bramblet
