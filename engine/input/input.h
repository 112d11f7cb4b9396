#pragma once
// Input: one snapshot per frame of fingers, the mouse and keys, read by game code as
// Input::GetTouch(0), Input::GetMouseButtonDown(0), Input::GetKeyDown(KeyCode::Escape) ...
// Screen positions are pixels with the origin at the bottom left, y up.
//
// Raw events (from SDL in a window, from a script or a test headless) are queued between
// frames; the engine folds them into the snapshot at the start of the frame.
//
// Touches and the mouse, the one rule: the first finger also works as the mouse. The finger
// that touches while no finger leads becomes the lead: while it is down the mouse functions
// report it (mousePosition() is its position, button 0 goes down in its Began frame, is held,
// and goes up in its Ended or Canceled frame); when it lifts, the next finger to touch leads.
// Other fingers never move the mouse, and a real click never makes a touch. So game code that
// reads the mouse (a drawing pad, a tracing fill) works under a finger and from the scripts'
// `down`/`move`/`up`; code that reads touches first and the mouse only without touches (the
// colouring book) sees what it saw before. The interface's event system and the GUI layer
// read fingers as touches and the real mouse through the device functions, so a finger is
// never two pointers there. SetSimulateMouseWithTouches(false) turns the rule off.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
  float deltaTime = 0;
  int tapCount = 1;
};

// Keys the games use. Escape is the back key of a phone.
enum class KeyCode { None, Escape, LeftArrow, RightArrow, UpArrow, DownArrow, Space, Return, F11, Count };

struct InputEvent {
  enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseDown, MouseUp, MouseMove, Wheel, KeyDown, KeyUp, Focus };
  Kind kind;
  int id = 0;         // finger id, mouse button (0 left, 1 right, 2 middle) or KeyCode
  Vector2 position;   // screen pixels, bottom-left origin
  float wheel = 0;    // wheel steps, positive away from the user
  bool focused = true;
};

class Input {
 public:
  // Game-facing snapshot of the current frame.
  static int touchCount();
  static Touch GetTouch(int index);  // index in order of first contact; out of range: a zero touch
  static bool touchSupported() { return true; }
  static bool multiTouchEnabled();
  // With multi-touch off, only the first finger down is reported until it lifts.
  static void SetMultiTouchEnabled(bool on);

  // Whether the system's own pointer is drawn over the window (a game that draws its own
  // cursor hides it). The window applies it after each frame; headless it is only a flag.
  static bool cursorVisible();
  static void SetCursorVisible(bool visible);

  // The mouse as game code sees it: the real mouse, with the lead finger working as button 0
  // (see the rule above). mousePresent(): a mouse moved or a finger led since the start.
  static Vector2 mousePosition();
  static bool mousePresent();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mouseScrollDelta();  // y: wheel steps this frame
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool on);
  // The finger that works as the mouse now; -1 when none.
  static int mouseFingerId();

  // The real mouse only (no finger in it), for the engine's own pointer dispatch.
  static Vector2 deviceMousePosition();
  static bool deviceMousePresent();
  static bool GetDeviceMouseButton(int button);
  static bool GetDeviceMouseButtonDown(int button);
  static bool GetDeviceMouseButtonUp(int button);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();

  // Whether this device counts as a phone (touch-first UI rules). Desktop: false.
  static bool isMobilePlatform();
  static void SetMobilePlatform(bool mobile);

  // Feeding: queue raw events; BeginFrame folds the queue into the next snapshot.
  static void Push(const InputEvent& e);
  static void BeginFrame(float deltaTime);
  static void Reset();
  // Fingers currently down (for the script runner and tests).
  static const std::vector<Touch>& touches();
};

}  // namespace engine
