/*
 * Runs a pooled particle simulation and draws the result as quads. Step and Simulate both feed
 * Advance, which ages and moves the live particles, then walks the cycle clock through EmitOver
 * and EmitOne, and finally refreshes the bounds that WorldBounds reports. Live particles occupy
 * the first count_ slots of pool_, so emission appends, death compacts and clearing only zeroes
 * the count. Playing, emitting and paused are separate flags: a stopped system goes on playing
 * until its last particle dies. Restart rewinds the clock, burst counters and random generator
 * together but leaves live particles alone.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_field_codecs.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/particle_texture.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kPoolLimit = 100000;
constexpr double kMaxStep = 1.0 / 30.0;  // Simulate advances in steps no longer than this
constexpr float kGravity = 9.81f;        // units per second squared at gravityModifier 1
std::uint64_t gAutoSeed = 0x9E3779B97F4A7C15ull;

// Scrambles a seed with wrapping 64-bit arithmetic. The result is never 0, because the xorshift
// generator in Random01 would stay at 0 forever from that state.
std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  return x ? x : 1;
}

// Turns counter-clockwise for positive degrees: (0, 1) by 90 gives (-1, 0). An angle of exactly 0
// returns early and skips the trigonometry.
Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// ---- records -------------------------------------------------------------------------------

void ParticleBurst::Describe(RecordFields<ParticleBurst>& f) {
  f.Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count)
      .Field("cycles", &ParticleBurst::cycles)
      .Field("interval", &ParticleBurst::interval);
}

void ParticleEmission::Describe(RecordFields<ParticleEmission>& f) {
  f.Field("enabled", &ParticleEmission::enabled)
      .Field("rateOverTime", &ParticleEmission::rateOverTime)
      .Field("bursts", &ParticleEmission::bursts);
}

void ParticleShape::Describe(RecordFields<ParticleShape>& f) {
  f.Field("shapeType", &ParticleShape::shapeType)
      .Field("radius", &ParticleShape::radius)
      .Field("angle", &ParticleShape::angle)
      .Field("boxSize", &ParticleShape::boxSize)
      .Field("position", &ParticleShape::position)
      .Field("rotation", &ParticleShape::rotation)
      .Field("emitFromEdge", &ParticleShape::emitFromEdge)
      .Field("randomDirection", &ParticleShape::randomDirection);
}

void ParticleSizeOverLifetime::Describe(RecordFields<ParticleSizeOverLifetime>& f) {
  f.Field("enabled", &ParticleSizeOverLifetime::enabled).Field("size", &ParticleSizeOverLifetime::size);
}

void ParticleColorOverLifetime::Describe(RecordFields<ParticleColorOverLifetime>& f) {
  f.Field("enabled", &ParticleColorOverLifetime::enabled).Field("color", &ParticleColorOverLifetime::color);
}

// ---- registration ----------------------------------------------------------------------------

BRAMBLET_REGISTER(ParticleSystem, "ParticleSystem", Renderer) {
  t.Field("duration", &ParticleSystem::duration);
  t.Field("looping", &ParticleSystem::looping);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("startDelay", &ParticleSystem::startDelay);
  t.Field("startLifetime", &ParticleSystem::startLifetime);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("startRotation", &ParticleSystem::startRotation);
  t.Field("angularVelocity", &ParticleSystem::angularVelocity);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("gravityModifier", &ParticleSystem::gravityModifier);
  t.Field("drag", &ParticleSystem::drag);
  t.Field("simulationSpace", &ParticleSystem::simulationSpace);
  t.Field("simulationSpeed", &ParticleSystem::simulationSpeed);
  t.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
  t.Field("maxParticles", &ParticleSystem::maxParticles);
  t.Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed);
  t.Field("randomSeed", &ParticleSystem::randomSeed);
  t.Field("emission", &ParticleSystem::emission);
  t.Field("shape", &ParticleSystem::shape);
  t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  t.Field("sprite", &ParticleSystem::sprite);
  t.Field("blendMode", &ParticleSystem::blendMode);
  // The control names bind to argument-free wrappers, since a member function pointer does not
  // carry default arguments.
  t.Method("Play", &ParticleSystem::PlayAll);
  t.Method("Stop", &ParticleSystem::StopAll);
  t.Method("Pause", &ParticleSystem::PauseAll);
  t.Method("Clear", &ParticleSystem::ClearAll);
  t.Method("Emit", &ParticleSystem::Emit);
}

// ---- lifecycle -------------------------------------------------------------------------------

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
  // The slot keeps its initial -1 until something outside this class sets it; in that state there
  // is no roster entry to withdraw. The animation system may also be gone already at this point,
  // hence the null test.
  if (rosterSlot != static_cast<std::size_t>(-1))
    if (AnimationSystem* s = AnimationSystem::Current()) s->Withdraw(this);
}

void ParticleSystem::Awake() {
  Renderer::Awake();
  EnsurePool();
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (AnimationSystem* s = AnimationSystem::Current()) s->Enrol(this);
  // This runs on each enable, not just the first, so a system hidden and shown again starts a
  // fresh cycle; OnDisable has reset its flags by then.
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::Current()) s->Withdraw(this);
  count_ = 0;
  playing_ = emitting_ = paused_ = false;
  Renderer::OnDisable();
}

// Keeps pool_.size() equal to maxParticles clamped to 0..kPoolLimit, and returns at once when it
// already is, so calling it each step is cheap. Shrinking cuts count_ down too, which drops the
// particles at the end of the pool and keeps count_ within the storage.
void ParticleSystem::EnsurePool() {
  std::size_t want = static_cast<std::size_t>(std::clamp(maxParticles, 0, kPoolLimit));
  if (pool_.size() == want) return;
  if (maxParticles > kPoolLimit) Log::Warning("ParticleSystem '", name(), "': maxParticles is limited to ", kPoolLimit);
  pool_.resize(want);
  pool_.shrink_to_fit();
  count_ = std::min(count_, want);
}

// ---- control ---------------------------------------------------------------------------------

template <class F> void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  // A component without a game object has no hierarchy to search, so it acts on itself alone.
  if (!withChildren || !gameObject()) {
    f(this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(p);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem* p) { p->PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem* p) { p->StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
  // Only the flag changes; Step then returns early, so clock, delay and particles keep their
  // values for a later Play.
  ForSelfAndChildren(withChildren, [](ParticleSystem* p) { p->paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem* p) { p->count_ = 0; });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  ForSelfAndChildren(withChildren, [seconds, restart](ParticleSystem* p) { p->SimulateSelf(seconds, restart); });
}

void ParticleSystem::PlaySelf() {
  // Only a system that is still emitting resumes. One that was stopped and is living out its last
  // particles falls through to Restart and begins a new cycle, with those particles kept.
  if (playing_ && emitting_) {
    paused_ = false;  // resume where it was
    return;
  }
  paused_ = false;
  Restart();
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  paused_ = false;
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) count_ = 0;
  // With nothing left alive the system is stopped at once; otherwise Advance clears playing_ after
  // the last particle dies.
  if (count_ == 0) playing_ = false;
}

// Runs the given time synchronously in short steps and leaves the system paused. Without restart
// it continues the current cycle, unless the system is stopped or no longer emitting, in which
// case a new cycle begins with the live particles kept.
void ParticleSystem::SimulateSelf(float seconds, bool restart) {
  EnsurePool();
  if (restart) {
    count_ = 0;
    Restart();
  } else if (!playing_ || !emitting_) {
    Restart();
  }
  double left = std::max(0.0f, seconds);
  // The body runs at least once, so Simulate(0) still fires bursts due at time 0. For 0.05 seconds
  // the steps are 1/30 and then about 0.0167. The 1e-9 limit stops rounding residue from costing
  // another step.
  do {
    double step = std::min(left, kMaxStep);
    Advance(step);
    left -= step;
  } while (left > 1e-9);
  paused_ = true;
}

// Expects the caller to clear count_ if old particles should go. Reseeding here is what makes each
// run from a fixed seed draw the same numbers.
void ParticleSystem::Restart() {
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  delayLeft_ = std::max(0.0f, startDelay);
  emitCarry_ = 0;
  std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
  Reseed();
}

void ParticleSystem::Reseed() {
  // Automatic seeds advance a shared counter, so each restart gets a different state. The cast
  // through 32 bits keeps a negative randomSeed from being sign-extended: -1 becomes 0xFFFFFFFF.
  rng_ = useAutoRandomSeed ? SplitMix(gAutoSeed++) : SplitMix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(randomSeed)));
}

bool ParticleSystem::isEmitting() const {
  return playing_ && emitting_ && !paused_ && emission.enabled && (looping || time_ < duration);
}

float ParticleSystem::Random01() {
  // xorshift64*: fast, good enough for particles, and repeatable from a seed.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  std::uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
  // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
  return static_cast<float>(r >> 40) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
  // Emit may come before Awake or after maxParticles has changed, so the pool is checked here as
  // well.
  EnsurePool();
  for (int i = 0; i < count; ++i) EmitOne(0.0f);
  // Advance may not run before the next draw, for instance while paused, so the bounds must take
  // in the new particles now.
  RefreshBounds();
}

// ---- simulation ------------------------------------------------------------------------------

void ParticleSystem::Step() {
  // A system that is not playing still steps while particles live, so those made by Emit move and
  // die normally.
  if (paused_ || (!playing_ && count_ == 0)) return;
  float dt = (useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * std::max(0.0f, simulationSpeed);
  Advance(dt);
}

void ParticleSystem::Advance(double seconds) {
  EnsurePool();
  // EmitOver indexes burstsFired_ by burst, so the sizes must match before it runs. A changed
  // burst list resets all the counters.
  if (burstsFired_.size() != emission.bursts.size()) burstsFired_.assign(emission.bursts.size(), 0);
  // Existing particles move before new ones are made. The new ones get their share of this step
  // through preAge, and would be aged twice if the order were reversed.
  UpdateParticles(static_cast<float>(seconds));
  if (playing_ && emitting_) {
    double left = seconds;
    if (delayLeft_ > 0) {
      // The delay uses up part of the step and the remainder goes to emission: 0.3 left of the
      // delay in a 0.5 step leaves 0.2 of cycle time.
      double used = std::min(delayLeft_, left);
      delayLeft_ -= used;
      left -= used;
    }
    if (delayLeft_ <= 0) {
      // One step can cross several cycle ends. With duration 1, time 0.9 and a 0.3 step, the first
      // pass emits over 0.9..1.0 with 0.2 still to come, and the second over 0..0.2. The guard
      // bounds the passes when duration is tiny compared with the step.
      for (int guard = 0; guard < 64; ++guard) {
        if (!looping && time_ >= duration) break;
        double end = std::min(time_ + left, static_cast<double>(duration));
        double used = end - time_;
        EmitOver(time_, end, left - used);
        left -= used;
        time_ = end;
        if (!looping || time_ < duration || !(duration > 0)) break;
        // The next cycle starts now; its bursts fire again.
        time_ = 0;
        // A fraction of a particle owed at the end of a cycle is dropped, so each cycle counts
        // from zero.
        emitCarry_ = 0;
        std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
        if (left <= 0) break;
      }
    }
  }
  // Playing ends only when nothing lives and nothing more can be emitted: either emission was
  // stopped, or a one-shot cycle has run out after its delay.
  if (playing_ && count_ == 0 && (!emitting_ || (!looping && time_ >= duration && delayLeft_ <= 0))) playing_ = false;
  RefreshBounds();
}

void ParticleSystem::EmitOver(double from, double to, double after) {
  // While disabled, neither the carry nor the burst counters move, so bursts that fell due
  // meanwhile fire if emission is enabled again within the cycle.
  if (!emission.enabled) return;
  const double span = to - from;
  if (emission.rateOverTime > 0 && span > 0) {
    const double rate = emission.rateOverTime;
    const double before = emitCarry_;
    emitCarry_ += rate * span;
    // A tiny allowance keeps summed frame times (0.1 + 0.1 + ...) from losing a particle.
    int n = static_cast<int>(std::floor(emitCarry_ + 1e-6));
    for (int j = 1; j <= n; ++j) {
      // Solves for the moment the running total reached j. At rate 10 with 0.5 carried into the
      // window 1.0..1.1, the total becomes 1.5, so one particle is due at 1.05 with age 0.05, and
      // 0.5 is carried on.
      double at = from + (j - before) / rate;  // when this particle was due, in cycle seconds
      double age = std::clamp(to - at, 0.0, span) + after;
      EmitOne(static_cast<float>(age));
    }
    emitCarry_ -= n;
  }
  for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
    const ParticleBurst& b = emission.bursts[i];
    // Catches up on all firings due by the window's end. A burst at 0 with 3 cycles and interval
    // 0.5 is due at 0, 0.5 and 1.0; with interval 0 all three fire together.
    while (burstsFired_[i] < b.cycles) {
      double at = b.time + static_cast<double>(burstsFired_[i]) * std::max(0.0f, b.interval);
      if (at > to + 1e-6) break;
      ++burstsFired_[i];
      // The clamp limits the age of an overdue burst to this window.
      double age = std::clamp(to - at, 0.0, span) + after;
      for (int k = 0; k < b.count; ++k) EmitOne(static_cast<float>(age));
    }
  }
}

void ParticleSystem::EmitOne(float preAge) {
  // A full pool drops the new particle rather than replacing a live one.
  if (count_ >= pool_.size()) return;
  Particle p;
  // The lower limit keeps the age / lifetime divisions in ParticleSize and ParticleColor valid.
  // The sequence of Random01 calls from here on decides what a fixed seed produces, so reordering
  // them changes seeded runs.
  p.lifetime = std::max(1e-4f, startLifetime.Evaluate(Random01()));
  // A particle that would already have died within this step is never stored.
  if (preAge >= p.lifetime) return;
  float speed = startSpeed.Evaluate(Random01());
  p.startSize = std::max(0.0f, startSize.Evaluate(Random01()));
  p.rotation = startRotation.Evaluate(Random01());
  p.angularVelocity = angularVelocity.Evaluate(Random01());
  p.startColor = startColor.Evaluate(Random01());

  const ParticleShape& s = shape;
  const Vector2 axis = Rotate({0, 1}, s.rotation);
  Vector2 offset;
  Vector2 dir;
  switch (s.shapeType) {
    case ParticleShapeType::Point: {
      float a = Random01() * 2 * kPi;
      dir = {std::cos(a), std::sin(a)};
      break;
    }
    case ParticleShapeType::Circle: {
      float a = Random01() * 2 * kPi;
      // The square root spreads particles evenly over the area: a draw of 0.25 lands at half the
      // radius, which encloses a quarter of the disc.
      float r = s.emitFromEdge ? s.radius : s.radius * std::sqrt(Random01());
      dir = {std::cos(a), std::sin(a)};
      offset = dir * r;
      break;
    }
    case ParticleShapeType::Box: {
      // Braced initialisers evaluate left to right, so x always takes the earlier random number.
      Vector2 local{(Random01() - 0.5f) * s.boxSize.x, (Random01() - 0.5f) * s.boxSize.y};
      offset = Rotate(local, s.rotation);
      dir = axis;
      break;
    }
    case ParticleShapeType::Cone: {
      // Position across the base, from -1 to 1; emitFromEdge picks one of the two ends.
      float across = s.emitFromEdge ? (Random01() < 0.5f ? -1.0f : 1.0f) : Random01() * 2 - 1;
      Vector2 side{axis.y, -axis.x};  // the facing turned a quarter clockwise
      float lean;
      if (s.radius > 1e-4f) {
        offset = side * (across * s.radius);
        lean = -across * s.angle;  // the +side edge leans clockwise, outwards
      } else {
        lean = (Random01() * 2 - 1) * s.angle;
      }
      dir = Rotate(axis, lean);
      break;
    }
  }
  if (s.randomDirection > 0) {
    float a = Random01() * 2 * kPi;
    Vector2 rnd{std::cos(a), std::sin(a)};
    Vector2 mixed = Vector2::Lerp(dir, rnd, std::clamp(s.randomDirection, 0.0f, 1.0f));
    // Opposite directions can cancel out: (1, 0) and (-1, 0) mixed at 0.5 give zero length, which
    // cannot be normalised, so the random direction is used.
    dir = mixed.SqrLength() > 1e-8f ? mixed.Normalized() : rnd;
  }
  Vector2 pos = s.position + offset;
  // World particles take the object's transform once, here, and no longer follow it. The direction
  // is normalised again so that the object's scale does not change the speed; if the scale
  // collapses it to zero, the untransformed direction stays.
  if (simulationSpace == ParticleSimulationSpace::World && transform()) {
    Affine2D m = transform()->LocalToWorld();
    pos = m.Apply(pos);
    Vector2 w = m.ApplyVector(dir);
    dir = w.SqrLength() > 1e-12f ? w.Normalized() : dir;
  }
  p.velocity = dir * speed;
  // The head start is a straight line at the start velocity; gravity and drag act from the first
  // update on.
  p.position = pos + p.velocity * preAge;
  p.age = preAge;
  pool_[count_++] = p;
}

void ParticleSystem::UpdateParticles(float dt) {
  if (count_ == 0 || dt <= 0) return;
  Vector2 g{0, -kGravity * gravityModifier};
  // Local particles are drawn through the object's transform, so world gravity is converted into
  // that space first and still pulls down the screen's world y axis when the object is turned.
  if (simulationSpace == ParticleSimulationSpace::Local && gravityModifier != 0 && transform())
    g = transform()->WorldToLocal().ApplyVector(g);
  // Drag 2 over 0.1 seconds keeps 0.8 of the speed. The floor at 0 stops a long step from
  // reversing the motion.
  const float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  std::size_t w = 0;
  // Compacts in place: survivors are copied down to w, which never passes r, so no unread particle
  // is overwritten and the order is kept. If the second of three dies, the third moves into slot
  // 1.
  for (std::size_t r = 0; r < count_; ++r) {
    Particle p = pool_[r];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += g * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    pool_[w++] = p;
  }
  count_ = w;
}

float ParticleSystem::ParticleSize(const Particle& p) const {
  float s = p.startSize;
  // The curve may go below zero; such values count as size 0, which Draw skips.
  if (sizeOverLifetime.enabled) s *= std::max(0.0f, sizeOverLifetime.size.Evaluate(p.age / p.lifetime));
  return s;
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
  if (!colorOverLifetime.enabled) return p.startColor;
  return p.startColor * colorOverLifetime.color.Evaluate(p.age / p.lifetime);
}

// ---- drawing ---------------------------------------------------------------------------------

void ParticleSystem::RefreshBounds() {
  if (count_ == 0) {
    localBounds_ = {};
    return;
  }
  // Starts at 1, so a curve that only shrinks particles leaves the bounds at their start size.
  // This trades tightness for not evaluating the curve per particle.
  float grow = 1;
  if (sizeOverLifetime.enabled)
    for (std::size_t k = 0; k < sizeOverLifetime.size.keyCount(); ++k)
      grow = std::max(grow, sizeOverLifetime.size.keyValues(k)[0]);
  float minX = pool_[0].position.x, maxX = minX, minY = pool_[0].position.y, maxY = minY, half = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    const Particle& p = pool_[i];
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
    minY = std::min(minY, p.position.y);
    maxY = std::max(maxY, p.position.y);
    half = std::max(half, p.startSize);
  }
  // Half the diagonal of the largest quad, whatever its turn.
  half *= grow * 0.7072f;
  // The box is padded on both sides: centres from x = 0 to 4 with half = 1 give a left edge of -1
  // and a width of 6.
  localBounds_ = {minX - half, minY - half, maxX - minX + 2 * half, maxY - minY + 2 * half};
}

Rect ParticleSystem::WorldBounds() const {
  if (count_ == 0) return {};
  // World particles already hold world positions, so their box needs no transform.
  if (simulationSpace == ParticleSimulationSpace::World || !transform()) return localBounds_;
  Affine2D m = transform()->LocalToWorld();
  const Rect& b = localBounds_;
  // A turned box is no longer axis-aligned, so all four corners are transformed and a new upright
  // box is fitted around them.
  Vector2 c[4] = {m.Apply({b.xMin(), b.yMin()}), m.Apply({b.xMax(), b.yMin()}), m.Apply({b.xMax(), b.yMax()}),
                  m.Apply({b.xMin(), b.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  // A zero-size box would read as "always draw": keep at least a hair of area.
  return {x0, y0, std::max(x1 - x0, 1e-4f), std::max(y1 - y0, 1e-4f)};
}

void ParticleSystem::Draw(DrawList& list, const CameraView& view) {
  if (count_ == 0) return;
  const Texture* texture = nullptr;
  Rect uv{0, 0, 1, 1};
  Vector2 aspect{1, 1};
  if (sprite && sprite->texture()) {
    texture = sprite->texture().get();
    uv = sprite->uv();
    Rect r = sprite->rect();
    float m = std::max(r.width, r.height);
    // The longer side of the sprite gets the full particle size: a 64 by 32 rect gives an aspect
    // of (1, 0.5). An empty rect keeps the square default.
    if (m > 0) aspect = {r.width / m, r.height / m};
  } else {
    texture = DefaultParticleTexture();
  }
  Affine2D m = view.worldToSurface;
  // Local positions pass through the object's transform before the camera's, which also applies
  // its scale and rotation to the quad's half extents.
  if (simulationSpace == ParticleSimulationSpace::Local && transform()) m = m * transform()->LocalToWorld();
  for (std::size_t i = 0; i < count_; ++i) {
    const Particle& p = pool_[i];
    float size = ParticleSize(p);
    if (size <= 0) continue;
    Color color = ParticleColor(p);
    if (color.a <= 0) continue;
    // Half extents along the quad's own axes. Rotating these two vectors turns all four corners
    // about the particle's centre.
    Vector2 hx{size * aspect.x * 0.5f, 0}, hy{0, size * aspect.y * 0.5f};
    if (p.rotation != 0) {
      hx = Rotate(hx, p.rotation);
      hy = Rotate(hy, p.rotation);
    }
    // World y is up: the top corners are at +hy.
    const Vector2 corners[4] = {m.Apply(p.position - hx + hy), m.Apply(p.position + hx + hy),
                                m.Apply(p.position + hx - hy), m.Apply(p.position - hx - hy)};
    list.Quad(texture, corners, uv, color, blendMode);
  }
}

}  // namespace engine
