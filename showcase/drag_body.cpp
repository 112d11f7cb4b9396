/*
 * Lets one pointer at a time drag a physics body by the point where it was grabbed. Update reads
 * touches and mouse, takes or drops the hold and moves the target; FixedUpdate steers the body's
 * velocity towards that target. The two share the pointer id, the target and the grabbed point,
 * which is kept in local space so that it turns with the body.
 */
#include "showcase/drag_body.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace bramblet::gallery {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

void DragBody::Awake() {
  body_ = GetComponent<engine::Rigidbody2D>();
  if (!body_) engine::Log::Warning("Gallery.DragBody on '", name(), "' has no Rigidbody2D");
}

// Without a main camera `out` stays untouched, so a held body keeps its last target.
bool DragBody::ScreenToWorld(Vector2 screen, Vector2& out) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  out = {w.x, w.y};
  return true;
}

bool DragBody::TryGrab(int pointerId, Vector2 screen) {
  if (!body_ || isHeld()) return false;
  // A press on a button or a panel belongs to the interface.
  if (auto* events = engine::EventSystem::current(); events && events->IsPointerOverInterface(pointerId)) return false;
  Vector2 world;
  if (!ScreenToWorld(screen, world)) return false;
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint(world);
  if (!hit || hit->attachedRigidbody() != body_) return false;
  pointer_ = pointerId;
  grabLocal_ = transform()->InverseTransformPoint(world);
  // Starting the target at the grabbed point means the body gets no jerk when it is picked up.
  target_ = world;
  body_->WakeUp();
  return true;
}

void DragBody::Drop() { pointer_ = kNoPointer; }

Vector2 DragBody::GrabPoint() const { return transform()->TransformPoint(grabLocal_); }

void DragBody::Update() {
  // Fingers: a new touch may take hold; the holding finger leads until it lifts.
  bool holderSeen = false;
  for (int i = 0; i < Input::touchCount(); ++i) {
    engine::Touch t = Input::GetTouch(i);
    if (isHeld() && t.fingerId == pointer_) {
      holderSeen = true;
      // Once dropped here, the body can be taken by another touch that begins later in the same
      // loop.
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        Drop();
      } else {
        ScreenToWorld(t.position, target_);
      }
    } else if (!isHeld() && t.phase == TouchPhase::Began) {
      // Marks a fresh hold as seen, or the check after the loop would drop it at once.
      holderSeen = TryGrab(t.fingerId, t.position);
    }
  }
  // Only finger ids are 0 or more, so a hold by the mouse is not dropped for lack of a touch.
  if (isHeld() && pointer_ >= 0 && !holderSeen) Drop();  // the touch went away unreported

  // The mouse's left button.
  if (pointer_ == engine::PointerEventData::kMouseLeftId) {
    if (!Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) Drop();
    else ScreenToWorld(Input::mousePosition(), target_);
  } else if (!isHeld() && Input::GetMouseButtonDown(0)) {
    TryGrab(engine::PointerEventData::kMouseLeftId, Input::mousePosition());
  }
}

void DragBody::FixedUpdate() {
  if (!isHeld() || !body_) return;
  const float dt = engine::Time::fixedDeltaTime;
  Vector2 gap = target_ - GrabPoint();
  // Dividing by the step length gives the speed that covers the wanted share in one step: a gap of
  // 1 unit at strength 0.5 and a 0.02 s step asks for 25 units per second.
  Vector2 v = gap * (std::clamp(followStrength, 0.0f, 1.0f) / dt);
  float speed = v.Length();
  if (speed > maxSpeed) v = v * (maxSpeed / speed);
  Vector2 change = v - body_->velocity();
  // With the default 150 and a 0.02 s step, velocity changes by at most 3 units per second each
  // step, so a body at rest needs several steps to reach 25.
  float most = std::max(0.0f, maxAcceleration) * dt;
  if (change.Length() > most) change = change * (most / change.Length());
  body_->SetVelocity(body_->velocity() + change);
  // Applied every fixed step: at 0.8, about a third of the spin is left after five steps.
  body_->SetAngularVelocity(body_->angularVelocity() * std::clamp(angularDamping, 0.0f, 1.0f));
}

BRAMBLET_REGISTER(DragBody, "Gallery.DragBody", engine::Component) {
  t.Field("followStrength", &DragBody::followStrength);
  t.Field("maxSpeed", &DragBody::maxSpeed);
  t.Field("maxAcceleration", &DragBody::maxAcceleration);
  t.Field("angularDamping", &DragBody::angularDamping);
  t.Method("Drop", &DragBody::Drop);
}

}  // namespace bramblet::gallery
