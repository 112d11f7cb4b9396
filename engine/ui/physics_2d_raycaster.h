#pragma once
// Physics2DRaycaster: put it on a camera's object and the 2D colliders that camera sees take
// part in the event system like interface elements: an object with a collider (or a parent of
// it) that has pointer handlers (event_handlers.h) receives down / up / click / enter / exit /
// begin-drag / drag / end-drag / drop from fingers and the mouse, exactly as a button does.
// Interface elements in front win: every canvas's hits come before any collider's, so a panel
// or a button over a collider takes the press. Among colliders the top one wins (see
// Physics2D::OverlapPointAll: higher sorting, then nearer the camera).
//
//   {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "Physics2DRaycaster"}]}
//
// Only screen points inside the camera's rectangle hit; eventMask picks the layers (all by
// default). A hit's worldPosition is the world point under the pointer, its distance the depth
// from the camera. Triggers are hit like solid colliders.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_raycaster.h"

namespace engine {

class Camera;
class Collider2D;

class Physics2DRaycaster : public Component, public PointerRaycaster {
 public:
  int eventMask = -1;  // layers whose colliders are hit (bit per layer)

  int RaycastOrder() const override;
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Collider2D*> scratch_;
};

}  // namespace engine
