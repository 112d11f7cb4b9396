// PhysicsWorld, the step: moving kinematic and constrained bodies before Box2D steps, writing
// the bodies back to their transforms after it, and the trigger pairs with their callbacks.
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

using physics_detail::B2;
using physics_detail::Key;
using physics_detail::V2;

// ---- the step ------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep() { Simulate(Time::fixedDeltaTime); }

// The order matters: trigger pairs are searched only after AfterStep has applied freezes and joint
// corrections, and callbacks run last, when Box2D is no longer stepping. A zero, negative or NaN
// dt does nothing.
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
  // Delivery runs from a local list, so a callback that causes events_ to be refilled cannot
  // disturb the loop. Afterwards the buffer is handed back, if events_ is still empty, to reuse
  // its capacity.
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
        // A body that is not static is moved by velocity, so it meets contacts on its way: from x
        // 1 to 1.5 with dt 0.02 it gets 25 units per second. AfterStep puts the saved velocity
        // back, so the move leaves no speed behind.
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
        // Box2D angles are in radians, so the target is converted first; a turn from 0 to 90
        // degrees with dt 0.02 needs about 78.5 radians per second.
        b->SetAngularVelocity((rb->rotateTarget_ * kDeg2Rad - b->GetAngle()) / dt);
        b->SetAwake(true);
        rb->restoreAngular_ = true;
      }
    }
    bool freezeX = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
    bool freezeY = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
    if (freezeX || freezeY) {
      // Taken after the move target is handled, so a freeze overrules the velocity a move has just
      // set on that axis. The position kept here is what AfterStep returns the frozen axis to.
      rb->frozenPosition_ = V2(b->GetPosition());
      b2Vec2 v = b->GetLinearVelocity();
      if (freezeX) v.x = 0;
      if (freezeY) v.y = 0;
      b->SetLinearVelocity(v);
    }
    // AfterStep compares against this pose to tell which bodies the step has moved.
    rb->stepStartP_ = V2(b->GetPosition());
    rb->stepStartA_ = b->GetAngle();
  }
}

void PhysicsWorld::AfterStep() {
  writeOrder_.clear();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b) continue;
    // Restoring comes before the freeze below, which must have the last word: a saved velocity may
    // still hold speed along a frozen axis.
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
  // Joint corrections may turn or move bodies, so they run before the comparison with the starting
  // pose and before the transforms are written.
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
    // Two bodies at equal depth cannot be ancestor and descendant, so the slot only makes their
    // order definite.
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
    // Read back from the transform instead of copied from the body, because a trip through the
    // parents' local space may round the values, and the next sync would take the difference for a
    // move by game code.
    Vector3 p = rb->transform()->position();
    rb->poseP_ = {p.x, p.y};
    rb->poseA_ = rb->transform()->rotation();
  }
}

// ---- triggers ------------------------------------------------------------------------------------

void PhysicsWorld::FindTriggerPairs() {
  // Searches the tree itself instead of reading Box2D's contacts, since Box2D makes none between
  // two bodies when neither is dynamic, and such pairs must report too.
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
      // The smaller key goes first, so keys 7 and 3 become (3, 7) whichever collider found the
      // other. Two triggers finding each other, or several pieces touching, then collapse to one
      // pair in the unique pass.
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
  // Walks both sorted lists side by side. With old pairs (1,2), (3,4) and new pairs (3,4), (5,6)
  // it records Exit for (1,2), Stay for (3,4) and Enter for (5,6).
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
  // The new set must be in place before delivery, because Deliver looks pairs up in pairs_ by
  // binary search.
  pairs_.swap(foundPairs_);
}

// Pairs are erased before any exit is delivered, so a callback that removes the same collider
// again finds nothing left to report. Erasing keeps the remaining pairs in sorted order.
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

// Takes ids, not pointers, because either side's callbacks may destroy a collider; both are looked
// up again before the second side is told. Exit skips the overlap check, as its pair has already
// left pairs_.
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
  // A callback can start another delivery, which must not overwrite the list being walked, so each
  // depth has its own. Growing a deque at its end leaves references to its elements valid, so list
  // survives nested calls.
  if (receivers_.size() <= static_cast<std::size_t>(deliveryDepth_)) receivers_.emplace_back();
  std::vector<Handle<Component>>& list = receivers_[static_cast<std::size_t>(deliveryDepth_)];
  list.clear();
  GameObject* go = self->gameObject();
  GameObject* bodyObject = self->attachedRigidbody() ? self->attachedRigidbody()->gameObject() : nullptr;
  // When the rigidbody sits on the collider's own object, the second entry is null, so no
  // component is told twice.
  for (GameObject* g : {go, bodyObject == go ? nullptr : bodyObject}) {
    if (!g) continue;
    for (const auto& comp : g->components())
      if (comp->engineState().enabledCalled && !comp->engineState().destroyed) list.emplace_back(comp.get());
  }
  ObjectId otherId = other->Id();
  ++deliveryDepth_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* comp = receivers_[static_cast<std::size_t>(deliveryDepth_ - 1)][i].Get();
    // The list was gathered before the first callback, so a component that has since been
    // destroyed or disabled is passed over here.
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


}  // namespace engine
