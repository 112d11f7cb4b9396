/*
 * Translates SDL events into the engine's input events. Feed receives one event, flips its
 * position to a bottom-left origin and pushes the result to Input. Fingers pass through a small
 * table that gives each SDL finger a low id from press to release. Feed returns true for the event
 * types it handles, even when it drops the event, and false for the rest.
 */
#include "app/sdl_input.h"

#include "engine/input/input.h"

namespace bramblet {

using engine::Input;
using engine::InputEvent;
using engine::KeyCode;

void SdlInput::ConfigureHints() {
  // Stops SDL from making mouse events out of touches and touches out of the mouse, so that one
  // tap does not arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

int SdlInput::IdFor(SDL_FingerID f, bool create) {
  for (int i = 0; i < fingerCount_; ++i)
    if (fingers_[i].sdl == f) return fingers_[i].id;
  // Only a press may add a finger, and the table holds 16; otherwise -1 tells Feed to drop the
  // event.
  if (!create || fingerCount_ >= 16) return -1;
  int id = 0;
  // Finds the lowest free id: with 0 and 2 in use, 0 is taken, 1 is free and the loop stops there.
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (int i = 0; i < fingerCount_; ++i) taken |= fingers_[i].id == id;
    if (!taken) break;
  }
  fingers_[fingerCount_++] = {f, id};
  return id;
}

void SdlInput::Release(SDL_FingerID f) {
  for (int i = 0; i < fingerCount_; ++i)
    if (fingers_[i].sdl == f) {
      // The last entry fills the gap, which changes the order but not the ids, as each entry
      // stores its own.
      fingers_[i] = fingers_[--fingerCount_];
      return;
    }
}

namespace {
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_F11: return KeyCode::F11;
    default: return KeyCode::None;
  }
}
int MapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
}  // namespace

bool SdlInput::Feed(const SDL_Event& e, int w, int h) {
  auto flip = [h](float x, float y) { return engine::Vector2{x, static_cast<float>(h) - y}; };
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touch positions as fractions of the window: (0.5, 0.25) in 800 by 600 becomes
      // (400, 150), flipped to (400, 450).
      engine::Vector2 p = flip(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
      int id = IdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return true;
      InputEvent::Kind k = e.type == SDL_FINGERDOWN ? InputEvent::Kind::FingerDown
                           : e.type == SDL_FINGERUP ? InputEvent::Kind::FingerUp
                                                    : InputEvent::Kind::FingerMove;
      Input::Push({k, id, p});
      // Released only after the push, because the id was still needed for the event; from here a
      // new finger may get it.
      if (e.type == SDL_FINGERUP) Release(e.tfinger.fingerId);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      Input::Push({InputEvent::Kind::MouseMove, 0, flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      int b = MapButton(e.button.button);
      if (b < 0) return true;
      Input::Push({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp, b,
                   flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      InputEvent ev{InputEvent::Kind::Wheel};
      // Falls back to whole wheel steps when no fractional amount is given.
      ev.wheel = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ev.wheel = -ev.wheel;
      Input::Push(ev);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends repeated presses; dropping them leaves one KeyDown per press.
      if (e.key.repeat) return true;
      KeyCode k = MapKey(e.key.keysym.sym);
      if (k == KeyCode::None) return true;
      Input::Push({e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, static_cast<int>(k)});
      return true;
    }
    default:
      return false;
  }
  (void)w;
}

}  // namespace bramblet
