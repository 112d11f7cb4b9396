#pragma once
// Gallery.DragBody: a dynamic Rigidbody2D on the same object that the player picks up with a
// finger or the mouse. A press whose world point (through Camera::main()) lies on one of the
// body's colliders — the top collider there, by Physics2D::OverlapPoint — takes hold of the
// body at that point, unless the press landed on an interface element. While held, every fixed
// step sets the body's velocity so that the grabbed point closes `followStrength` of its gap to
// the pointer (at most maxSpeed): the body stays dynamic, so it shoves what it meets with its
// own mass and is shoved back, instead of ploughing through like a kinematic body would. On
// release nothing is changed: the body flies on with the velocity it had (a flick throws it).
//
// The change of velocity per step is capped (maxAcceleration), as a grip of limited strength:
// jammed against something heavy or jointed, the body yields instead of tearing through it.
//
// One pointer holds the body at a time; a second finger on it is ignored until the first lifts.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class Rigidbody2D;
}

namespace bramblet::gallery {

class DragBody : public engine::Component {
 public:
  static constexpr int kNoPointer = -2;  // -1 is the mouse, 0 and up are fingers

  float followStrength = 0.5f;  // fraction of the gap closed per fixed step, 0..1
  float maxSpeed = 30;          // world units per second while held
  float maxAcceleration = 150;  // world units per second squared the grip can give
  float angularDamping = 0.8f;  // fraction of the turning speed kept per fixed step while held

  bool isHeld() const { return pointer_ != kNoPointer; }
  // The pointer holding the body (-1 the mouse, else a finger id), or kNoPointer.
  int pointerId() const { return pointer_; }
  // The world point the grabbed point is being led to (the pointer's world point).
  engine::Vector2 target() const { return target_; }
  // The grabbed point in world space now.
  engine::Vector2 GrabPoint() const;
  // Lets go at once (as a release).
  void Drop();

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override { Drop(); }

 private:
  bool TryGrab(int pointerId, engine::Vector2 screen);
  bool ScreenToWorld(engine::Vector2 screen, engine::Vector2& out) const;

  engine::Rigidbody2D* body_ = nullptr;
  int pointer_ = kNoPointer;
  engine::Vector2 grabLocal_;  // the grabbed point in the object's local space
  engine::Vector2 target_;
};

}  // namespace bramblet::gallery
