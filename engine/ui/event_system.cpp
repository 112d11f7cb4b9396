/*
 * Keeps one PointerEventData record per finger plus one for the mouse, and takes each through hit
 * test, hover, press, drag and release once per InterfaceEvents call. The raycast gives the top
 * object, and the Process methods climb from it to find a target and call its handlers through the
 * templates below. Targets are stored as handles, since a handler may destroy objects. A finger's
 * slot is freed on release but its record stays, so repeated taps can be counted; the mouse keeps
 * its slot.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_raycaster.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// The list is allocated once and not deleted, so a raycaster destroyed during static teardown can
// still walk it.
std::vector<EventSystem*>& LiveSystems() {
  static auto* list = new std::vector<EventSystem*>();
  return *list;
}

const bool kRegistered = [] {
  RegisterEngineSystem({"events", 200, [](Engine& e) { return std::make_unique<EventSystem>(e); }});
  return true;
}();

// Presses within this many seconds on the same target count up clickCount.
constexpr double kMultiClickSeconds = 0.3;
// Time constant of the pointer velocity's smoothing, seconds.
constexpr float kVelocitySmoothing = 0.05f;

// Decides whether a component takes part in one event kind: it must inherit the interface, be
// alive and enabled, and not decline the kind through its filter. Target search and delivery both
// ask here, so they agree on who is skipped.
template <class H> bool Wants(Component* c, PointerEventKind kind) {
  if (!dynamic_cast<H*>(c)) return false;
  if (c->engineState().destroyed || !c->isActiveAndEnabled()) return false;
  if (auto* f = dynamic_cast<EventHandlerFilter*>(c); f && !f->HandlesEvent(kind)) return false;
  return true;
}

template <class H> bool HasHandler(const GameObject* go, PointerEventKind kind) {
  for (const auto& c : go->components())
    if (Wants<H>(c.get(), kind)) return true;
  return false;
}

// The first object from `go` up through its parents with a handler of this kind.
template <class H> GameObject* GetEventHandler(GameObject* go, PointerEventKind kind) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (HasHandler<H>(t->gameObject(), kind)) return t->gameObject();
  return nullptr;
}

// Calls every handler of this kind on the object. Handlers are gathered first and reached by
// handle, so a handler that destroys components or the object does not break the loop.
template <class H, class F> bool Execute(GameObject* go, PointerEventKind kind, F&& call) {
  if (!go) return false;
  constexpr int kMax = 32;
  Handle<Component> found[kMax];
  int n = 0;
  for (const auto& c : go->components())
    if (n < kMax && Wants<H>(c.get(), kind)) found[n++] = c.get();
  for (int i = 0; i < n; ++i) {
    Component* c = found[i].Get();
    // Checked again because an earlier handler may have destroyed or disabled this component. The
    // cast cannot fail, as Wants already found the interface.
    if (c && !c->engineState().destroyed && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
  }
  return n > 0;
}

template <class H, class F> GameObject* ExecuteHierarchy(GameObject* go, PointerEventKind kind, F&& call) {
  GameObject* target = GetEventHandler<H>(go, kind);
  if (target) Execute<H>(target, kind, call);
  return target;
}

// Tries each ancestor of a, starting with a itself, against b's whole chain, so the first match is
// the deepest shared object. Objects in separate trees give null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* ta = a->transform(); ta; ta = ta->parent())
    for (Transform* tb = b->transform(); tb; tb = tb->parent())
      if (ta == tb) return ta->gameObject();
  return nullptr;
}

GameObject* ParentObject(GameObject* g) {
  Transform* p = g->transform()->parent();
  return p ? p->gameObject() : nullptr;
}

// Clears a record for a new pointer, keeping its memory; a finger id seen before keeps its last
// press so that a quick second tap counts as a double click.
void Recycle(PointerEventData& e, int pointerId) {
  auto hovered = std::move(e.hovered);
  hovered.clear();
  bool same = e.pointerId == pointerId;
  Handle<GameObject> lastPress = e.lastPress;
  double clickTime = e.clickTime;
  int clickCount = e.clickCount;
  e = PointerEventData{};
  e.hovered = std::move(hovered);
  e.pointerId = pointerId;
  if (same) {
    e.lastPress = lastPress;
    e.clickTime = clickTime;
    e.clickCount = clickCount;
  }
}

}  // namespace

// Event systems hold raycasters as raw pointers, so the destructor takes this one out of every
// live system before the pointer goes stale.
PointerRaycaster::~PointerRaycaster() { EventSystem::RaycasterDestroyed(this); }

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
  LiveSystems().push_back(this);
  slots_.reserve(12);
  hits_.reserve(32);
  extraHits_.reserve(16);
}

EventSystem::~EventSystem() { std::erase(LiveSystems(), this); }

EventSystem* EventSystem::current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetSystem<EventSystem>() : nullptr;
}

void EventSystem::RaycasterDestroyed(PointerRaycaster* r) {
  for (EventSystem* s : LiveSystems()) s->RemoveRaycaster(r);
}

// The order is read once, here; a later change counts only after removing and adding again. Equal
// orders go behind those already present: adding 5 to 0, 5, 10 gives 0, 5, new 5, 10.
void EventSystem::AddRaycaster(PointerRaycaster* r) {
  if (!r) return;
  for (const auto& e : raycasters_)
    if (e.raycaster == r) return;
  int order = r->RaycastOrder();
  auto at = std::upper_bound(raycasters_.begin(), raycasters_.end(), order,
                             [](int o, const RaycasterEntry& e) { return o < e.order; });
  raycasters_.insert(at, {r, order});
}

void EventSystem::RemoveRaycaster(PointerRaycaster* r) {
  std::erase_if(raycasters_, [r](const RaycasterEntry& e) { return e.raycaster == r; });
}

// With the default setting, 320 dpi gives 14.4, rounded to 14, while 72 dpi gives 3.24, rounded to
// 3 and raised to 4. A non-negative pixelDragThreshold skips the minimum.
int EventSystem::EffectiveDragThreshold() const {
  if (pixelDragThreshold >= 0) return pixelDragThreshold;
  float px = kDragThresholdInches * engine_.screenDpi();
  return std::max(kMinimumDragThreshold, static_cast<int>(std::lround(px)));
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
  if (!ui_) ui_ = engine_.GetSystem<UiSystem>();
  if (ui_) ui_->RaycastGraphics(screenPoint, out);
  else out.clear();
  for (const RaycasterEntry& entry : raycasters_) {
    extraHits_.clear();
    entry.raycaster->Raycast(screenPoint, extraHits_);
    for (RaycastResult& hit : extraHits_) {
      hit.screenPosition = screenPoint;
      hit.raycasterOrder = entry.order;
      out.push_back(hit);
    }
  }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<RaycastResult> out;
  RaycastAll(screenPoint, out);
  return out;
}

PointerEventData* EventSystem::Find(int pointerId) const {
  for (const Slot& s : slots_)
    if (s.inUse && s.data->pointerId == pointerId) return s.data.get();
  return nullptr;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const { return Find(pointerId); }

// Returns the pointer's live record or puts a free one into use; created tells the caller that
// there is no earlier position to measure from. Records sit behind unique_ptr, so the reference
// survives growth of slots_.
PointerEventData& EventSystem::Acquire(int pointerId, bool& created) {
  created = false;
  if (PointerEventData* e = Find(pointerId)) return *e;
  created = true;
  // A free record that served this pointer id before, else any free record.
  for (Slot& s : slots_)
    if (!s.inUse && s.data->pointerId == pointerId) {
      s.inUse = true;
      Recycle(*s.data, pointerId);
      return *s.data;
    }
  for (Slot& s : slots_)
    if (!s.inUse) {
      s.inUse = true;
      Recycle(*s.data, pointerId);
      return *s.data;
    }
  slots_.push_back({std::make_unique<PointerEventData>(), true, false});
  slots_.back().data->pointerId = pointerId;
  slots_.back().data->hovered.reserve(8);
  return *slots_.back().data;
}

// Only marks the slot free. The record keeps its id, last press and click count for Acquire to
// find when the same finger id returns.
void EventSystem::ReleaseSlot(PointerEventData& e) {
  for (Slot& s : slots_)
    if (s.data.get() == &e) s.inUse = false;
}

namespace {
// Asked about the mouse while a finger works as the mouse (see input.h): that finger.
int AskedPointer(int pointerId) {
  if (pointerId == PointerEventData::kMouseLeftId && Input::mouseFingerId() >= 0 && !Input::GetDeviceMouseButton(0))
    return Input::mouseFingerId();
  return pointerId;
}
}  // namespace

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* e = Find(AskedPointer(pointerId));
  return e && e->pointerEnter.Get() != nullptr;
}

bool EventSystem::IsPointerOverInterface(int pointerId) const {
  const PointerEventData* e = Find(AskedPointer(pointerId));
  return e && e->pointerEnter.Get() != nullptr && e->pointerCurrentRaycast.graphic.Get() != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
  for (const Slot& s : slots_)
    if (s.inUse && s.data->pointerEnter.Get()) return true;
  return false;
}

GameObject* EventSystem::UpdateRaycast(PointerEventData& e) {
  RaycastAll(e.position, hits_);
  e.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  return e.pointerCurrentRaycast.gameObject.Get();
}

void EventSystem::Move(PointerEventData& e, Vector2 position, bool fresh, float dt) {
  e.delta = fresh ? Vector2{} : position - e.position;
  e.position = position;
  if (fresh) {
    e.velocity = {};
  } else if (dt > 0) {
    // Smoothing by elapsed time rather than by frame: at dt = 1/60 s, k is about 0.28, so the
    // velocity moves 28% of the way to the current speed. A zero dt skips this and keeps the old
    // velocity.
    float k = 1.0f - std::exp(-dt / kVelocitySmoothing);
    e.velocity = Vector2::Lerp(e.velocity, e.delta / dt, k);
  }
}

// Resets the gesture state, sends down, then fixes the press and drag targets that ProcessDrag and
// ProcessRelease use. Down handlers run before pointerPress, clickCount and clickTime are set, so
// they see the earlier values.
void EventSystem::ProcessPress(PointerEventData& e, GameObject* over) {
  e.eligibleForClick = true;
  e.delta = {};
  e.dragging = false;
  e.useDragThreshold = true;
  e.pressPosition = e.position;
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  e.velocity = {};

  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, PointerEventKind::Down,
                                                              [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over, PointerEventKind::Click);
  double now = Time::unscaledTime;
  // The gap is measured from the previous press, not the first. Presses on one target at 0.0, 0.2
  // and 0.45 s count 1, 2, 3; another at 0.8 s comes 0.35 s later and starts again at 1.
  if (pressed && pressed == e.lastPress.Get()) e.clickCount = now - e.clickTime < kMultiClickSeconds ? e.clickCount + 1 : 1;
  else e.clickCount = 1;
  e.clickTime = now;
  e.pointerPress = pressed;
  e.rawPointerPress = over;
  e.pointerDrag = GetEventHandler<IDragHandler>(over, PointerEventKind::Drag);
  if (GameObject* d = e.pointerDrag.Get())
    Execute<IInitializePotentialDragHandler>(d, PointerEventKind::InitializePotentialDrag,
                                             [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

// Ends the gesture in a fixed order: up, then click or drop, then end-drag. A cancelled release
// still sends up and end-drag, so handlers can undo their pressed or dragging state, but neither
// click nor drop.
void EventSystem::ProcessRelease(PointerEventData& e, GameObject* over, bool cancelled) {
  Execute<IPointerUpHandler>(e.pointerPress.Get(), PointerEventKind::Up, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over, PointerEventKind::Click);
  GameObject* press = e.pointerPress.Get();
  if (press && press == clickHandler && e.eligibleForClick && !cancelled) {
    Execute<IPointerClickHandler>(press, PointerEventKind::Click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  } else if (e.pointerDrag.Get() && e.dragging && !cancelled) {
    ExecuteHierarchy<IDropHandler>(over, PointerEventKind::Drop, [&](IDropHandler& h) { h.OnDrop(e); });
  }
  e.eligibleForClick = false;
  e.lastPress = e.pointerPress;
  e.pointerPress.Reset();
  e.rawPointerPress.Reset();
  // The dragging flag and pointerDrag are cleared only after this, so end-drag handlers still see
  // them set.
  if (GameObject* d = e.pointerDrag.Get(); d && e.dragging)
    Execute<IEndDragHandler>(d, PointerEventKind::EndDrag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.dragging = false;
  e.pointerDrag.Reset();
}

// The call that begins a drag also sends the first drag event. Without a drag target nothing
// happens here, and the press stays eligible for a click however far the pointer moves.
void EventSystem::ProcessDrag(PointerEventData& e) {
  if (!e.pointerDrag.Get() || !e.IsPointerMoving()) return;
  if (!e.dragging) {
    float threshold = static_cast<float>(EffectiveDragThreshold());
    // Squared lengths avoid a square root. With a threshold of 7, an offset of (5, 5) gives 50 >=
    // 49 and begins the drag, while (4, 5) gives 41 and does not.
    if (!e.useDragThreshold || (e.pressPosition - e.position).SqrLength() >= threshold * threshold) {
      Execute<IBeginDragHandler>(e.pointerDrag.Get(), PointerEventKind::BeginDrag,
                                 [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      e.dragging = true;
      e.eligibleForClick = false;
    }
  }
  if (!e.dragging) return;
  GameObject* press = e.pointerPress.Get();
  if (press && press != e.pointerDrag.Get()) {
    // The drag belongs to another object (a scroll view around a button): the press ends.
    Execute<IPointerUpHandler>(press, PointerEventKind::Up, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.lastPress = e.pointerPress;
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
  }
  Execute<IDragHandler>(e.pointerDrag.Get(), PointerEventKind::Drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

// Brings the hovered chain in line with newEnter, where null means over nothing. Moving from
// panel/a/icon to panel/b exits icon and a, then enters b; the shared panel gets neither event.
void EventSystem::HandleEnterExit(PointerEventData& e, GameObject* newEnter) {
  auto exit = [&](GameObject* g) {
    Execute<IPointerExitHandler>(g, PointerEventKind::Exit, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  };
  // A new object with a null pointerEnter also comes here, for example after the hovered object
  // was destroyed: surviving parents get exit, and the code below then enters the whole new chain,
  // perhaps with those same parents.
  if (!newEnter || !e.pointerEnter.Get()) {
    // Everything hovered leaves: the deepest first, up the old object's chain, then whatever
    // else is left (objects that were moved away meanwhile), latest first.
    for (Handle<GameObject> cur = e.pointerEnter; GameObject* g = cur.Get();) {
      // The parent is taken before the handlers run, as one of them may destroy or move g.
      Handle<GameObject> parent(ParentObject(g));
      bool hovered = std::any_of(e.hovered.begin(), e.hovered.end(), [g](const Handle<GameObject>& h) { return h.Get() == g; });
      if (hovered) {
        exit(g);
        std::erase_if(e.hovered, [g](const Handle<GameObject>& h) { return h.Get() == g; });
      }
      cur = parent;
    }
    for (std::size_t i = e.hovered.size(); i-- > 0;)
      if (i < e.hovered.size()) exit(e.hovered[i].Get());
    e.hovered.clear();
    if (!newEnter) {
      e.pointerEnter.Reset();
      return;
    }
  }
  if (e.pointerEnter.Get() == newEnter) return;
  GameObject* common = CommonRoot(e.pointerEnter.Get(), newEnter);
  Handle<GameObject> commonHandle(common);
  // Exits from the old object up to (not including) the shared ancestor.
  for (Handle<GameObject> cur = e.pointerEnter; GameObject* g = cur.Get();) {
    if (common && g == commonHandle.Get()) break;
    Handle<GameObject> parent(ParentObject(g));
    exit(g);
    std::erase_if(e.hovered, [g](const Handle<GameObject>& h) { return h.Get() == g || !h.Get(); });
    cur = parent;
  }
  // Set between the two loops, so exit handlers still see the old object and enter handlers the
  // new one.
  e.pointerEnter = newEnter;
  // Enters from the new object up to (not including) the shared ancestor.
  for (Handle<GameObject> cur(newEnter); GameObject* g = cur.Get();) {
    if (common && g == commonHandle.Get()) break;
    Handle<GameObject> parent(ParentObject(g));
    Execute<IPointerEnterHandler>(g, PointerEventKind::Enter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    e.hovered.emplace_back(g);
    cur = parent;
  }
}

void EventSystem::ProcessTouches(float dt) {
  for (Slot& s : slots_) s.seen = false;
  for (const Touch& t : Input::touches()) {
    bool created = false;
    PointerEventData& e = Acquire(t.fingerId, created);
    for (Slot& s : slots_)
      if (s.data.get() == &e) s.seen = true;
    e.button = PointerButton::Left;
    e.scrollDelta = {};
    Move(e, t.position, created, dt);
    GameObject* over = UpdateRaycast(e);
    // A finger first seen in a later phase (its press fell between records) still presses.
    bool pressed = t.phase == TouchPhase::Began || created;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (pressed) {
      // Enter comes before down, since a finger has no hover before it touches.
      HandleEnterExit(e, over);
      ProcessPress(e, over);
    }
    if (!released) {
      HandleEnterExit(e, over);
      ProcessDrag(e);
    } else {
      // A finger that lands and lifts within one record goes through press and release in the same
      // pass. It then hovers over nothing, so the whole chain is exited before the slot is freed.
      ProcessRelease(e, over, t.phase == TouchPhase::Canceled);
      HandleEnterExit(e, nullptr);
      ReleaseSlot(e);
    }
  }
  // Fingers that vanished without a release (input was reset): cancel them.
  for (Slot& s : slots_) {
    // The mouse record stays in use between frames and is not in the touch list, so without the id
    // test it would be cancelled here every frame.
    if (!s.inUse || s.seen || s.data->pointerId == PointerEventData::kMouseLeftId) continue;
    PointerEventData& e = *s.data;
    ProcessRelease(e, nullptr, true);
    HandleEnterExit(e, nullptr);
    s.inUse = false;
  }
}

void EventSystem::ProcessMouse(float dt) {
  // The real mouse only: fingers are pointers of their own above (see input.h).
  if (!Input::deviceMousePresent()) return;
  bool created = false;
  PointerEventData& e = Acquire(PointerEventData::kMouseLeftId, created);
  e.button = PointerButton::Left;
  Move(e, Input::deviceMousePosition(), created, dt);
  e.scrollDelta = Input::mouseScrollDelta();
  GameObject* over = UpdateRaycast(e);
  // Down is tested before up, so a click that starts and ends within one frame still gives a press
  // followed by its release.
  if (Input::GetDeviceMouseButtonDown(0)) ProcessPress(e, over);
  if (Input::GetDeviceMouseButtonUp(0)) ProcessRelease(e, over, false);
  HandleEnterExit(e, over);  // the mouse hovers, pressed or not
  if (Input::GetDeviceMouseButton(0)) ProcessDrag(e);
  if (e.IsScrolling())
    ExecuteHierarchy<IScrollHandler>(over, PointerEventKind::Scroll, [&](IScrollHandler& h) { h.OnScroll(e); });
}

// Canvases are updated before the hit tests, and also when sendEvents is false, so direct
// RaycastAll calls find them updated. Unscaled time keeps pointer velocity independent of the
// game's time scale.
void EventSystem::InterfaceEvents() {
  if (!ui_) ui_ = engine_.GetSystem<UiSystem>();
  if (ui_) ui_->UpdateCanvases();
  if (!sendEvents) return;
  float dt = Time::unscaledDeltaTime;
  ProcessTouches(dt);
  ProcessMouse(dt);
}

// Drops the borrowed pointers; ui_ is looked up again if it is needed later.
void EventSystem::Quit() {
  raycasters_.clear();
  ui_ = nullptr;
}

}  // namespace engine
