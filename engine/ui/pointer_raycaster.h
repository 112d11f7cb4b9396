#pragma once
// PointerRaycaster: a source of hits for the event system besides the canvases, such as world
// objects with 2D colliders seen through a camera (the physics module can provide one). The
// canvases lie over the world, so their hits always come first; registered raycasters follow
// in increasing RaycastOrder (read when the raycaster is added; ties: the order of adding).
//
// A raycaster registers with EventSystem::AddRaycaster; one that is destroyed while registered
// removes itself, so a registration never dangles.

#include <vector>

#include "engine/math/math.h"
#include "engine/ui/raycast_result.h"

namespace engine {

class PointerRaycaster {
 public:
  PointerRaycaster() = default;
  PointerRaycaster(const PointerRaycaster&) = delete;
  PointerRaycaster& operator=(const PointerRaycaster&) = delete;
  virtual ~PointerRaycaster();

  virtual int RaycastOrder() const = 0;
  // Appends what lies under the screen point (pixels, bottom-left origin), nearest first. Set
  // gameObject, distance and worldPosition; the event system fills screenPosition and
  // raycasterOrder.
  virtual void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) = 0;
};

}  // namespace engine
