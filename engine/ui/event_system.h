#pragma once
// EventSystem: turns the frame's touches and mouse into pointer events for interface objects
// (an EngineSystem, order 200, in the interface-events turn of the frame, before Update).
// Every finger and the left mouse button are pointers of their own and produce the same
// events; the mouse also hovers (enter / exit without a press). See event_handlers.h for which
// object receives which event.
//
//   press     the top object under the pointer is hit-tested; enter (fingers), then down
//   move      enter / exit as the pointer crosses objects; past the drag threshold (measured
//             from the press position) begin-drag, then drag at every movement; a drag that
//             begins on an object other than the press target releases the press (up), and
//             any drag cancels the click
//   release   up to the press target; click when released over the press target with no drag;
//             else drop (after a drag); end-drag; exit (fingers)
//
// Hit testing covers every canvas (top first, see UiSystem::RaycastGraphics) and then the
// registered PointerRaycasters. Pointer positions are screen pixels, bottom-left origin.

#include <memory>
#include <vector>

// game_object.h first: engine.h uses GameObject in a template body.
#include "engine/core/game_object.h"
#include "engine/core/engine.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"

namespace engine {

class PointerRaycaster;
class UiSystem;

class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(Engine& engine);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The event system of the current engine; null when there is none.
  static EventSystem* current();

  // Pixels a pressed pointer must move before a drag begins. Negative (the default): a
  // physical distance, kDragThresholdInches of the screen's dpi (Screen::dpi()), never less
  // than kMinimumDragThreshold pixels.
  static constexpr float kDragThresholdInches = 0.045f;  // about 1.1 mm: 7 pixels at 160 dpi
  static constexpr int kMinimumDragThreshold = 4;
  int pixelDragThreshold = -1;
  int EffectiveDragThreshold() const;
  // False: no pointer events are sent (hit tests still answer).
  bool sendEvents = true;

  // Whether the mouse or any finger is over an interface object (or a raycaster's object) as of
  // this frame's events.
  bool IsPointerOverGameObject() const;
  // The same for one pointer: -1 the mouse, else a finger id (false for a finger not down).
  // While a finger works as the mouse (input.h) and the real button is up, -1 asks about it.
  // With a Physics2DRaycaster, a collider under the pointer counts as well.
  bool IsPointerOverGameObject(int pointerId) const;
  // Only interface elements count (what a canvas drew), not the raycasters' objects: for world
  // code that should leave presses on buttons and panels alone.
  bool IsPointerOverInterface(int pointerId) const;

  // Everything under the screen point, top first: the canvases' graphics (see
  // UiSystem::RaycastGraphics), then the raycasters' hits. `out` is cleared first; its memory is
  // kept, so per-frame callers should hold one vector and reuse it.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
    RaycastAll(eventData.position, out);
  }
  // The same, returning a fresh vector (allocates).
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

  void AddRaycaster(PointerRaycaster* raycaster);
  void RemoveRaycaster(PointerRaycaster* raycaster);
  // Called by ~PointerRaycaster.
  static void RaycasterDestroyed(PointerRaycaster* raycaster);

  // The record of a pointer that is down (or of the mouse); null when there is none.
  const PointerEventData* GetPointer(int pointerId) const;

  void InterfaceEvents() override;
  void Quit() override;

 private:
  struct Slot {
    std::unique_ptr<PointerEventData> data;
    bool inUse = false;
    bool seen = false;
  };

  PointerEventData* Find(int pointerId) const;
  PointerEventData& Acquire(int pointerId, bool& created);
  void ReleaseSlot(PointerEventData& e);
  GameObject* UpdateRaycast(PointerEventData& e);
  void Move(PointerEventData& e, Vector2 position, bool fresh, float dt);
  void ProcessPress(PointerEventData& e, GameObject* over);
  void ProcessRelease(PointerEventData& e, GameObject* over, bool cancelled);
  void ProcessDrag(PointerEventData& e);
  void HandleEnterExit(PointerEventData& e, GameObject* newEnter);
  void ProcessTouches(float dt);
  void ProcessMouse(float dt);

  Engine& engine_;
  UiSystem* ui_ = nullptr;
  std::vector<Slot> slots_;
  std::vector<RaycastResult> hits_;
  std::vector<RaycastResult> extraHits_;
  struct RaycasterEntry {
    PointerRaycaster* raycaster;
    int order;
  };
  std::vector<RaycasterEntry> raycasters_;
};

}  // namespace engine
