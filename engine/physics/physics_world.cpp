#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

static_assert(ColliderShape::kMaxVertices == b2_maxPolygonVertices);

constexpr float kDefaultGravity = -9.81f;

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(const b2Vec2& v) { return {v.x, v.y}; }
std::uint64_t Key(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Whether two maps agree to within float noise of values of the given magnitude.
bool AffineNear(const Affine2D& x, const Affine2D& y, float magnitude) {
  float linear = 1e-5f * std::max({1.0f, std::fabs(x.a), std::fabs(x.b), std::fabs(x.c), std::fabs(x.d)});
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
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return 0;
    bool unique = true;
    for (int j = 0; j < n && unique; ++j)
      if (b2DistanceSquared(v, welded[j]) < b2_linearSlop * b2_linearSlop) unique = false;
    if (unique) welded[n++] = v;
  }
  if (n < 3) return 0;
  // Monotone chain hull (drops collinear corners, as Box2D's own hull does).
  // At most eight corners: an insertion sort (std::sort's unrolled paths for longer ranges make
  // GCC 12 warn about reading past this eight-element array, which they never do).
  auto before = [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
  for (int i = 1; i < n; ++i) {
    const b2Vec2 v = welded[i];
    int j = i;
    for (; j > 0 && before(v, welded[j - 1]); --j) welded[j] = welded[j - 1];
    welded[j] = v;
  }
  auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  b2Vec2 hull[2 * b2_maxPolygonVertices];
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
    hull[k++] = welded[i];
  }
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
    hull[k++] = welded[i];
  }
  int m = k - 1;
  if (m < 3 || m > b2_maxPolygonVertices) return 0;
  float area = 0;
  for (int i = 0; i < m; ++i) area += b2Cross(hull[i], hull[(i + 1) % m]);
  if (area * 0.5f <= b2_linearSlop * b2_linearSlop) return 0;
  for (int i = 0; i < m; ++i) out[i] = hull[i];
  return m;
}

const bool kRegistered = [] {
  RegisterEngineSystem({"physics", 50, [](Engine&) { return std::make_unique<PhysicsWorld>(); }});
  return true;
}();

}  // namespace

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
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_) rb->body_->SetAwake(true);
}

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
  world_.reset();
}

// ---- registration ------------------------------------------------------------------------------

// Removes an item from a list where every item knows its slot: the last item takes its place.
template <class T> void PhysicsWorld::SwapRemove(std::vector<T*>& list, T* item) {
  std::size_t slot = item->slot_;
  if (slot < list.size() && list[slot] == item) {
    list[slot] = list.back();
    list[slot]->slot_ = slot;
    list.pop_back();
  }
  item->slot_ = static_cast<std::size_t>(-1);
}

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
  if (c->ownBody_) {
    world_->DestroyBody(c->ownBody_);  // takes its fixtures along
  } else if (c->attached_ && c->attached_->body_) {
    for (b2Fixture* f : c->fixtures_) c->attached_->body_->DestroyFixture(f);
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
  for (Collider2D* c : colliders_)
    if (c->attached_ == rb) {
      c->fixtures_.clear();
      c->attached_ = nullptr;
      c->built_ = false;
    }
  world_->DestroyBody(rb->body_);
  rb->body_ = nullptr;
  rb->pendingVelocity_ = {};
  rb->pendingAngularVelocity_ = 0;
}

// ---- bringing Box2D up to date -------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
  if (!world_ || stepping_) return;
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
    rb->massDirty_ = true;
    rb->poseP_ = p;
    rb->poseA_ = degrees;
    rb->pendingVelocity_ = {};
    rb->pendingAngularVelocity_ = 0;
    return;
  }
  ApplyBodyFields(rb);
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
  rb->massDirty_ = false;
  b2Body* b = rb->body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  if (rb->useAutoMass) return;
  b2MassData md;
  b->GetMassData(&md);
  float mass = std::max(rb->mass, 1e-4f);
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
  for (Transform* t = c->transform(); t; t = t->parent())
    if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>())
      return rb->world_ == this && rb->body_ ? rb : nullptr;
  return nullptr;
}

void PhysicsWorld::SyncColliderShape(Collider2D* c) {
  Rigidbody2D* rb = FindRigidbody(c);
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
      c->ownBody_->SetTransform(B2(p), degrees * kDeg2Rad);
      c->poseP_ = p;
      c->poseA_ = degrees;
    }
    body = c->ownBody_;
  }
  Vector2 bodyP = V2(body->GetPosition());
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
      if (!(s.radius > 0) || !std::isfinite(s.radius)) continue;
      b2CircleShape circle;
      circle.m_p = B2(s.center);
      circle.m_radius = s.radius;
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
  c->built_ = true;
  c->attached_ = rb;
  c->builtToBody_ = toBody;
  c->builtTrigger_ = c->isTrigger;
  c->builtDensity_ = c->density;
  c->builtFriction_ = c->friction;
  c->builtBounciness_ = c->bounciness;
  c->builtOffset_ = c->offset;
  c->KeepGeometry();
  if (rb) rb->massDirty_ = true;
}

void PhysicsWorld::SyncJoint(Joint2D* j) {
  Rigidbody2D* own = j->gameObject()->GetComponent<Rigidbody2D>();
  if (!own && !j->warnedNoBody_) {
    Log::Warning("joint on '", j->name(), "' has no Rigidbody2D on its object; it does nothing");
    j->warnedNoBody_ = true;
  }
  b2Body* ownBody = own && own->world_ == this ? own->body_ : nullptr;
  Rigidbody2D* other = j->connectedBody.Get();
  b2Body* otherBody = other ? (other->world_ == this ? other->body_ : nullptr) : ground_;
  bool ready = ownBody && otherBody && ownBody != otherBody;
  ObjectId otherId = other ? other->Id() : ObjectId{};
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
      ownBody->SetAwake(true);
    }
  }
  if (j->joint_) j->ApplyLive();
}

// ---- the step ------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep() { Simulate(Time::fixedDeltaTime); }

void PhysicsWorld::Simulate(float dt) {
  if (!world_ || !(dt > 0)) return;
  SyncTransforms();
  BeforeStep(dt);
  stepping_ = true;
  world_->Step(dt, velocityIterations, positionIterations);
  stepping_ = false;
  AfterStep();
  FindTriggerPairs();
  // Callbacks may disable, destroy or add colliders (which deliver their own exits at once).
  std::vector<Event> events;
  events.swap(events_);
  for (const Event& e : events) Deliver(e.a, e.b, e.kind);
  events.clear();
  if (events_.empty()) events_.swap(events);
}

void PhysicsWorld::BeforeStep(float dt) {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b) continue;
    rb->restoreVelocity_ = rb->restoreAngular_ = false;
    if (rb->hasMoveTarget_) {
      rb->hasMoveTarget_ = false;
      if (b->GetType() == b2_staticBody) {
        b->SetTransform(B2(rb->moveTarget_), b->GetAngle());
      } else {
        rb->savedVelocity_ = V2(b->GetLinearVelocity());
        b->SetLinearVelocity(B2((rb->moveTarget_ - V2(b->GetPosition())) / dt));
        b->SetAwake(true);
        rb->restoreVelocity_ = true;
      }
    }
    if (rb->hasRotateTarget_) {
      rb->hasRotateTarget_ = false;
      if (b->GetType() == b2_staticBody) {
        b->SetTransform(b->GetPosition(), rb->rotateTarget_ * kDeg2Rad);
      } else {
        rb->savedAngularVelocity_ = b->GetAngularVelocity();
        b->SetAngularVelocity((rb->rotateTarget_ * kDeg2Rad - b->GetAngle()) / dt);
        b->SetAwake(true);
        rb->restoreAngular_ = true;
      }
    }
    bool freezeX = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
    bool freezeY = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
    if (freezeX || freezeY) {
      rb->frozenPosition_ = V2(b->GetPosition());
      b2Vec2 v = b->GetLinearVelocity();
      if (freezeX) v.x = 0;
      if (freezeY) v.y = 0;
      b->SetLinearVelocity(v);
    }
    rb->stepStartP_ = V2(b->GetPosition());
    rb->stepStartA_ = b->GetAngle();
  }
}

void PhysicsWorld::AfterStep() {
  writeOrder_.clear();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b) continue;
    if (rb->restoreVelocity_) b->SetLinearVelocity(B2(rb->savedVelocity_));
    if (rb->restoreAngular_) b->SetAngularVelocity(rb->savedAngularVelocity_);
    bool freezeX = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
    bool freezeY = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
    if (freezeX || freezeY) {
      b2Vec2 p = b->GetPosition();
      b2Vec2 v = b->GetLinearVelocity();
      if (freezeX) p.x = rb->frozenPosition_.x, v.x = 0;
      if (freezeY) p.y = rb->frozenPosition_.y, v.y = 0;
      if (p.x != b->GetPosition().x || p.y != b->GetPosition().y) b->SetTransform(p, b->GetAngle());
      b->SetLinearVelocity(v);
    }
  }
  for (Joint2D* j : joints_)
    if (j->joint_) j->AfterStep();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() == b2_staticBody) continue;
    if (V2(b->GetPosition()) == rb->stepStartP_ && b->GetAngle() == rb->stepStartA_) continue;
    int depth = 0;
    for (Transform* t = rb->transform()->parent(); t; t = t->parent()) ++depth;
    rb->depth_ = depth;
    writeOrder_.push_back(rb);
  }
  // Parents first: a parent's move must not displace a child body written before it.
  std::sort(writeOrder_.begin(), writeOrder_.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) {
    return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->slot_ < b->slot_;
  });
  for (Rigidbody2D* rb : writeOrder_) {
    Transform* t = rb->transform();
    Vector2 p = V2(rb->body_->GetPosition());
    t->SetPosition({p.x, p.y, t->position().z});
    t->SetRotation(rb->body_->GetAngle() * kRad2Deg);
  }
  // What the transforms read now is what the next sync compares with.
  for (Rigidbody2D* rb : writeOrder_) {
    Vector3 p = rb->transform()->position();
    rb->poseP_ = {p.x, p.y};
    rb->poseA_ = rb->transform()->rotation();
  }
}

// ---- triggers ------------------------------------------------------------------------------------

void PhysicsWorld::FindTriggerPairs() {
  foundPairs_.clear();
  struct Finder : b2QueryCallback {
    Collider2D* self = nullptr;
    b2Fixture* fixture = nullptr;
    std::vector<Pair>* out = nullptr;
    bool ReportFixture(b2Fixture* other) override {
      auto* o = reinterpret_cast<Collider2D*>(other->GetUserData().pointer);
      if (!o || o == self) return true;
      Rigidbody2D* ra = self->attachedRigidbody();
      Rigidbody2D* rb = o->attachedRigidbody();
      if (!ra && !rb) return true;          // two static colliders never report
      if (ra && ra == rb) return true;      // parts of one body
      if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, fixture->GetBody()->GetTransform(),
                         other->GetBody()->GetTransform()))
        return true;
      Pair p;
      std::uint64_t ka = Key(self->Id()), kb = Key(o->Id());
      if (ka < kb) p = {ka, kb, self->Id(), o->Id()};
      else p = {kb, ka, o->Id(), self->Id()};
      out->push_back(p);
      return true;
    }
  } finder;
  finder.out = &foundPairs_;
  for (Collider2D* c : colliders_) {
    if (!c->isTrigger || c->fixtures_.empty()) continue;
    b2Body* body = c->fixtures_.front()->GetBody();
    if (!body->IsEnabled()) continue;
    finder.self = c;
    for (b2Fixture* f : c->fixtures_) {
      finder.fixture = f;
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
      world_->QueryAABB(&finder, box);
    }
  }
  std::sort(foundPairs_.begin(), foundPairs_.end());
  foundPairs_.erase(std::unique(foundPairs_.begin(), foundPairs_.end()), foundPairs_.end());

  events_.clear();
  std::size_t i = 0, j = 0;
  while (i < pairs_.size() || j < foundPairs_.size()) {
    if (j == foundPairs_.size() || (i < pairs_.size() && pairs_[i] < foundPairs_[j])) {
      events_.push_back({pairs_[i].ida, pairs_[i].idb, Contact::Exit});
      ++i;
    } else if (i == pairs_.size() || foundPairs_[j] < pairs_[i]) {
      events_.push_back({foundPairs_[j].ida, foundPairs_[j].idb, Contact::Enter});
      ++j;
    } else {
      events_.push_back({pairs_[i].ida, pairs_[i].idb, Contact::Stay});
      ++i;
      ++j;
    }
  }
  pairs_.swap(foundPairs_);
}

void PhysicsWorld::RemovePairsOf(Collider2D* c) {
  std::uint64_t key = Key(c->Id());
  std::vector<Event> exits;
  for (const Pair& p : pairs_)
    if (p.a == key || p.b == key) exits.push_back({p.ida, p.idb, Contact::Exit});
  if (exits.empty()) return;
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [key](const Pair& p) { return p.a == key || p.b == key; }),
               pairs_.end());
  for (const Event& e : exits) Deliver(e.a, e.b, e.kind);
}

void PhysicsWorld::Deliver(ObjectId a, ObjectId b, Contact kind) {
  auto find = [](ObjectId id) { return dynamic_cast<Collider2D*>(Object::Find(id)); };
  auto stillOverlapping = [&] {
    Pair key{Key(a) < Key(b) ? Key(a) : Key(b), Key(a) < Key(b) ? Key(b) : Key(a), {}, {}};
    return std::binary_search(pairs_.begin(), pairs_.end(), key);
  };
  if (kind != Contact::Exit && !stillOverlapping()) return;  // a callback ended it meanwhile
  Collider2D* ca = find(a);
  Collider2D* cb = find(b);
  if (!ca || !cb) return;
  DeliverTo(ca, cb, kind);
  if (kind != Contact::Exit && !stillOverlapping()) return;
  ca = find(a);
  cb = find(b);
  if (ca && cb) DeliverTo(cb, ca, kind);
}

void PhysicsWorld::DeliverTo(Collider2D* self, Collider2D* other, Contact kind) {
  if (receivers_.size() <= static_cast<std::size_t>(deliveryDepth_)) receivers_.emplace_back();
  std::vector<Handle<Component>>& list = receivers_[static_cast<std::size_t>(deliveryDepth_)];
  list.clear();
  GameObject* go = self->gameObject();
  GameObject* bodyObject = self->attachedRigidbody() ? self->attachedRigidbody()->gameObject() : nullptr;
  for (GameObject* g : {go, bodyObject == go ? nullptr : bodyObject}) {
    if (!g) continue;
    for (const auto& comp : g->components())
      if (comp->engineState().enabledCalled && !comp->engineState().destroyed) list.emplace_back(comp.get());
  }
  ObjectId otherId = other->Id();
  ++deliveryDepth_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* comp = receivers_[static_cast<std::size_t>(deliveryDepth_ - 1)][i].Get();
    if (!comp || comp->engineState().destroyed || !comp->engineState().enabledCalled) continue;
    auto* o = dynamic_cast<Collider2D*>(Object::Find(otherId));
    if (!o) break;
    switch (kind) {
      case Contact::Enter: comp->OnTriggerEnter2D(o); break;
      case Contact::Stay: comp->OnTriggerStay2D(o); break;
      case Contact::Exit: comp->OnTriggerExit2D(o); break;
    }
  }
  --deliveryDepth_;
}

// ---- queries ---------------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Collider2D* c, int layerMask, bool hitTriggers) const {
  if (!c || c->world_ != this) return false;
  if (c->isTrigger && !hitTriggers) return false;
  int layer = c->gameObject()->layer;
  if (layer < 0 || layer > 31) return false;
  return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

void PhysicsWorld::SortTop(std::vector<Collider2D*>& list) {
  if (list.size() < 2) return;
  sortScratch_.clear();
  for (Collider2D* c : list) sortScratch_.push_back({c->transform()->position().z, c->creationOrder(), c});
  std::sort(sortScratch_.begin(), sortScratch_.end(), [](const TopKey& x, const TopKey& y) {
    if (x.z != y.z) return x.z < y.z;
    return x.order > y.order;
  });
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = sortScratch_[i].collider;
}

void PhysicsWorld::QueryPoint(Vector2 point, int layerMask, bool hitTriggers, std::vector<Collider2D*>& out) {
  out.clear();
  if (!world_) return;
  ++queryStamp_;
  struct Finder : b2QueryCallback {
    PhysicsWorld* self;
    b2Vec2 p;
    int mask;
    bool triggers;
    std::uint32_t stamp;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      if (!self->Accepts(c, mask, triggers) || c->queryStamp_ == stamp || !f->TestPoint(p)) return true;
      c->queryStamp_ = stamp;
      out->push_back(c);
      return true;
    }
  } finder;
  finder.self = this;
  finder.p = B2(point);
  finder.mask = layerMask;
  finder.triggers = hitTriggers;
  finder.stamp = queryStamp_;
  finder.out = &out;
  b2AABB box;
  box.lowerBound = finder.p;
  box.upperBound = finder.p;
  world_->QueryAABB(&finder, box);
  SortTop(out);
}

void PhysicsWorld::QueryCircle(Vector2 center, float radius, int layerMask, bool hitTriggers,
                               std::vector<Collider2D*>& out) {
  if (!(radius > 0)) {
    QueryPoint(center, layerMask, hitTriggers, out);
    return;
  }
  out.clear();
  if (!world_) return;
  ++queryStamp_;
  struct Finder : b2QueryCallback {
    PhysicsWorld* self;
    b2CircleShape circle;
    b2Transform identity;
    int mask;
    bool triggers;
    std::uint32_t stamp;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
      auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      if (!self->Accepts(c, mask, triggers) || c->queryStamp_ == stamp) return true;
      if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) return true;
      c->queryStamp_ = stamp;
      out->push_back(c);
      return true;
    }
  } finder;
  finder.self = this;
  finder.circle.m_p = B2(center);
  finder.circle.m_radius = radius;
  finder.identity.SetIdentity();
  finder.mask = layerMask;
  finder.triggers = hitTriggers;
  finder.stamp = queryStamp_;
  finder.out = &out;
  b2AABB box;
  box.lowerBound = B2(center - Vector2{radius, radius});
  box.upperBound = B2(center + Vector2{radius, radius});
  world_->QueryAABB(&finder, box);
  SortTop(out);
}

void PhysicsWorld::QueryRay(Vector2 origin, Vector2 direction, float distance, int layerMask, bool hitTriggers,
                            bool startInColliders, bool firstOnly, std::vector<RaycastHit2D>& out) {
  out.clear();
  if (!world_) return;
  Vector2 dir = direction.Normalized();
  bool pointOnly = !(distance > 0) || dir.SqrLength() == 0;
  auto hitOf = [](Collider2D* c, Vector2 point, Vector2 normal, float dist, float fraction) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.transform = c->transform();
    h.point = point;
    h.normal = normal;
    h.distance = dist;
    h.fraction = fraction;
    return h;
  };
  if (startInColliders || pointOnly) {
    QueryPoint(origin, layerMask, hitTriggers, pointScratch_);
    for (Collider2D* c : pointScratch_) {
      out.push_back(hitOf(c, origin, -dir, 0, 0));
      if (firstOnly) return;
    }
  } else {
    ++queryStamp_;
  }
  if (pointOnly) return;
  std::uint32_t stamp = queryStamp_;  // marks colliders reported at the origin

  // An endless ray is cut where it leaves the box around every shape.
  bool endless = !std::isfinite(distance);
  float length = distance;
  if (endless || length > 1e6f) {
    bool any = false;
    b2AABB all;
    for (Collider2D* c : colliders_)
      for (b2Fixture* f : c->fixtures_) {
        const b2AABB& box = f->GetAABB(0);
        if (!any) all = box;
        else all.Combine(box);
        any = true;
      }
    if (!any) return;
    float reach = 0;
    for (b2Vec2 corner : {all.lowerBound, all.upperBound, b2Vec2(all.lowerBound.x, all.upperBound.y),
                          b2Vec2(all.upperBound.x, all.lowerBound.y)})
      reach = std::max(reach, (V2(corner) - origin).Length());
    length = std::min(length, reach + 1.0f);
  }
  Vector2 end = origin + dir * length;

  struct Caster : b2RayCastCallback {
    PhysicsWorld* self;
    int mask;
    bool triggers;
    bool firstOnly;
    std::uint32_t stamp;
    float length;
    std::vector<RaycastHit2D>* hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      if (!self->Accepts(c, mask, triggers) || c->queryStamp_ == stamp) return -1;
      RaycastHit2D h;
      h.collider = c;
      h.point = V2(point);
      h.normal = V2(normal);
      h.distance = fraction * length;
      hits->push_back(h);
      return firstOnly ? fraction : 1;
    }
  } caster;
  caster.self = this;
  caster.mask = layerMask;
  caster.triggers = hitTriggers;
  caster.firstOnly = firstOnly;
  caster.stamp = stamp;
  caster.length = length;
  rayScratch_.clear();
  caster.hits = &rayScratch_;
  world_->RayCast(&caster, B2(origin), B2(end));
  std::sort(rayScratch_.begin(), rayScratch_.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider->creationOrder() > y.collider->creationOrder();
  });
  for (const RaycastHit2D& raw : rayScratch_) {
    Collider2D* c = raw.collider;
    if (c->queryStamp_ == stamp) continue;  // one hit per collider: its nearest
    c->queryStamp_ = stamp;
    out.push_back(hitOf(c, raw.point, raw.normal, raw.distance, endless ? 0 : raw.distance / distance));
    if (firstOnly) return;
  }
}

}  // namespace engine
