#pragma once
// TweenRunner: the storage and the per-frame stepping behind Tween and TweenHandle. One lives
// in the animation system of each engine. Records sit in a deque (stable addresses, so a
// callback that makes new tweens never moves the one running) and free slots are reused;
// in the steady state stepping allocates nothing. A slot freed while tweens are being
// stepped or completed is released afterwards, so callbacks never run out of freed memory.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/core/object.h"

namespace engine {

struct FieldInfo;

enum class TweenOp : unsigned char { Property, WorldPosition, WorldRotation, Custom, Sequence };
enum class TweenGroup : unsigned char { None, Position, Scale, Rotation, Field };

struct TweenRecord {
  struct Item {
    std::uint32_t index = 0;  // child tween (unused for callbacks)
    std::uint64_t serial = 0;
    float start = 0;  // seconds into the sequence
    std::function<void()> callback;
    bool done = false;
  };

  std::uint64_t serial = 0;  // 0: free
  TweenOp op = TweenOp::Custom;
  TweenGroup group = TweenGroup::None;
  Handle<GameObject> owner;
  bool owned = false;
  ObjectId targetId;                  // transform or component driven (for ReplaceRunning)
  const FieldInfo* field = nullptr;   // Field group: which field
  PropertyTarget target;              // Property
  Handle<Transform> transform;        // WorldPosition, WorldRotation
  int channels = 1;
  float from[4] = {0, 0, 0, 0};
  float to[4] = {0, 0, 0, 0};
  bool relative = false;
  bool shortest = false;  // rotations the shorter way round
  bool captured = false;  // start value read (sequences: started)
  std::function<float()> getter;
  std::function<void(float)> setter;
  std::function<void()> onComplete;
  float duration = 0;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease::Type ease = Ease::OutQuad;
  bool unscaled = false;
  bool paused = false;
  bool finished = false;
  double elapsed = 0;  // seconds since it began to count (the delay included)
  std::uint64_t madeInStep = 0;  // the runner's step pass it was made in (by a callback), or 0
  std::int32_t parent = -1;  // the sequence driving it
  // Sequence only.
  std::vector<Item> items;
  float seqDuration = 0;
  float lastStart = 0;
  int seqLoop = 0;
};

class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // The runner of the current engine, or null when none is running.
  static TweenRunner* Current();

  TweenHandle Add(TweenRecord record);
  // The live record of a handle (not ended, not killed), or null.
  TweenRecord* Get(const TweenHandle& h);
  const TweenRecord* Get(const TweenHandle& h) const;

  // Live, and its owner and target still exist.
  bool IsAlive(const TweenHandle& h) const;

  void Step();
  void Kill(const TweenHandle& h);
  void Complete(const TweenHandle& h);
  void ReplaceRunning(const TweenHandle& h);
  bool Attach(const TweenHandle& sequence, const TweenHandle& child, float start, bool join);
  void AttachCallback(const TweenHandle& sequence, float start, std::function<void()> callback);
  int KillOwned(ObjectId owner, bool complete);
  void KillAll();
  int ActiveCount() const;

 private:
  void Advance(std::uint32_t index, double dt);
  void AdvanceSequence(std::uint32_t index, double lt);
  // Runs a sequence's parts up to s seconds into the current loop; false when the sequence
  // itself ended meanwhile (killed by a callback).
  bool RunItems(std::uint32_t index, double s);
  // The record in a slot while it holds that tween, ended or not (sequence parts replay).
  TweenRecord* Slot(std::uint32_t index, std::uint64_t serial);
  bool Alive(const TweenRecord& r) const;
  bool Capture(TweenRecord& r);
  void Apply(TweenRecord& r, float progress);
  void Finish(std::uint32_t index);
  void Free(std::uint32_t index);
  void Flush();

  std::deque<TweenRecord> records_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> releasing_;  // freed while busy
  int busy_ = 0;
  std::uint64_t stepSerial_ = 0;
  TweenRunner* previous_ = nullptr;
};

}  // namespace engine
