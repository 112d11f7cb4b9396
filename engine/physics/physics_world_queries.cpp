// PhysicsWorld, the queries: which colliders lie under a point, overlap a circle or cross a ray,
// top first.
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

// ---- queries ---------------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Collider2D* c, int layerMask, bool hitTriggers) const {
  // A collider takes part only while its world_ points at this world; the null test covers a
  // fixture whose user data holds no collider.
  if (!c || c->world_ != this) return false;
  if (c->isTrigger && !hitTriggers) return false;
  int layer = c->gameObject()->layer;
  // The range test must come before the shift, since shifting a 32-bit value by a negative amount
  // or by 32 and more is undefined. With mask 5 (bits 0 and 2), layer 2 gives 5 >> 2 = 1 and
  // passes, while layer 1 gives 2, whose low bit is 0, and fails.
  if (layer < 0 || layer > 31) return false;
  return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

// Copies z and creation order into scratch keys, so the sort reads each transform's position once
// instead of at every comparison. Colliders with (z 0, order 5), (z 0, order 9) and (z -1, order
// 2) come out as orders 2, 9, 5.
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
      // Box2D's tree holds enlarged boxes, so a fixture reported here may still miss the point and
      // needs TestPoint. The stamp is set only on a hit: a collider with several pieces is listed
      // once, yet a miss on one piece leaves the others to be tried.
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
  // Written as a negation so that NaN takes the point query too, along with zero and negative
  // radii.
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
      // The circle is already in world coordinates, hence the identity transform on its side; the
      // fixture's shape is local to its body.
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

// Runs in two phases that share one stamp: colliders containing the origin go straight into out,
// then the cast adds the others by distance and skips those already marked.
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
    // QueryPoint would have taken a new stamp; without one here, marks left by an earlier query
    // would hide colliders from this ray.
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
    // The farthest corner limits how far any shape can be, which gives Box2D a finite end point.
    // From origin (0, 0) with a box from (2, 3) to (3, 4), reach is 5 and an endless ray is cast
    // with length 6.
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
      // Returning -1 makes Box2D ignore this fixture and carry on with the ray unshortened.
      if (!self->Accepts(c, mask, triggers) || c->queryStamp_ == stamp) return -1;
      RaycastHit2D h;
      h.collider = c;
      h.point = V2(point);
      h.normal = V2(normal);
      h.distance = fraction * length;
      hits->push_back(h);
      // Returning the fraction clips the ray at this hit, so farther shapes drop out; returning 1
      // keeps the full length. Box2D reports fixtures in no order of distance, so the list needs
      // sorting in both cases.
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
    // The fraction refers to the caller's distance, not the shortened length: a hit at 5 on a ray
    // of 2000000 gives 0.0000025.
    out.push_back(hitOf(c, raw.point, raw.normal, raw.distance, endless ? 0 : raw.distance / distance));
    if (firstOnly) return;
  }
}

}  // namespace engine
