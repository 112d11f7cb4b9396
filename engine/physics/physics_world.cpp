/*
 * Keeps a Box2D world matching the engine's rigidbodies, colliders and joints. Components register
 * in three lists, and a sync walks them in a fixed order: bodies, collider shapes, masses, joints.
 * Components hold copies of the values last handed to Box2D, and a sync acts on the differences.
 * Links run both ways, since components point at Box2D objects and fixtures point back at their
 * colliders, so teardown has to clear the component's side whenever a Box2D object goes.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/box2d_conversions.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// UsableHull reads corners up to Box2D's limit; were ColliderShape's limit larger, the extra
// corners would be dropped silently.
static_assert(ColliderShape::kMaxVertices == b2_maxPolygonVertices);

constexpr float kDefaultGravity = -9.81f;

using physics_detail::B2;
using physics_detail::Key;
using physics_detail::V2;

// Dynamic is the default case, so an enum value outside the named ones also gives a dynamic body.
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Whether two maps agree to within float noise of values of the given magnitude.
bool AffineNear(const Affine2D& x, const Affine2D& y, float magnitude) {
  // The tolerance grows with the numbers compared: entries up to 1 may differ by 0.00001, while a
  // scale of 100 allows 0.001.
  float linear = 1e-5f * std::max({1.0f, std::fabs(x.a), std::fabs(x.b), std::fabs(x.c), std::fabs(x.d)});
  // Floats are coarser far from the origin, so a body at 5000 units allows a shift of 0.05. With a
  // fixed tolerance, rounding alone could rebuild its fixtures.
  float shift = 1e-5f * std::max({1.0f, magnitude, std::fabs(x.tx), std::fabs(x.ty)});
  return std::fabs(x.a - y.a) <= linear && std::fabs(x.b - y.b) <= linear && std::fabs(x.c - y.c) <= linear &&
         std::fabs(x.d - y.d) <= linear && std::fabs(x.tx - y.tx) <= shift && std::fabs(x.ty - y.ty) <= shift;
}

// Box2D takes only convex polygons whose corners are apart by more than its slop and which
// have some area; anything less would be turned into a unit box. Returns the usable hull.
int UsableHull(const ColliderShape& s, b2Vec2 (&out)[b2_maxPolygonVertices]) {
  b2Vec2 welded[b2_maxPolygonVertices];
  int n = 0;
  for (int i = 0; i < s.count && i < b2_maxPolygonVertices; ++i) {
    b2Vec2 v = B2(s.vertices[i]);
    // One bad corner rejects the whole shape; a NaN would also break the ordering that the sort
    // below relies on.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return 0;
    bool unique = true;
    for (int j = 0; j < n && unique; ++j)
      if (b2DistanceSquared(v, welded[j]) < b2_linearSlop * b2_linearSlop) unique = false;
    if (unique) welded[n++] = v;
  }
  if (n < 3) return 0;
  // Monotone chain hull (drops collinear corners, as Box2D's own hull does).
  std::sort(welded, welded + n, [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  b2Vec2 hull[2 * b2_maxPolygonVertices];
  int k = 0;
  // Lower side, left to right. A cross product of zero or less is a straight or clockwise turn, so
  // the middle point goes: for (0,0), (1,0), (2,0) it is 0 and (1,0) is dropped.
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
    hull[k++] = welded[i];
  }
  // Upper side, right to left. The bound in lower keeps this pass from popping points that belong
  // to the finished lower side.
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
    hull[k++] = welded[i];
  }
  // The second pass ends on the starting point again, so the last entry is not counted. Three
  // corners on one line leave m = 2 and are rejected.
  int m = k - 1;
  if (m < 3 || m > b2_maxPolygonVertices) return 0;
  float area = 0;
  // The sum is twice the area: a unit square gives 2, halved below to 1. It is positive because
  // the hull runs counter-clockwise.
  for (int i = 0; i < m; ++i) area += b2Cross(hull[i], hull[(i + 1) % m]);
  if (area * 0.5f <= b2_linearSlop * b2_linearSlop) return 0;
  for (int i = 0; i < m; ++i) out[i] = hull[i];
  return m;
}

// The initialiser runs during static initialisation, which registers the system without a call
// from elsewhere.
const bool kRegistered = [] {
  RegisterEngineSystem({"physics", 50, [](Engine&) { return std::make_unique<PhysicsWorld>(); }});
  return true;
}();

}  // namespace

// The ground is a default body, static and at the origin. Joints without a connected body hold on
// to it.
PhysicsWorld::PhysicsWorld() {
  (void)kRegistered;
  world_ = std::make_unique<b2World>(b2Vec2(0, kDefaultGravity));
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() { Quit(); }

PhysicsWorld* PhysicsWorld::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

Vector2 PhysicsWorld::gravity() const { return world_ ? V2(world_->GetGravity()) : Vector2{0, kDefaultGravity}; }

void PhysicsWorld::SetGravity(Vector2 g) {
  if (!world_) return;
  world_->SetGravity(B2(g));
  // Box2D does not apply gravity to sleeping bodies, so those at rest would ignore the change.
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_) rb->body_->SetAwake(true);
}

// Leaves out the ground, but counts the static bodies made for colliders that have no rigidbody.
int PhysicsWorld::bodyCount() const { return world_ ? world_->GetBodyCount() - 1 : 0; }

void PhysicsWorld::Quit() {
  // Components outlive this at shutdown and are deleted without callbacks: cut every link.
  for (Rigidbody2D* rb : bodies_) {
    rb->world_ = nullptr;
    rb->body_ = nullptr;
    rb->slot_ = static_cast<std::size_t>(-1);
  }
  for (Collider2D* c : colliders_) {
    c->world_ = nullptr;
    c->fixtures_.clear();
    c->ownBody_ = nullptr;
    c->attached_ = nullptr;
    c->built_ = false;
    c->slot_ = static_cast<std::size_t>(-1);
  }
  for (Joint2D* j : joints_) {
    j->world_ = nullptr;
    j->joint_ = nullptr;
    j->bodyA_ = j->bodyB_ = nullptr;
    j->slot_ = static_cast<std::size_t>(-1);
  }
  bodies_.clear();
  colliders_.clear();
  joints_.clear();
  pairs_.clear();
  ground_ = nullptr;
  // Frees the remaining bodies, fixtures and joints in one go, now that no registered component
  // points at them. With world_ null, a later Add or a second Quit has no effect.
  world_.reset();
}

// ---- registration ------------------------------------------------------------------------------

// Removes an item from a list where every item knows its slot: the last item takes its place.
template <class T> void PhysicsWorld::SwapRemove(std::vector<T*>& list, T* item) {
  std::size_t slot = item->slot_;
  // Removing slot 1 of four moves the item from slot 3 into slot 1, so list order is not kept.
  // When the item is itself the last one it is written over itself and popped, which is why its
  // own slot is reset after this block.
  if (slot < list.size() && list[slot] == item) {
    list[slot] = list.back();
    list[slot]->slot_ = slot;
    list.pop_back();
  }
  item->slot_ = static_cast<std::size_t>(-1);
}

// Just enters the list; the Box2D body is made by the next SyncBody. A component that already has
// a world is ignored, so it cannot be listed twice.
void PhysicsWorld::Add(Rigidbody2D* rb) {
  if (!world_ || rb->world_) return;
  rb->world_ = this;
  rb->slot_ = bodies_.size();
  bodies_.push_back(rb);
}

void PhysicsWorld::Remove(Rigidbody2D* rb) {
  if (rb->world_ != this) return;
  DestroyBody(rb);
  SwapRemove(bodies_, rb);
  rb->world_ = nullptr;
}

void PhysicsWorld::Add(Collider2D* c) {
  if (!world_ || c->world_) return;
  c->world_ = this;
  c->slot_ = colliders_.size();
  c->built_ = false;
  colliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider2D* c, bool deliverExits) {
  if (c->world_ != this) return;
  DestroyFixtures(c);
  SwapRemove(colliders_, c);
  c->world_ = nullptr;
  if (deliverExits) RemovePairsOf(c);
  else {
    // Without exits to deliver, the collider's pairs are simply erased, whichever side of the pair
    // it is on.
    std::uint64_t key = Key(c->Id());
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [key](const Pair& p) { return p.a == key || p.b == key; }),
                 pairs_.end());
  }
}

void PhysicsWorld::Add(Joint2D* j) {
  if (!world_ || j->world_) return;
  j->world_ = this;
  j->slot_ = joints_.size();
  joints_.push_back(j);
}

void PhysicsWorld::Remove(Joint2D* j) {
  if (j->world_ != this) return;
  DestroyJoint(j);
  SwapRemove(joints_, j);
  j->world_ = nullptr;
}

// ---- teardown of Box2D objects -------------------------------------------------------------------

void PhysicsWorld::DestroyJoint(Joint2D* j) {
  if (j->joint_ && world_) world_->DestroyJoint(j->joint_);
  j->joint_ = nullptr;
  j->bodyA_ = j->bodyB_ = nullptr;
}

void PhysicsWorld::DestroyFixtures(Collider2D* c) {
  // A built collider has either a static body of its own or fixtures on a rigidbody's body. In the
  // second case the body lives on, so the fixtures are taken off one by one.
  if (c->ownBody_) {
    world_->DestroyBody(c->ownBody_);  // takes its fixtures along
  } else if (c->attached_ && c->attached_->body_) {
    for (b2Fixture* f : c->fixtures_) c->attached_->body_->DestroyFixture(f);
    // Box2D can work the mass out again from density when a fixture goes, which would replace a
    // mass set by hand until ApplyMass runs.
    c->attached_->massDirty_ = true;
  }
  c->fixtures_.clear();
  c->ownBody_ = nullptr;
  c->attached_ = nullptr;
  c->built_ = false;
}

void PhysicsWorld::DestroyBody(Rigidbody2D* rb) {
  if (!rb->body_) return;
  // Box2D would delete joints and fixtures with the body; let their owners know first.
  for (Joint2D* j : joints_)
    if (j->joint_ && (j->bodyA_ == rb->body_ || j->bodyB_ == rb->body_)) DestroyJoint(j);
  // These fixtures are forgotten, not destroyed, because DestroyBody below deletes them. Clearing
  // built_ makes the next sync build the collider again on whichever body it then belongs to.
  for (Collider2D* c : colliders_)
    if (c->attached_ == rb) {
      c->fixtures_.clear();
      c->attached_ = nullptr;
      c->built_ = false;
    }
  world_->DestroyBody(rb->body_);
  rb->body_ = nullptr;
  // The old velocity is not carried over: a body made again starts from these zeros unless they
  // are set in the meantime.
  rb->pendingVelocity_ = {};
  rb->pendingAngularVelocity_ = 0;
}

// ---- bringing Box2D up to date -------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
  // Box2D does not allow bodies, fixtures or joints to be made or destroyed during its step, so a
  // sync asked for then is skipped, not postponed.
  if (!world_ || stepping_) return;
  // The order matters: shapes attach to bodies made here, mass is scaled from the finished shapes,
  // and joints need both of their bodies.
  for (Rigidbody2D* rb : bodies_) SyncBody(rb);
  for (Collider2D* c : colliders_) SyncColliderShape(c);
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) ApplyMass(rb);
  for (Joint2D* j : joints_) SyncJoint(j);
}

void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
  if (!world_ || rb->world_ != this || stepping_) return;
  Transform* t = rb->transform();
  Vector3 p3 = t->position();
  Vector2 p{p3.x, p3.y};
  float degrees = t->rotation();
  if (!rb->body_) {
    b2BodyDef def;
    def.type = ToB2(rb->bodyType);
    def.position = B2(p);
    def.angle = degrees * kDeg2Rad;
    def.linearVelocity = B2(rb->pendingVelocity_);
    def.angularVelocity = rb->pendingAngularVelocity_ * kDeg2Rad;
    def.linearDamping = std::max(0.0f, rb->linearDrag);
    def.angularDamping = std::max(0.0f, rb->angularDrag);
    def.gravityScale = rb->gravityScale;
    def.fixedRotation = rb->freezeRotation();
    def.bullet = rb->collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    def.allowSleep = rb->sleepMode != RigidbodySleepMode2D::NeverSleep;
    def.awake = rb->sleepMode != RigidbodySleepMode2D::StartAsleep;
    def.enabled = rb->simulated;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    // Recorded from the same fields as the definition above, so the next ApplyBodyFields finds
    // nothing to change.
    rb->appliedType_ = rb->bodyType;
    rb->appliedMass_ = rb->mass;
    rb->appliedAutoMass_ = rb->useAutoMass;
    rb->appliedGravityScale_ = rb->gravityScale;
    rb->appliedLinearDrag_ = rb->linearDrag;
    rb->appliedAngularDrag_ = rb->angularDrag;
    rb->appliedConstraints_ = rb->constraints;
    rb->appliedSimulated_ = rb->simulated;
    rb->appliedSleepMode_ = rb->sleepMode;
    rb->appliedDetection_ = rb->collisionDetectionMode;
    // The body has no shapes yet; its mass waits until the colliders have been synced.
    rb->massDirty_ = true;
    rb->poseP_ = p;
    rb->poseA_ = degrees;
    rb->pendingVelocity_ = {};
    rb->pendingAngularVelocity_ = 0;
    return;
  }
  ApplyBodyFields(rb);
  // Compared with the pose last recorded, not with the body's present one: a body moved by the
  // simulation must not be mistaken for a transform that was moved.
  if (p != rb->poseP_ || degrees != rb->poseA_) {
    rb->body_->SetTransform(B2(p), degrees * kDeg2Rad);
    if (rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
    rb->poseP_ = p;
    rb->poseA_ = degrees;
  }
}

void PhysicsWorld::ApplyBodyFields(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  if (rb->bodyType != rb->appliedType_) {
    // Changing the type makes Box2D reset the mass data, so a mass set by hand has to be applied
    // again.
    b->SetType(ToB2(rb->bodyType));
    rb->appliedType_ = rb->bodyType;
    rb->massDirty_ = true;
  }
  if (rb->mass != rb->appliedMass_ || rb->useAutoMass != rb->appliedAutoMass_) {
    rb->appliedMass_ = rb->mass;
    rb->appliedAutoMass_ = rb->useAutoMass;
    rb->massDirty_ = true;
  }
  if (rb->gravityScale != rb->appliedGravityScale_) {
    b->SetGravityScale(rb->gravityScale);
    // A sleeping body would not feel the new scale. The drag changes below need no waking, since
    // damping has no effect on a body at rest.
    b->SetAwake(true);
    rb->appliedGravityScale_ = rb->gravityScale;
  }
  if (rb->linearDrag != rb->appliedLinearDrag_) {
    b->SetLinearDamping(std::max(0.0f, rb->linearDrag));
    rb->appliedLinearDrag_ = rb->linearDrag;
  }
  if (rb->angularDrag != rb->appliedAngularDrag_) {
    b->SetAngularDamping(std::max(0.0f, rb->angularDrag));
    rb->appliedAngularDrag_ = rb->angularDrag;
  }
  if (rb->constraints != rb->appliedConstraints_) {
    // The rotation freeze is the one part of the constraints passed to Box2D here.
    bool fixed = rb->freezeRotation();
    if (fixed != b->IsFixedRotation()) {
      b->SetFixedRotation(fixed);  // recomputes the mass data
      rb->massDirty_ = true;
    }
    rb->appliedConstraints_ = rb->constraints;
  }
  if (rb->simulated != rb->appliedSimulated_) {
    b->SetEnabled(rb->simulated);
    rb->appliedSimulated_ = rb->simulated;
  }
  if (rb->sleepMode != rb->appliedSleepMode_) {
    b->SetSleepingAllowed(rb->sleepMode != RigidbodySleepMode2D::NeverSleep);
    rb->appliedSleepMode_ = rb->sleepMode;
  }
  if (rb->collisionDetectionMode != rb->appliedDetection_) {
    b->SetBullet(rb->collisionDetectionMode == CollisionDetectionMode2D::Continuous);
    rb->appliedDetection_ = rb->collisionDetectionMode;
  }
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
  // Cleared even when the body is not dynamic; a later switch to dynamic marks it again in
  // ApplyBodyFields.
  rb->massDirty_ = false;
  b2Body* b = rb->body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Goes back to the mass given by the shapes' densities. That is the result for auto mass, and
  // otherwise a fresh base, so repeated calls do not scale an already scaled inertia.
  b->ResetMassData();
  if (rb->useAutoMass) return;
  b2MassData md;
  b->GetMassData(&md);
  // Box2D would turn a mass of zero or less into 1, so small and negative values become 0.0001
  // instead.
  float mass = std::max(rb->mass, 1e-4f);
  // Inertia grows in step with mass: shapes of mass 2 and inertia 3 with a requested mass of 10
  // get inertia 15.
  if (md.mass > 0) {
    // Keep the shapes' centre and spread, at the requested total.
    md.I *= mass / md.mass;
  } else {
    md.center.SetZero();
    md.I = 0;  // no shapes: nothing to spread the mass over, so the body does not turn
  }
  md.mass = mass;
  b->SetMassData(&md);
}

Rigidbody2D* PhysicsWorld::FindRigidbody(Collider2D* c) const {
  // Starts at the collider's own object and stops at the first Rigidbody2D found. If that one has
  // no body here the result is null, and the collider gets a static body of its own instead of
  // joining a rigidbody further up.
  for (Transform* t = c->transform(); t; t = t->parent())
    if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>())
      return rb->world_ == this && rb->body_ ? rb : nullptr;
  return nullptr;
}

void PhysicsWorld::SyncColliderShape(Collider2D* c) {
  Rigidbody2D* rb = FindRigidbody(c);
  // The collider now belongs to another rigidbody, or has gained or lost one, so its fixtures sit
  // on the wrong body and must go before new ones are made.
  if (c->built_ && (c->attached_ != rb || (!rb && !c->ownBody_))) DestroyFixtures(c);
  Transform* t = c->transform();
  Affine2D world = t->LocalToWorld();
  b2Body* body;
  if (rb) {
    body = rb->body_;
  } else {
    Vector3 p3 = t->position();
    Vector2 p{p3.x, p3.y};
    float degrees = t->rotation();
    if (!c->ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = B2(p);
      def.angle = degrees * kDeg2Rad;
      c->ownBody_ = world_->CreateBody(&def);
      c->poseP_ = p;
      c->poseA_ = degrees;
      c->built_ = false;
    } else if (p != c->poseP_ || degrees != c->poseA_) {
      // Moving the body is enough here: the shape's place relative to it is unchanged, so a plain
      // move keeps the fixtures.
      c->ownBody_->SetTransform(B2(p), degrees * kDeg2Rad);
      c->poseP_ = p;
      c->poseA_ = degrees;
    }
    body = c->ownBody_;
  }
  Vector2 bodyP = V2(body->GetPosition());
  // Maps the collider's local space into the body's frame. Box2D bodies have no scale, so scale
  // ends up in the shapes: with the body at (10, 0) and an unrotated child at (12, 0) scaled by 2,
  // local (1, 0) is world (14, 0) and becomes (4, 0).
  Affine2D toBody = Affine2D::TRS(bodyP, body->GetAngle() * kRad2Deg, {1, 1}).Inverse() * world;
  float magnitude = std::max(std::fabs(bodyP.x), std::fabs(bodyP.y));
  bool changed = !c->built_ || c->GeometryChanged() || c->isTrigger != c->builtTrigger_ ||
                 c->density != c->builtDensity_ || c->friction != c->builtFriction_ ||
                 c->bounciness != c->builtBounciness_ || c->offset != c->builtOffset_ ||
                 !AffineNear(toBody, c->builtToBody_, magnitude);
  if (!changed) return;

  for (b2Fixture* f : c->fixtures_) body->DestroyFixture(f);
  c->fixtures_.clear();
  shapes_.clear();
  c->MakeShapes(toBody, shapes_);
  for (const ColliderShape& s : shapes_) {
    b2FixtureDef fd;
    fd.density = std::max(0.0f, c->density);
    fd.friction = std::max(0.0f, c->friction);
    fd.restitution = std::max(0.0f, c->bounciness);
    fd.isSensor = c->isTrigger;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(c);
    if (s.kind == ColliderShape::Kind::Circle) {
      // Written as a negation so that a NaN radius is skipped too.
      if (!(s.radius > 0) || !std::isfinite(s.radius)) continue;
      b2CircleShape circle;
      circle.m_p = B2(s.center);
      circle.m_radius = s.radius;
      // CreateFixture makes its own copy of the shape, so a local variable will do.
      fd.shape = &circle;
      c->fixtures_.push_back(body->CreateFixture(&fd));
    } else {
      b2Vec2 hull[b2_maxPolygonVertices];
      int n = UsableHull(s, hull);
      if (n < 3) continue;
      b2PolygonShape polygon;
      polygon.Set(hull, n);
      fd.shape = &polygon;
      c->fixtures_.push_back(body->CreateFixture(&fd));
    }
  }
  // Set even when the shapes were all skipped, so an unusable collider is not rebuilt on every
  // sync; it is tried again when one of the compared values changes.
  c->built_ = true;
  c->attached_ = rb;
  c->builtToBody_ = toBody;
  c->builtTrigger_ = c->isTrigger;
  c->builtDensity_ = c->density;
  c->builtFriction_ = c->friction;
  c->builtBounciness_ = c->bounciness;
  c->builtOffset_ = c->offset;
  c->KeepGeometry();
  // New fixtures change the mass and centre, so ApplyMass has to run after this stage.
  if (rb) rb->massDirty_ = true;
}

void PhysicsWorld::SyncJoint(Joint2D* j) {
  Rigidbody2D* own = j->gameObject()->GetComponent<Rigidbody2D>();
  if (!own && !j->warnedNoBody_) {
    Log::Warning("joint on '", j->name(), "' has no Rigidbody2D on its object; it does nothing");
    // The warning is given once per component, not on every sync.
    j->warnedNoBody_ = true;
  }
  b2Body* ownBody = own && own->world_ == this ? own->body_ : nullptr;
  Rigidbody2D* other = j->connectedBody.Get();
  // An empty connectedBody means the ground. A connected rigidbody without a body in this world
  // gives null, so the joint waits instead of being pinned to the ground.
  b2Body* otherBody = other ? (other->world_ == this ? other->body_ : nullptr) : ground_;
  // Box2D cannot join a body to itself.
  bool ready = ownBody && otherBody && ownBody != otherBody;
  ObjectId otherId = other ? other->Id() : ObjectId{};
  // These differences cannot be applied to a live joint, so it is destroyed here and, if both
  // bodies are ready, made again just below in the same sync.
  if (j->joint_ && (!ready || j->bodyA_ != otherBody || j->bodyB_ != ownBody || j->builtConnected_ != otherId ||
                    j->builtCollision_ != j->enableCollision || j->NeedsRemake()))
    DestroyJoint(j);
  if (!j->joint_ && ready) {
    j->joint_ = j->Create(*world_, otherBody, other, ownBody);
    if (j->joint_) {
      j->bodyA_ = otherBody;
      j->bodyB_ = ownBody;
      j->builtConnected_ = otherId;
      j->builtCollision_ = j->enableCollision;
      // A sleeping body would hang still and not respond to its new joint.
      ownBody->SetAwake(true);
    }
  }
  // Runs on the sync that made the joint as well; the distance and hinge joints compare before
  // they set, so a fresh one is left as built.
  if (j->joint_) j->ApplyLive();
}

}  // namespace engine
