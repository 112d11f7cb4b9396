/*
 * Looks up scene objects and buttons in the current engine and works out where an object sits in
 * screen pixels. The two button searches walk all roots in order with the same visibility and
 * binding tests, and differ in how they treat a button that is not interactable. Nothing is
 * cached, so each call reflects the scenes as they are at that moment.
 */
#include "app/screen_locator.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace bramblet {

using namespace engine;

std::optional<Vector2> ScreenCentreOf(const GameObject* go) {
  if (!go || !go->activeInHierarchy()) return std::nullopt;
  if (RectTransform* rt = go->rectTransform()) {
    // Overlay canvases lay elements out in screen pixels.
    Vector2 c[4];
    rt->GetWorldCorners(c);
    // Corners 0 and 2 are taken as opposite ones, so their midpoint is the centre even of a
    // rotated rectangle.
    Vector2 centre = (c[0] + c[2]) * 0.5f;
    // A world-space canvas lays its elements out in world units, seen through its camera.
    const Canvas* canvas = nullptr;
    // Walks up from the element itself and takes the root of the first active, enabled canvas.
    for (Transform* t = go->transform(); t && !canvas; t = t->parent())
      if (auto* cv = t->gameObject()->GetComponent<Canvas>(); cv && cv->isActiveAndEnabled()) canvas = cv->rootCanvas();
    if (canvas) centre = canvas->WorldToScreenMatrix().Apply(centre);
    return centre;
  }
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
  Engine& e = Engine::Current();
  // The edges count as on screen: at a width of 800, x = 800 passes and 801 does not.
  if (s.x < 0 || s.y < 0 || s.x > e.screenWidth() || s.y > e.screenHeight()) return std::nullopt;
  return Vector2{s.x, s.y};
}

GameObject* FindButtonBoundTo(const std::string& method, const Value* argument) {
  for (Transform* root : Engine::Current().AllRoots()) {
    for (Button* b : root->gameObject()->GetComponentsInChildren<Button>(false)) {
      if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
      if (b->onClick.BindsMethod(method, argument)) return b->gameObject();
    }
  }
  return nullptr;
}

BoundButtonState StateOfButtonsBoundTo(const std::string& method, const Value* argument) {
  bool shown = false;
  for (Transform* root : Engine::Current().AllRoots()) {
    for (Button* b : root->gameObject()->GetComponentsInChildren<Button>(false)) {
      if (!b->isActiveAndEnabled() || !b->onClick.BindsMethod(method, argument)) continue;
      // One interactable button settles the answer, so a disabled one found earlier does not
      // matter.
      if (b->IsInteractable()) return BoundButtonState::Interactable;
      shown = true;
    }
  }
  return shown ? BoundButtonState::NotInteractable : BoundButtonState::Absent;
}

GameObject* FindByPathIncludingInactive(const std::string& path) {
  return GameObject::FindPath(Engine::Current().AllRoots(), path, true);
}

}  // namespace bramblet
