#pragma once
// PhysicsWorld: the engine system that runs 2D physics over Box2D. One world serves the scene
// on show (objects of a scene that is unloaded leave it with their components). In each fixed
// step (after the components' FixedUpdate) it:
//   1. brings the simulation up to date: makes the bodies, shapes and joints of components
//      that became active, remakes those whose fields changed, and moves bodies whose
//      transforms were moved by game code;
//   2. steps the simulation by Time::fixedDeltaTime;
//   3. writes the dynamic (and moving kinematic) bodies' positions and rotations back to
//      their transforms, parents before children;
//   4. finds the trigger pairs that overlap now and delivers Enter / Stay / Exit.
// Nothing is changed inside Box2D's own callbacks; contacts are read after the step.
// World units are the engine's world units.
//
// Sources: physics_world.cpp (the world, bookkeeping, building Box2D bodies, shapes and joints),
// physics_world_step.cpp (the step and the trigger callbacks), physics_world_queries.cpp.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// game_object.h first: engine.h uses GameObject in a template without including it.
#include "engine/core/game_object.h"
#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Joint2D;

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The physics world of the running engine; null when there is no engine.
  static PhysicsWorld* Current();

  Vector2 gravity() const;
  void SetGravity(Vector2 g);
  int velocityIterations = 8;
  int positionIterations = 3;

  // Step 1 above, on its own (queries call it).
  void SyncTransforms();
  // Steps 1 to 4 above for a step of dt seconds.
  void Simulate(float dt);

  // Counts, for tests and diagnostics: bodies in the simulation (the world's ground body
  // excluded), trigger pairs overlapping now.
  int bodyCount() const;
  int triggerPairCount() const { return static_cast<int>(pairs_.size()); }

  // ---- queries (Physics2D calls these after SyncTransforms) ----
  void QueryPoint(Vector2 point, int layerMask, bool hitTriggers, std::vector<Collider2D*>& out);
  void QueryCircle(Vector2 center, float radius, int layerMask, bool hitTriggers, std::vector<Collider2D*>& out);
  void QueryRay(Vector2 origin, Vector2 direction, float distance, int layerMask, bool hitTriggers,
                bool startInColliders, bool firstOnly, std::vector<RaycastHit2D>& out);

  // ---- EngineSystem ----
  void FixedStep() override;
  void Quit() override;

  // ---- component bookkeeping (called by the components' OnEnable / OnDisable) ----
  void Add(Rigidbody2D* body);
  void Remove(Rigidbody2D* body);
  void Add(Collider2D* collider);
  // deliverExits false: the collider is going away without callbacks (shutdown, destructor).
  void Remove(Collider2D* collider, bool deliverExits = true);
  void Add(Joint2D* joint);
  void Remove(Joint2D* joint);
  // Makes or updates one rigidbody's body now (for calls like SetVelocity before a step).
  void SyncBody(Rigidbody2D* body);

 private:
  struct Pair {
    std::uint64_t a = 0, b = 0;  // ObjectId keys, a < b
    ObjectId ida, idb;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
  };
  enum class Contact { Enter, Stay, Exit };
  struct Event {
    ObjectId a, b;
    Contact kind;
  };

  void ApplyBodyFields(Rigidbody2D* rb);
  void ApplyMass(Rigidbody2D* rb);
  void DestroyBody(Rigidbody2D* rb);
  void DestroyFixtures(Collider2D* c);
  template <class T> static void SwapRemove(std::vector<T*>& list, T* item);
  void DestroyJoint(Joint2D* j);
  void SyncColliderShape(Collider2D* c);
  void SyncJoint(Joint2D* j);
  Rigidbody2D* FindRigidbody(Collider2D* c) const;
  void BeforeStep(float dt);
  void AfterStep();
  void FindTriggerPairs();
  void Deliver(ObjectId a, ObjectId b, Contact kind);
  void DeliverTo(Collider2D* self, Collider2D* other, Contact kind);
  void RemovePairsOf(Collider2D* c);
  void SortTop(std::vector<Collider2D*>& list);
  bool Accepts(const Collider2D* c, int layerMask, bool hitTriggers) const;

  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Joint2D*> joints_;
  std::vector<Pair> pairs_;         // overlapping trigger pairs, sorted
  std::vector<Pair> foundPairs_;    // scratch for the step's search
  std::vector<Event> events_;       // scratch: this step's deliveries
  std::vector<Rigidbody2D*> writeOrder_;
  std::vector<ColliderShape> shapes_;
  struct TopKey {
    float z;
    std::uint64_t order;
    Collider2D* collider;
  };
  std::vector<TopKey> sortScratch_;
  std::vector<Collider2D*> pointScratch_;
  std::vector<RaycastHit2D> rayScratch_;
  std::deque<std::vector<Handle<Component>>> receivers_;  // one list per delivery depth
  int deliveryDepth_ = 0;
  std::uint32_t queryStamp_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
