#pragma once
// Helpers of the interface tests: scene files made of small object descriptions, a component
// that records the pointer events it receives, and screen-point conversions.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_handlers.h"
#include "tests/support/test_world.h"

namespace engine::test {

// The scale every canvas uses by default: the geometric mean of the two axis ratios against
// 1920 x 1080 (what a half-and-half logarithmic match comes to).
inline float ReferenceScale(float w, float h) { return std::sqrt((w / 1920.0f) * (h / 1080.0f)); }

// Joins pieces of text by appending (no temporary strings in front of others).
template <class... Parts> std::string Cat(const Parts&... parts) {
  std::string s;
  (s.append(parts), ...);
  return s;
}

// A rect key: anchors, pivot, anchored position and size, in canvas units.
inline std::string RectJson(float aminX, float aminY, float amaxX, float amaxY, float pivX, float pivY, float posX,
                            float posY, float w, float h) {
  auto f = [](float v) { return std::to_string(v); };
  return Cat("{\"anchorMin\": [", f(aminX), ", ", f(aminY), "], \"anchorMax\": [", f(amaxX), ", ", f(amaxY),
             "], \"pivot\": [", f(pivX), ", ", f(pivY), "], \"anchoredPosition\": [", f(posX), ", ", f(posY),
             "], \"sizeDelta\": [", f(w), ", ", f(h), "]}");
}

// An axis-aligned box anchored at the canvas's bottom-left corner: x, y, w, h in canvas units.
inline std::string Box(float x, float y, float w, float h) { return RectJson(0, 0, 0, 0, 0, 0, x, y, w, h); }

inline std::string Obj(const std::string& name, const std::string& rect, const std::string& components,
                       const std::string& children = "", const std::string& extra = "") {
  std::string s = Cat("{\"name\": \"", name, "\", \"rect\": ", rect, ", \"components\": [", components, "]");
  if (!children.empty()) s.append(Cat(", \"children\": [", children, "]"));
  if (!extra.empty()) s.append(Cat(", ", extra));
  s.append("}");
  return s;
}

inline std::string SceneJson(const std::string& objects) {
  return Cat("{\"version\": 1, \"kind\": \"scene\", \"objects\": [", objects, "]}");
}

// A canvas with one pixel per canvas unit (a constant scaler), so boxes are screen pixels.
inline std::string PixelCanvas(const std::string& name, const std::string& children, int sortingOrder = 0) {
  return Obj(name, "{}",
             Cat("{\"type\": \"Canvas\", \"sortingOrder\": ", std::to_string(sortingOrder),
                 "}, {\"type\": \"CanvasScaler\", \"uiScaleMode\": \"ConstantPixelSize\"}"),
             children);
}

// Records every pointer event it receives as "<object>:<Event>" in a shared list.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
 public:
  static std::vector<std::string>& Log();
  static std::vector<std::string> Take();
  // The last event record seen, copied.
  static PointerEventData& Last();

  void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
  void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
  void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
  void OnDrag(PointerEventData& e) override { Note("Drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }
  void OnDrop(PointerEventData& e) override { Note("Drop", e); }

 private:
  void Note(const char* what, PointerEventData& e);
};

// Only the press and click handlers (a plain button-like target).
class ClickRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
};

// Only the drag handlers (a draggable panel).
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
};

// Only enter and exit.
class HoverRecorder : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
};

// A world for interface tests: a screen of the given size and its own content folder.
class UiWorld {
 public:
  // Drawing is off unless asked for: tests that do not look at pixels need no frames drawn.
  UiWorld(int width, int height, bool drawing = false) : h_(height), world_(Options(width, height)) {
    PointerRecorder::Take();
    if (RenderSystem* r = RenderSystem::Current()) r->drawingEnabled = drawing;
  }
  TestWorld& world() { return world_; }
  // Writes the scene and loads it; one frame runs so layout and canvases settle.
  void Load(const std::string& objects, bool step = true) {
    world_.WriteContent("scenes/Test.json", SceneJson(objects));
    world_.LoadScene("Test");
    if (step) world_.Step();
  }
  GameObject* Find(const std::string& path) { return GameObject::Find(path); }
  RectTransform* Rect(const std::string& path) {
    GameObject* g = Find(path);
    return g ? g->rectTransform() : nullptr;
  }
  template <class T> T* Get(const std::string& path) {
    GameObject* g = Find(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  float height() const { return static_cast<float>(h_); }

  // Input in screen pixels with the origin at the BOTTOM left (like canvas world units).
  void FingerDown(int id, Vector2 p) { world_.FingerDown(id, {p.x, height() - p.y}); }
  void FingerMove(int id, Vector2 p) { world_.FingerMove(id, {p.x, height() - p.y}); }
  void FingerUp(int id) { world_.FingerUp(id); }
  void MouseMove(Vector2 p) { Input::Push({InputEvent::Kind::MouseMove, 0, p}); }
  void MouseDown(Vector2 p) { world_.MouseDown({p.x, height() - p.y}); }
  void MouseUp(Vector2 p) { world_.MouseUp({p.x, height() - p.y}); }
  void Tap(Vector2 p) {
    FingerDown(0, p);
    world_.Step();
    FingerUp(0);
    world_.Step();
  }
  void Step(double s = 1.0 / 60.0) { world_.Step(s); }

 private:
  static TestWorldOptions Options(int w, int h) {
    TestWorldOptions o;
    o.screenWidth = w;
    o.screenHeight = h;
    return o;
  }
  int h_;
  TestWorld world_;
};

inline std::unique_ptr<UiWorld> MakeUiWorld(int w, int h, bool drawing = false) {
  return std::make_unique<UiWorld>(w, h, drawing);
}

}  // namespace engine::test
