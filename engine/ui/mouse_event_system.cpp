// Sends IMouseHandler callbacks (mouse_events.h) to objects with 2D colliders.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/mouse_events.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Follows one press of button 0 from start to release. The object hit at the press is held in
// pressed_ and gets every later callback, wherever the pointer goes.
class MouseEventSystem : public EngineSystem {
 public:
  explicit MouseEventSystem(Engine& engine) : engine_(engine) { hits_.reserve(16); }

  void InterfaceEvents() override {
    if (!Input::mousePresent()) return;
    Vector2 p = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
      pressed_ = ColliderObjectUnder(p);
      // The branches keep a drag from being sent in the frame of the press or of the release.
      Send(pressed_.Get(), &IMouseHandler::OnMouseDown);
    } else if (Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) {
      Send(pressed_.Get(), &IMouseHandler::OnMouseDrag);
    }
    // Not an else branch, so a press and release within one frame still send both callbacks.
    if (Input::GetMouseButtonUp(0) && pressed_.Get()) {
      Handle<GameObject> was = pressed_;
      // Cleared before the callbacks run, so the press is already over when game code is called.
      pressed_.Reset();
      Send(was.Get(), &IMouseHandler::OnMouseUp);
      // The handle is read again because OnMouseUp may have destroyed the object. The fresh hit
      // test also means an interface element now under the pointer suppresses this call.
      if (was.Get() && ColliderObjectUnder(p) == was.Get()) Send(was.Get(), &IMouseHandler::OnMouseUpAsButton);
    }
  }

  void Quit() override { pressed_.Reset(); }

 private:
  GameObject* ColliderObjectUnder(Vector2 screen) {
    // Looked up at first use, so the constructor does not depend on the interface system existing
    // already.
    if (!ui_) ui_ = engine_.GetSystem<UiSystem>();
    if (ui_) {
      ui_->RaycastGraphics(screen, hits_);
      if (!hits_.empty()) return nullptr;  // the interface is in front
    }
    Camera* cam = Camera::main();
    if (!cam || !cam->pixelRect().Contains(screen)) return nullptr;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    Collider2D* c = Physics2D::OverlapPoint({w.x, w.y});
    return c ? c->gameObject() : nullptr;
  }

  static void Send(GameObject* go, void (IMouseHandler::*fn)()) {
    if (!go || !go->activeInHierarchy()) return;
    // Gathered first and reached by handle: a callback may destroy components or the object.
    constexpr int kMax = 16;
    // Handlers beyond the first 16 on one object are not called.
    Handle<Component> found[kMax];
    int n = 0;
    for (const auto& c : go->components())
      if (n < kMax && dynamic_cast<IMouseHandler*>(c.get())) found[n++] = c.get();
    for (int i = 0; i < n; ++i)
      if (Component* c = found[i].Get(); c && !c->engineState().destroyed && c->isActiveAndEnabled())
        (dynamic_cast<IMouseHandler*>(c)->*fn)();
  }

  Engine& engine_;
  UiSystem* ui_ = nullptr;
  std::vector<RaycastResult> hits_;
  Handle<GameObject> pressed_;
};

// The constant exists for its initialiser, which registers the system during static
// initialisation.
const bool kRegistered = [] {
  RegisterEngineSystem({"mouse-events", 210, [](Engine& e) { return std::make_unique<MouseEventSystem>(e); }});
  return true;
}();

}  // namespace
}  // namespace engine
