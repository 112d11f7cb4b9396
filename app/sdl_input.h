#pragma once
// Turns SDL events into the engine's input events: touches and the mouse stay separate (SDL's
// mouse events made from touches, and touches made from the mouse, are dropped), finger ids
// become small numbers like a phone's (lowest free first), positions become bottom-left pixels.

#include <SDL2/SDL.h>

namespace bramblet {

class SdlInput {
 public:
  // Feeds one event; returns false when it is not an input event.
  bool Feed(const SDL_Event& e, int surfaceWidth, int surfaceHeight);
  static void ConfigureHints();

 private:
  struct Finger {
    SDL_FingerID sdl;
    int id;
  };
  int IdFor(SDL_FingerID f, bool create);
  void Release(SDL_FingerID f);
  Finger fingers_[16] = {};
  int fingerCount_ = 0;
};

}  // namespace bramblet
