#pragma once
// Gallery.PlayArea: keeps the walls of a physics toy box at the edges of what the camera shows,
// so nothing is lost off screen whatever the window's shape: the left wall just outside the
// view's left edge, the right wall just outside its right edge or, when `panel` is set, at the
// left edge of that interface panel (the toys stay beside it), and the ceiling above the top.
// Each wall is a static collider whose object is moved (a moved static body follows its
// transform); `thickness` is the walls' width in world units, their centres put half of it
// outside the edge.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace bramblet::gallery {

class PlayArea : public engine::Component {
 public:
  engine::Handle<engine::Transform> leftWall;
  engine::Handle<engine::Transform> rightWall;
  engine::Handle<engine::Transform> ceiling;
  engine::Handle<engine::RectTransform> panel;
  float thickness = 1;

  // The world x of the right edge the toys keep to (the panel's left edge or the view's).
  float RightEdge() const;
  float LeftEdge() const;

  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};

}  // namespace bramblet::gallery
