/*
 * Feeds 2D colliders under the pointer to the event system. While enabled, the component is
 * registered there; Raycast then turns a screen point into a world point through the camera on the
 * same object and appends one result per collider found.
 */
#include "engine/ui/physics_2d_raycaster.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace engine {

// After the canvases (0); cameras drawn later (higher depth) are asked first.
int Physics2DRaycaster::RaycastOrder() const {
  const Camera* cam = GetComponent<Camera>();
  // Depth 5 gives 995 and depth -1 gives 1001. Rounding makes depths such as 0 and 0.4 tie.
  return 1000 - static_cast<int>(std::lround(cam ? cam->depth : 0));
}

void Physics2DRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) {
  Camera* cam = GetComponent<Camera>();
  if (!cam || !cam->isActiveAndEnabled() || !cam->pixelRect().Contains(screenPoint)) return;
  Vector3 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  Physics2D::OverlapPointAll({world.x, world.y}, scratch_, eventMask);
  float camZ = cam->transform()->position().z;
  // Results keep the order of the physics query, and out is only appended to, so earlier hits
  // stay.
  for (Collider2D* c : scratch_) {
    if (!c || !c->isActiveAndEnabled()) continue;
    RaycastResult hit;
    hit.gameObject = c->gameObject();
    hit.worldPosition = {world.x, world.y};
    // Depth difference only: a camera at z -10 and a collider at z 5 give 15.
    hit.distance = std::fabs(c->transform()->position().z - camZ);
    out.push_back(hit);
  }
}

void Physics2DRaycaster::OnEnable() {
  if (EventSystem* events = EventSystem::current()) events->AddRaycaster(this);
}

void Physics2DRaycaster::OnDisable() {
  if (EventSystem* events = EventSystem::current()) events->RemoveRaycaster(this);
}

BRAMBLET_REGISTER(Physics2DRaycaster, "Physics2DRaycaster", Component) { t.Field("eventMask", &Physics2DRaycaster::eventMask); }

}  // namespace engine
