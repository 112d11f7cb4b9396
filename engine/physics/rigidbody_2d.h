#pragma once
// Rigidbody2D: puts its object under the 2D physics simulation. Colliders on the object and on
// its children (down to the next Rigidbody2D) are the body's shapes.
//
//   Dynamic    moved by gravity, forces, contacts and joints; after each physics step the
//              body's position and rotation are written to the transform (z is kept).
//   Kinematic  moved only by its velocity, MovePosition or its transform; pushes dynamic
//              bodies and is not pushed.
//   Static     does not move except when its transform is moved.
//
// A transform moved by game code (a parent's move included) teleports the body there before
// the next step or query; a dynamic body keeps its velocity. The body is made when the
// component is first enabled on an active object and removed when it is disabled, hidden or
// destroyed. Units: world units, seconds, degrees; mass in the physics engine's units, so
// only ratios between bodies matter.
//
// Fields may be changed at any time; they reach the simulation before the next step.

#include <cstdint>
#include <utility>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/reflect/enum_names.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class ForceMode2D { Force, Impulse };
// Bit flags: a frozen axis neither moves nor turns in the simulation (the transform may still
// move it).
enum class RigidbodyConstraints2D : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

template <> struct EnumNames<RigidbodyType2D> {
  static constexpr std::pair<RigidbodyType2D, const char*> values[] = {
      {RigidbodyType2D::Dynamic, "Dynamic"}, {RigidbodyType2D::Kinematic, "Kinematic"}, {RigidbodyType2D::Static, "Static"}};
};
template <> struct EnumNames<RigidbodySleepMode2D> {
  static constexpr std::pair<RigidbodySleepMode2D, const char*> values[] = {{RigidbodySleepMode2D::NeverSleep, "NeverSleep"},
                                                                             {RigidbodySleepMode2D::StartAwake, "StartAwake"},
                                                                             {RigidbodySleepMode2D::StartAsleep, "StartAsleep"}};
};
template <> struct EnumNames<CollisionDetectionMode2D> {
  static constexpr std::pair<CollisionDetectionMode2D, const char*> values[] = {
      {CollisionDetectionMode2D::Discrete, "Discrete"}, {CollisionDetectionMode2D::Continuous, "Continuous"}};
};
template <> struct EnumNames<RigidbodyConstraints2D> {
  static constexpr std::pair<RigidbodyConstraints2D, const char*> values[] = {
      {RigidbodyConstraints2D::None, "None"},
      {RigidbodyConstraints2D::FreezePositionX, "FreezePositionX"},
      {RigidbodyConstraints2D::FreezePositionY, "FreezePositionY"},
      {RigidbodyConstraints2D::FreezePosition, "FreezePosition"},
      {RigidbodyConstraints2D::FreezeRotation, "FreezeRotation"},
      {RigidbodyConstraints2D::FreezeAll, "FreezeAll"}};
};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  // Total mass, spread over the shapes in proportion to their area × density. With useAutoMass
  // the mass is instead the sum of the colliders' area × density.
  float mass = 1;
  bool useAutoMass = false;
  float gravityScale = 1;    // multiplies the world's gravity for this body
  float linearDrag = 0;      // velocity damping per second
  float angularDrag = 0.05f;
  RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
  bool simulated = true;     // false: the body and its colliders take no part at all
  RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
  CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  // true: Kinematic; false: Dynamic.
  void SetIsKinematic(bool kinematic) { bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
  bool freezeRotation() const { return HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation); }
  void SetFreezeRotation(bool freeze);

  // World units per second. Set on a body not yet made, it is applied when the body is made.
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // The body's position and rotation in the simulation (the transform's, between steps).
  Vector2 position() const;
  float rotation() const;
  // Moves the body to a world position (or rotation, in degrees) during the next physics step,
  // sweeping through what lies between, as a velocity for that one step would; the velocity is
  // restored afterwards. For kinematic bodies this is the way to move and still push and
  // trigger along the way.
  void MovePosition(Vector2 worldPosition);
  void MoveRotation(float worldDegrees);

  // Force: world units of force, applied over the next step. Impulse: a change of momentum
  // at once.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void WakeUp();
  void Sleep();

  // Rotational inertia about the centre of mass, and the centre of mass in world space.
  float inertia() const;
  Vector2 worldCenterOfMass() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  b2Body* Body() const;  // made on demand while the component takes part

  PhysicsWorld* world_ = nullptr;
  std::size_t slot_ = static_cast<std::size_t>(-1);
  b2Body* body_ = nullptr;
  // What the body was given, to notice changed fields.
  RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
  float appliedMass_ = 0;
  bool appliedAutoMass_ = false;
  float appliedGravityScale_ = 0, appliedLinearDrag_ = 0, appliedAngularDrag_ = 0;
  RigidbodyConstraints2D appliedConstraints_ = RigidbodyConstraints2D::None;
  bool appliedSimulated_ = true;
  RigidbodySleepMode2D appliedSleepMode_ = RigidbodySleepMode2D::StartAwake;
  CollisionDetectionMode2D appliedDetection_ = CollisionDetectionMode2D::Discrete;
  bool massDirty_ = false;
  // The transform's pose as last synchronised or written back.
  Vector2 poseP_;
  float poseA_ = 0;
  // Kept while there is no body.
  Vector2 pendingVelocity_;
  float pendingAngularVelocity_ = 0;
  // MovePosition / MoveRotation for the next step.
  bool hasMoveTarget_ = false, hasRotateTarget_ = false;
  Vector2 moveTarget_;
  float rotateTarget_ = 0;
  Vector2 savedVelocity_;
  float savedAngularVelocity_ = 0;
  bool restoreVelocity_ = false, restoreAngular_ = false;
  Vector2 frozenPosition_;
  Vector2 stepStartP_;  // the body's pose as the step began, to see whether it moved
  float stepStartA_ = 0;
  int depth_ = 0;  // hierarchy depth, for writing poses parents first
};

}  // namespace engine
