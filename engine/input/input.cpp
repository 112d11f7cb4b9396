/*
 * Turns queued raw events into one snapshot per frame, which the getters then read. All state sits
 * in a single InputState reached through S(). Push only appends to the queue; BeginFrame ages last
 * frame's touches, clears the one-frame flags, replays the queue in order, copies the reported
 * fingers and finally lays the lead finger over the real mouse. An event pushed after BeginFrame
 * is therefore not seen until the next call. Nothing here locks, so pushing, folding and reading
 * have to be kept from overlapping.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr int kButtons = 3;
// Count comes last in the enum, so it equals the number of codes before it: 9, with None in slot
// 0. A key added after Count would fall outside the arrays.
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct InputState {
  std::vector<InputEvent> queue;
  std::vector<Touch> touches;        // snapshot of this frame, order of first contact
  // A finger that ended stays here until the next BeginFrame erases it, so its last phase is
  // reported for one frame.
  std::vector<Touch> live;           // fingers as known after the last folded event
  // The real mouse.
  Vector2 mouse;
  bool mousePresent = false;
  // held lasts from press to release; down and up are true only in the frame of the change.
  std::array<bool, kButtons> held{}, down{}, up{};
  // The mouse game code sees: the real one with the lead finger as button 0.
  Vector2 gameMouse;
  bool gameMousePresent = false;
  std::array<bool, kButtons> gameHeld{}, gameDown{}, gameUp{};
  bool simulateMouse = true;
  int mouseFinger = -1;
  std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
  float wheel = 0;
  bool multiTouch = true;
  bool cursorVisible = true;
  bool mobile = false;
  int primaryFinger = -1;  // with multi-touch off: the finger that is reported
  // Scratch of BeginFrame, kept so a frame with input allocates nothing.
  std::vector<InputEvent> carried;
  std::vector<int> fingersBegunNow;
};

// The function-local static is built on first use, so calls made during static initialisation
// elsewhere find it ready.
InputState& S() {
  static InputState s;
  return s;
}

// The pointer goes into the live vector, so it is good only until the next push_back or erase
// there.
Touch* FindLive(int id) {
  for (auto& t : S().live)
    if (t.fingerId == id) return &t;
  return nullptr;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  // The fallback has fingerId 0 and phase Began, so its fields do not tell it from a real touch;
  // compare the index with touchCount() first.
  if (index < 0 || index >= touchCount()) return {};
  return S().touches[static_cast<std::size_t>(index)];
}

// This is a reference to the vector BeginFrame refills, so copy it to keep touches across frames.
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::multiTouchEnabled() { return S().multiTouch; }
// Takes effect at the next BeginFrame; the current snapshot stays as it is.
void Input::SetMultiTouchEnabled(bool on) { S().multiTouch = on; }
bool Input::cursorVisible() { return S().cursorVisible; }
void Input::SetCursorVisible(bool visible) { S().cursorVisible = visible; }
Vector2 Input::mousePosition() { return S().gameMouse; }
bool Input::mousePresent() { return S().gameMousePresent; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().gameHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().gameDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().gameUp[b]; }
bool Input::simulateMouseWithTouches() { return S().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool on) { S().simulateMouse = on; }
int Input::mouseFingerId() { return S().mouseFinger; }
Vector2 Input::deviceMousePosition() { return S().mouse; }
bool Input::deviceMousePresent() { return S().mousePresent; }
bool Input::GetDeviceMouseButton(int b) { return b >= 0 && b < kButtons && S().held[b]; }
bool Input::GetDeviceMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().down[b]; }
bool Input::GetDeviceMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().up[b]; }
Vector2 Input::mouseScrollDelta() { return {0, S().wheel}; }
// k indexes the array directly, so it has to be a code below Count.
bool Input::GetKey(KeyCode k) { return S().keyHeld[static_cast<int>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().keyDown[static_cast<int>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().keyUp[static_cast<int>(k)]; }
// Mouse buttons count as well, and through gameDown so does a lead finger in its Began frame.
bool Input::anyKeyDown() {
  for (bool d : S().keyDown)
    if (d) return true;
  for (bool d : S().gameDown)
    if (d) return true;
  return false;
}
bool Input::isMobilePlatform() { return S().mobile; }
void Input::SetMobilePlatform(bool mobile) { S().mobile = mobile; }

void Input::Push(const InputEvent& e) { S().queue.push_back(e); }

// Drops the queue with any carried releases, and clears held keys and buttons without reporting
// them as up. The three settings saved first survive; cursorVisible goes back to true.
void Input::Reset() {
  bool multi = S().multiTouch, mobile = S().mobile, simulate = S().simulateMouse;
  S() = InputState{};
  S().multiTouch = multi;
  S().mobile = mobile;
  S().simulateMouse = simulate;
}

void Input::BeginFrame(float deltaTime) {
  InputState& s = S();
  // Fingers that ended last frame are gone; the rest start this frame as stationary.
  s.live.erase(std::remove_if(s.live.begin(), s.live.end(),
                              [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
               s.live.end());
  // A finger with no event this frame keeps this state: Stationary with a zero delta.
  for (auto& t : s.live) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  s.down.fill(false);
  s.up.fill(false);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.wheel = 0;
  // Without this flag an idle real mouse would pull gameMouse back from where the last finger left
  // it.
  bool deviceMoved = false;

  // A press and release queued in the same frame still show as a press this frame and a
  // release the next: the release is carried over.
  std::vector<InputEvent>& carried = s.carried;
  std::vector<int>& fingersBegunNow = s.fingersBegunNow;
  // After last frame's swap this vector holds events that were already folded, so it must be
  // emptied before use.
  carried.clear();
  fingersBegunNow.clear();
  std::array<bool, kButtons> pressedNow{};
  std::array<bool, kKeys> keyPressedNow{};

  for (const InputEvent& e : s.queue) {
    switch (e.kind) {
      case InputEvent::Kind::FingerDown: {
        // A repeated down for a known finger only moves it, which keeps each id in the list once.
        if (Touch* t = FindLive(e.id)) {
          t->position = e.position;
          break;
        }
        Touch t;
        t.fingerId = e.id;
        t.position = e.position;
        t.phase = TouchPhase::Began;
        s.live.push_back(t);
        fingersBegunNow.push_back(e.id);
        break;
      }
      case InputEvent::Kind::FingerMove: {
        Touch* t = FindLive(e.id);
        if (!t || t->phase == TouchPhase::Ended) break;
        // Deltas add up over all moves of the frame and must be taken before position is
        // overwritten: moves from x 10 to 13 and on to 20 give 3 + 7 = 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A finger that lands and moves in one frame still reports Began, or game code would miss
        // its start.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        break;
      }
      case InputEvent::Kind::FingerUp:
      case InputEvent::Kind::FingerCancel: {
        Touch* t = FindLive(e.id);
        if (!t) break;
        if (std::find(fingersBegunNow.begin(), fingersBegunNow.end(), e.id) != fingersBegunNow.end()) {
          carried.push_back(e);  // began this frame: it ends next frame
          break;
        }
        // An end event at exactly (0, 0) counts as having no position, and the finger keeps its
        // last one.
        t->position = e.position == Vector2{} ? t->position : e.position;
        t->phase = e.kind == InputEvent::Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
      }
      case InputEvent::Kind::MouseDown:
        s.mousePresent = true;
        deviceMoved = true;
        s.mouse = e.position;
        // Position and presence are taken before this check, so a press of an untracked button
        // still moves the pointer.
        if (e.id < 0 || e.id >= kButtons) break;
        // A second press without a release between them raises no new down flag.
        if (s.held[e.id]) break;
        s.held[e.id] = true;
        s.down[e.id] = true;
        pressedNow[e.id] = true;
        break;
      case InputEvent::Kind::MouseUp:
        s.mousePresent = true;
        deviceMoved = true;
        if (e.id < 0 || e.id >= kButtons) break;
        // The release's position waits along with it, so it does not overwrite the place of the
        // press in this frame.
        if (pressedNow[e.id]) {
          carried.push_back(e);
          break;
        }
        s.mouse = e.position;
        if (!s.held[e.id]) break;
        s.held[e.id] = false;
        s.up[e.id] = true;
        break;
      case InputEvent::Kind::MouseMove:
        s.mousePresent = true;
        deviceMoved = true;
        s.mouse = e.position;
        break;
      case InputEvent::Kind::Wheel:
        s.wheel += e.wheel;
        break;
      case InputEvent::Kind::KeyDown:
        // Code 0 is None and is never recorded; the check also guards the array accesses below.
        if (e.id <= 0 || e.id >= kKeys) break;
        // Repeated downs of a held key are ignored, so keyDown fires once per press.
        if (!s.keyHeld[e.id]) {
          s.keyHeld[e.id] = true;
          s.keyDown[e.id] = true;
          keyPressedNow[e.id] = true;
        }
        break;
      case InputEvent::Kind::KeyUp:
        if (e.id <= 0 || e.id >= kKeys) break;
        if (keyPressedNow[e.id]) {
          carried.push_back(e);
          break;
        }
        if (s.keyHeld[e.id]) {
          s.keyHeld[e.id] = false;
          s.keyUp[e.id] = true;
        }
        break;
      case InputEvent::Kind::Focus:
        break;
    }
  }
  // Later pushes land behind the carried releases, so next frame a button is released before any
  // new press of it is folded.
  s.queue.swap(carried);  // the carried events wait for the next frame; capacities are kept

  for (auto& t : s.live) t.deltaTime = deltaTime;

  // Snapshot, honouring the multi-touch switch.
  s.touches.clear();
  if (s.multiTouch) {
    s.touches.assign(s.live.begin(), s.live.end());
    s.primaryFinger = -1;
  } else {
    // A lifted finger is still in live during its Ended frame, so its end is reported before
    // another takes over. With fingers 4 and 7 down and 4 lifting, this frame shows 4 as Ended and
    // the next one shows 7, already past Began.
    if (s.primaryFinger >= 0 && !FindLive(s.primaryFinger)) s.primaryFinger = -1;
    if (s.primaryFinger < 0 && !s.live.empty()) s.primaryFinger = s.live.front().fingerId;
    if (Touch* t = FindLive(s.primaryFinger)) s.touches.push_back(*t);
  }

  // The mouse game code sees: the real mouse, and the lead finger as its button 0.
  s.gameHeld = s.held;
  s.gameDown = s.down;
  s.gameUp = s.up;
  s.gameMousePresent = s.gameMousePresent || s.mousePresent;
  if (deviceMoved) s.gameMouse = s.mouse;
  const Touch* lead = nullptr;
  if (s.simulateMouse) {
    // The search runs over touches rather than live, so with multi-touch off only the reported
    // finger can lead.
    for (const Touch& t : s.touches)
      if (t.fingerId == s.mouseFinger) lead = &t;
    if (!lead && s.mouseFinger >= 0) {
      // The lead vanished without an end (input reset, multi-touch switched): it lets go.
      s.gameUp[0] = s.gameUp[0] || !s.held[0];
      s.mouseFinger = -1;
    }
    // Only a finger in its Began frame can take the lead. If 4 leads and lifts while 7 stays down,
    // 7 is passed over and the next finger to land leads.
    if (!lead)
      for (const Touch& t : s.touches)
        if (t.phase == TouchPhase::Began) {
          lead = &t;
          s.mouseFinger = t.fingerId;
          break;
        }
  } else if (s.mouseFinger >= 0) {
    s.gameUp[0] = s.gameUp[0] || !s.held[0];  // switched off while a finger led: it lets go
    s.mouseFinger = -1;
  }
  if (lead) {
    s.gameMousePresent = true;
    s.gameMouse = lead->position;
    bool ended = lead->phase == TouchPhase::Ended || lead->phase == TouchPhase::Canceled;
    // While the real button 0 is held, the finger adds no second press, and likewise no release
    // below.
    if (lead->phase == TouchPhase::Began && !s.held[0]) s.gameDown[0] = true;
    if (ended) {
      if (!s.held[0]) s.gameUp[0] = true;
      // Cleared in the same frame that reports the release, so mouseFingerId() is already -1 when
      // game code sees button 0 go up.
      s.mouseFinger = -1;
    } else {
      s.gameHeld[0] = true;
    }
  }
}

}  // namespace engine
