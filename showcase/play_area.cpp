/*
 * Turns the main camera's view into world-space edges and moves three walls to them after each
 * frame's updates. LeftEdge and RightEdge supply the sides, LateUpdate adds the top, and Place
 * does the moving. The walls are moved but not resized, so `thickness` has to agree with their
 * colliders.
 */
#include "showcase/play_area.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"

namespace bramblet::gallery {
namespace {

// Moves a wall only when it really moved: a static body's every move is a teleport.
void Place(engine::Transform* t, float x, float y) {
  // A wall left unset is skipped.
  if (!t) return;
  engine::Vector3 p = t->position();
  if (std::fabs(p.x - x) > 1e-4f || std::fabs(p.y - y) > 1e-4f) t->SetPosition({x, y, p.z});
}

}  // namespace

float PlayArea::LeftEdge() const {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->ViewportToWorldPoint({0, 0.5f, 0}).x : 0.0f;
}

float PlayArea::RightEdge() const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return 0;
  // A hidden panel does not count, so the play area widens to the view's edge while it is
  // inactive.
  if (const engine::RectTransform* rt = panel.Get(); rt && rt->gameObject()->activeInHierarchy()) {
    engine::Vector2 c[4];
    rt->GetWorldCorners(c);  // screen pixels: canvas world units
    return cam->ScreenToWorldPoint({c[0].x, c[0].y, 0}).x;
  }
  return cam->ViewportToWorldPoint({1, 0.5f, 0}).x;
}

void PlayArea::LateUpdate() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vector3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, 0});
  float top = cam->ViewportToWorldPoint({0.5f, 1, 0}).y;
  float left = LeftEdge(), right = RightEdge();
  // With edges at -8 and 5 and thickness 1 the centres go to -8.5 and 5.5, which puts the inner
  // faces exactly on the edges.
  Place(leftWall.Get(), left - thickness / 2, centre.y);
  Place(rightWall.Get(), right + thickness / 2, centre.y);
  Place(ceiling.Get(), (left + right) / 2, top + thickness / 2);
}

BRAMBLET_REGISTER(PlayArea, "Gallery.PlayArea", engine::Component) {
  t.Field("leftWall", &PlayArea::leftWall);
  t.Field("rightWall", &PlayArea::rightWall);
  t.Field("ceiling", &PlayArea::ceiling);
  t.Field("panel", &PlayArea::panel);
  t.Field("thickness", &PlayArea::thickness);
}

}  // namespace bramblet::gallery
