#pragma once
// ParticleSystem: emits small textured quads (sparkles, leaves, dust, smoke) from a shape,
// moves them with a start speed, gravity and drag, changes their size and colour over their
// life, and draws them in world space through the cameras like any Renderer.
//
// A play cycle lasts `duration` seconds; a looping system starts the next cycle at once
// (bursts fire again), a one-shot system stops emitting at the end of its cycle and stops
// playing once its last particle has died. Particles are emitted over time (rateOverTime per
// second, counted exactly: 10 per second for one second is 10) and in bursts (count at a time
// into the cycle; a burst at 0 fires when the system starts playing).
//
// Playing state (as in the common engines):
//   Play()     starts a stopped system (a new cycle), or resumes a paused one where it was.
//   Stop()     stops emitting; the live particles go on and the system counts as playing until
//              the last one has died (StopEmittingAndClear clears them at once).
//   Pause()    freezes everything: no emission, no motion (the particles are still drawn).
//   Clear()    removes every live particle, nothing else changes.
//   Simulate(t, withChildren, restart)  runs t seconds at once (from a fresh start when
//              restart) and leaves the system paused there; Play() lets it go on.
//   Emit(n)    emits n particles now, playing or not.
// With withChildren (the default) the call also goes to the particle systems of the object's
// descendants. A system plays when it is shown if playOnAwake is set, and is cleared and
// stopped when it is hidden.
//
// Spaces. In Local space particles live in the object's space: they follow it when it moves,
// and its scale and rotation apply to their positions and sizes. In World space they are
// left behind where they were emitted (a trail behind a moving object). Sizes are world units
// in World space, local units in Local space; speeds are units per second; gravity is
// gravityModifier × 9.81 units/s² straight down the world's y axis; drag removes that fraction
// of the speed per second.
//
// Shapes emit in the object's local space, around `shape.position`, facing `shape.rotation`
// degrees from +y (counter-clockwise):
//   Point   at the position, in a random direction
//   Circle  inside the radius (on its edge with emitFromEdge), moving outwards
//   Box     inside boxSize, moving along the facing
//   Cone    across a base 2 × radius wide, spreading up to `angle` degrees from the facing
//           (particles from the edges lean out the most; with radius 0, a random spread)
// randomDirection (0..1) blends each direction towards a random one.
//
// Storage is a pool of maxParticles made once (and again only when maxParticles changes);
// updating and drawing allocate nothing. Random numbers come from a seeded generator:
// useAutoRandomSeed false with a randomSeed makes runs repeat exactly (tests).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/gradient.h"
#include "engine/anim/min_max.h"
#include "engine/math/math.h"
#include "engine/reflect/enum_names.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {

class Sprite;
class Texture;
template <class R> class RecordFields;

enum class ParticleSimulationSpace : unsigned char { Local, World };
enum class ParticleShapeType : unsigned char { Point, Circle, Box, Cone };
enum class ParticleStopBehavior : unsigned char { StopEmitting, StopEmittingAndClear };

template <> struct EnumNames<ParticleSimulationSpace> {
  static constexpr std::pair<ParticleSimulationSpace, const char*> values[] = {
      {ParticleSimulationSpace::Local, "Local"}, {ParticleSimulationSpace::World, "World"}};
};
template <> struct EnumNames<ParticleShapeType> {
  static constexpr std::pair<ParticleShapeType, const char*> values[] = {{ParticleShapeType::Point, "Point"},
                                                                        {ParticleShapeType::Circle, "Circle"},
                                                                        {ParticleShapeType::Box, "Box"},
                                                                        {ParticleShapeType::Cone, "Cone"}};
};

struct ParticleBurst {
  float time = 0;        // seconds into the cycle
  int count = 10;
  int cycles = 1;        // how many times it fires
  float interval = 0.01f;  // seconds between its cycles
  static void Describe(RecordFields<ParticleBurst>& f);
};

struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  static void Describe(RecordFields<ParticleEmission>& f);
};

struct ParticleShape {
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float radius = 1;     // Circle, Cone
  float angle = 25;     // Cone: half spread, degrees
  Vector2 boxSize{1, 1};
  Vector2 position;     // offset in the object's space
  float rotation = 0;   // facing, degrees counter-clockwise from +y
  bool emitFromEdge = false;
  float randomDirection = 0;  // 0..1
  static void Describe(RecordFields<ParticleShape>& f);
};

struct ParticleSizeOverLifetime {
  bool enabled = false;
  AnimationCurve size = AnimationCurve::Line(0, 1, 1, 0);  // multiplier over age 0..1
  static void Describe(RecordFields<ParticleSizeOverLifetime>& f);
};

struct ParticleColorOverLifetime {
  bool enabled = false;
  Gradient color = Gradient::Between(Color::white(), Color{1, 1, 1, 0});  // multiplier over age 0..1
  static void Describe(RecordFields<ParticleColorOverLifetime>& f);
};

class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vector2 position;  // in the simulation space
    Vector2 velocity;  // units per second
    float age = 0;      // seconds
    float lifetime = 1;  // seconds
    float startSize = 1;
    float rotation = 0;  // degrees
    float angularVelocity = 0;  // degrees per second
    Color startColor;
  };

  ParticleSystem();
  ~ParticleSystem() override;

  // ---- editor fields ----
  float duration = 5;  // seconds of one cycle
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0;  // seconds before the first cycle starts emitting
  MinMaxFloat startLifetime{5};
  MinMaxFloat startSpeed{5};
  MinMaxFloat startSize{1};
  MinMaxFloat startRotation{0};    // degrees
  MinMaxFloat angularVelocity{0};  // degrees per second
  MinMaxColor startColor;
  float gravityModifier = 0;
  float drag = 0;  // fraction of the speed lost per second
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  bool useAutoRandomSeed = true;
  int randomSeed = 0;
  ParticleEmission emission;
  ParticleShape shape;
  ParticleSizeOverLifetime sizeOverLifetime;
  ParticleColorOverLifetime colorOverLifetime;
  std::shared_ptr<Sprite> sprite;  // null: a soft round dot
  BlendMode blendMode = BlendMode::Alpha;

  // ---- control (see the file comment) ----
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Simulate(float seconds, bool withChildren = true, bool restart = true);
  void Emit(int count);
  // The same with every default, for calls bound in content and animation events.
  void PlayAll() { Play(); }
  void StopAll() { Stop(); }
  void PauseAll() { Pause(); }
  void ClearAll() { Clear(); }

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool isEmitting() const;
  // True while playing or while any particle lives.
  bool IsAlive() const { return playing_ || count_ > 0; }
  int particleCount() const { return static_cast<int>(count_); }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }

  // The live particles (oldest first) and their current size and colour.
  std::span<const Particle> particles() const { return {pool_.data(), count_}; }
  float ParticleSize(const Particle& p) const;
  Color ParticleColor(const Particle& p) const;

  // Advances by this frame's time (the animation system calls it).
  void Step();

  void Draw(DrawList& list, const CameraView& view) override;
  Rect WorldBounds() const override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Engine bookkeeping.
  std::size_t rosterSlot = static_cast<std::size_t>(-1);

 private:
  template <class F> void ForSelfAndChildren(bool withChildren, F&& f);
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void SimulateSelf(float seconds, bool restart);
  void EnsurePool();
  void Restart();
  void Reseed();
  void Advance(double seconds);
  void UpdateParticles(float dt);
  // Emits what falls due between cycle times from and to; `after` is the frame's time still
  // to come after `to` (added to the new particles' age).
  void EmitOver(double from, double to, double after);
  // One particle from the shape, already `preAge` seconds old (moved along accordingly).
  void EmitOne(float preAge);
  float Random01();
  void RefreshBounds();

  std::vector<Particle> pool_;
  std::size_t count_ = 0;
  std::vector<int> burstsFired_;  // cycles fired of each burst this cycle
  double time_ = 0;
  double delayLeft_ = 0;
  double emitCarry_ = 0;  // fractional particles owed by rateOverTime
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  std::uint64_t rng_ = 1;
  Rect localBounds_;
};

}  // namespace engine
