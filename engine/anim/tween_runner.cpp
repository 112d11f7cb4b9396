/*
 * Keeps tween records in numbered slots and moves them forward with each Step. Advance adds the
 * frame time and, once the delay is over, captures the start value, turns time into progress and
 * applies the eased result; a sequence instead passes its time to its parts through RunItems.
 * Setters and callbacks may kill, complete or add tweens in the middle of this. So Free only
 * zeroes the serial and queues the slot, and Flush empties queued slots when busy_ is back to 0. A
 * changed serial tells the calling code that its tween has died.
 */
#include "engine/anim/tween_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"

namespace engine {
namespace {

TweenRunner* gCurrent = nullptr;
// Shared by all runners, so a handle from one cannot match a record in another. It starts at 1
// because 0 marks an empty handle or slot.
std::uint64_t gNextSerial = 1;  // never reused, so a handle can only ever name its own tween

// Linear progress (0..1, before easing) at lt seconds after the delay; true when the tween
// has played all its loops.
bool Progress(const TweenRecord& r, double lt, float& p) {
  const bool yoyo = r.loopType == LoopType::Yoyo;
  if (!(r.duration > 0)) {
    // A yoyo with an even number of loops ends where it began, hence 0. With no duration even an
    // endless tween ends here.
    p = (yoyo && r.loops > 0 && r.loops % 2 == 0) ? 0.0f : 1.0f;
    return true;
  }
  const double d = r.duration;
  // The tolerance keeps a sum of frame times that falls a hair short from costing another frame.
  if (r.loops > 0 && lt >= d * r.loops - 1e-9) {
    p = (yoyo && r.loops % 2 == 0) ? 0.0f : 1.0f;
    return true;
  }
  double k = std::floor(lt / d);
  double local = lt - k * d;
  p = static_cast<float>(std::clamp(local / d, 0.0, 1.0));
  // Odd loops run backwards: with a duration of 0.5, lt = 0.6 is 0.1 into loop 1, so 0.2 becomes
  // 0.8.
  if (yoyo && static_cast<long long>(k) % 2 == 1) p = 1.0f - p;
  return false;
}

// Signed shortest turn, from -180 to 180. From 350 to 10 the difference is -340, which becomes
// +20.
float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace

// Runners nest: the newest is current and its destructor hands back to the one before, so they
// should be destroyed in reverse order.
TweenRunner::TweenRunner() : previous_(gCurrent) { gCurrent = this; }

TweenRunner::~TweenRunner() {
  if (gCurrent == this) gCurrent = previous_;
}

TweenRunner* TweenRunner::Current() { return gCurrent; }

TweenHandle TweenRunner::Add(TweenRecord record) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  }
  record.serial = gNextSerial++;
  // Step skips records stamped with its own pass number. A stamp left by a callback outside Step
  // is from an earlier pass and holds nothing back.
  record.madeInStep = busy_ > 0 ? stepSerial_ : 0;
  records_[index] = std::move(record);
  return TweenHandle(index, records_[index].serial);
}

TweenRecord* TweenRunner::Get(const TweenHandle& h) {
  if (!h.serial() || h.index() >= records_.size()) return nullptr;
  TweenRecord& r = records_[h.index()];
  if (r.serial != h.serial() || r.finished) return nullptr;
  return &r;
}

const TweenRecord* TweenRunner::Get(const TweenHandle& h) const {
  return const_cast<TweenRunner*>(this)->Get(h);
}

bool TweenRunner::IsAlive(const TweenHandle& h) const {
  const TweenRecord* r = Get(h);
  return r && Alive(*r);
}

// Unlike Get, this also finds finished records. A sequence needs that to reach parts it has
// already played.
TweenRecord* TweenRunner::Slot(std::uint32_t index, std::uint64_t serial) {
  if (!serial || index >= records_.size() || records_[index].serial != serial) return nullptr;
  return &records_[index];
}

bool TweenRunner::Alive(const TweenRecord& r) const {
  if (r.owned && !r.owner) return false;
  switch (r.op) {
    case TweenOp::Property: return r.target.alive();
    case TweenOp::WorldPosition:
    case TweenOp::WorldRotation: return static_cast<bool>(r.transform);
    default: return true;
  }
}

// Must succeed only once per tween, since a second run would add a relative offset again. On false
// the callers free the tween without calling onComplete.
bool TweenRunner::Capture(TweenRecord& r) {
  switch (r.op) {
    case TweenOp::Property:
      if (!r.target.Read(r.from)) return false;
      break;
    case TweenOp::WorldPosition: {
      Transform* t = r.transform.Get();
      if (!t) return false;
      Vector3 p = t->position();
      r.from[0] = p.x;
      r.from[1] = p.y;
      r.from[2] = p.z;
      break;
    }
    case TweenOp::WorldRotation: {
      Transform* t = r.transform.Get();
      if (!t) return false;
      r.from[0] = t->rotation();
      break;
    }
    case TweenOp::Custom:
      r.from[0] = r.getter ? r.getter() : 0.0f;
      break;
    case TweenOp::Sequence: break;
  }
  // Relative wins over shortest, so a relative rotation of 270 turns the full 270 degrees.
  if (r.relative) {
    for (int i = 0; i < r.channels; ++i) r.to[i] += r.from[i];
  } else if (r.shortest) {
    // The target may leave the usual range: from 350 to 10 is stored as 370, so that plain
    // interpolation goes the short way.
    r.to[0] = r.from[0] + DeltaAngle(r.from[0], r.to[0]);
  }
  r.captured = true;
  return true;
}

void TweenRunner::Apply(TweenRecord& r, float progress) {
  float eased = Ease::Evaluate(r.ease, progress);
  float v[4];
  // At 0 and 1 the stored values are used as they are, because the formula could miss them by
  // rounding. An eased value beyond 1 overshoots: 0 to 10 at 1.1 gives 11.
  for (int i = 0; i < r.channels; ++i)
    v[i] = eased == 1.0f ? r.to[i] : eased == 0.0f ? r.from[i] : r.from[i] + (r.to[i] - r.from[i]) * eased;
  switch (r.op) {
    case TweenOp::Property: r.target.Write(v); break;
    case TweenOp::WorldPosition:
      if (Transform* t = r.transform.Get()) t->SetPosition({v[0], v[1], v[2]});
      break;
    case TweenOp::WorldRotation:
      if (Transform* t = r.transform.Get()) t->SetRotation(v[0]);
      break;
    case TweenOp::Custom:
      if (r.setter) r.setter(v[0]);
      break;
    case TweenOp::Sequence: break;
  }
}

void TweenRunner::Step() {
  ++busy_;
  const std::uint64_t pass = ++stepSerial_;
  // Tweens made during this pass (by callbacks) wait for the next frame: they were made now.
  for (std::size_t i = 0; i < records_.size(); ++i) {
    TweenRecord& r = records_[i];
    // Parts are left to their sequence, so pausing the sequence holds them too.
    if (!r.serial || r.finished || r.parent >= 0 || r.paused || r.madeInStep == pass) continue;
    if (!Alive(r)) {
      Free(static_cast<std::uint32_t>(i));
      continue;
    }
    Advance(static_cast<std::uint32_t>(i), r.unscaled ? Time::unscaledDeltaTime : Time::deltaTime);
  }
  --busy_;
  Flush();
}

void TweenRunner::Advance(std::uint32_t index, double dt) {
  TweenRecord& r = records_[index];
  r.elapsed += dt;
  // Time beyond the delay is kept: a delay of 1 with 1.05 elapsed starts 0.05 seconds in.
  double lt = r.elapsed - r.delay;
  if (lt < 0) return;
  if (r.op == TweenOp::Sequence) {
    AdvanceSequence(index, lt);
    return;
  }
  if (!r.captured && !Capture(r)) {
    Free(index);
    return;
  }
  float p;
  bool done = Progress(r, lt, p);
  const std::uint64_t serial = r.serial;
  Apply(r, p);  // a custom setter may kill the tween
  if (done && records_[index].serial == serial) Finish(index);
}

void TweenRunner::AdvanceSequence(std::uint32_t index, double lt) {
  const std::uint64_t serial = records_[index].serial;
  // One frame may cross several loops. With a length of 1 and two loops, lt = 1.25 first plays
  // loop 0 to its end, then loop 1 up to 0.25.
  for (int guard = 0; guard < 16; ++guard) {
    TweenRecord& seq = records_[index];
    if (seq.serial != serial) return;
    seq.captured = true;
    const double d = seq.seqDuration;
    const double s = lt - static_cast<double>(seq.seqLoop) * d;
    const bool lastLoop = seq.loops > 0 && seq.seqLoop >= seq.loops - 1;
    if (d > 0 && s < d) {
      RunItems(index, s);
      return;
    }
    if (!RunItems(index, d)) return;
    // A sequence without length ends after one pass even if it is endless, as it would never use
    // up any time.
    if (lastLoop || !(d > 0)) {
      Finish(index);
      return;
    }
    // The next loop starts every part again from its start value.
    TweenRecord& again = records_[index];
    ++again.seqLoop;
    for (auto& item : again.items) {
      item.done = false;
      // Captured stays set, so the part reuses the start and target from the first loop and a
      // relative offset is not added twice.
      if (TweenRecord* c = Slot(item.index, item.serial)) c->finished = false;
    }
  }
  // A sequence far shorter than the frame: the loops it could not play this frame are dropped.
  TweenRecord& seq = records_[index];
  // Moves the clock back to the start of the next unplayed loop; otherwise the backlog would carry
  // over into later frames.
  if (seq.serial == serial && seq.seqDuration > 0)
    seq.elapsed = seq.delay + seq.seqLoop * static_cast<double>(seq.seqDuration);
}

// Brings the parts to sequence time s, in the order they were added rather than by start time.
// False means the sequence itself died and the caller must leave it alone. Callers hold busy_
// above 0, which keeps the item list in place even then.
bool TweenRunner::RunItems(std::uint32_t index, double s) {
  const std::uint64_t serial = records_[index].serial;
  // Items are never added once the sequence has started, so the list stays put meanwhile.
  std::vector<TweenRecord::Item>& items = records_[index].items;
  for (std::size_t k = 0; k < items.size(); ++k) {
    TweenRecord::Item& item = items[k];
    if (item.done || item.start > s + 1e-9) continue;
    if (item.callback) {
      // Set before the call, so that a callback which completes this sequence does not run itself
      // again.
      item.done = true;
      item.callback();
      if (records_[index].serial != serial) return false;
      continue;
    }
    TweenRecord* c = Slot(item.index, item.serial);
    if (!c || !Alive(*c)) {
      item.done = true;
      if (c) Free(item.index);
      continue;
    }
    double local = s - item.start;
    // Set rather than added up, so a part cannot drift from its sequence.
    c->elapsed = local;
    double lt = local - c->delay;
    if (lt < 0) continue;
    if (!c->captured && !Capture(*c)) {
      item.done = true;
      Free(item.index);
      continue;
    }
    float p;
    bool done = Progress(*c, lt, p);
    Apply(*c, p);
    if (records_[index].serial != serial) return false;
    if (!Slot(item.index, item.serial)) {
      item.done = true;  // killed by its own setter
      continue;
    }
    if (done) {
      item.done = true;
      // The part is not freed, since a later loop may need its record again.
      c->finished = true;
      if (c->onComplete) {
        c->onComplete();
        if (records_[index].serial != serial) return false;
      }
    }
  }
  return true;
}

void TweenRunner::Finish(std::uint32_t index) {
  ++busy_;
  TweenRecord& r = records_[index];
  const std::uint64_t serial = r.serial;
  // Set before the callback, so the handle is already inactive inside it. The raised busy_ keeps
  // the record, and the function being run, until the callback returns.
  r.finished = true;
  if (r.onComplete) r.onComplete();
  if (records_[index].serial == serial) Free(index);
  --busy_;
  Flush();
}

void TweenRunner::Free(std::uint32_t index) {
  TweenRecord& r = records_[index];
  if (!r.serial) return;
  r.serial = 0;
  r.finished = true;
  if (r.op == TweenOp::Sequence)
    for (const auto& item : r.items)
      if (!item.callback && item.index < records_.size() && records_[item.index].serial == item.serial)
        Free(item.index);
  // Queued only after the parts are freed: with busy_ at 0, freeing a part flushes at once, and
  // that would clear the item list during the loop over it.
  releasing_.push_back(index);
  if (busy_ == 0) Flush();
}

void TweenRunner::Flush() {
  if (busy_ > 0) return;
  while (!releasing_.empty()) {
    std::uint32_t index = releasing_.back();
    releasing_.pop_back();
    records_[index] = TweenRecord{};
    free_.push_back(index);
  }
}

void TweenRunner::Kill(const TweenHandle& h) {
  if (Get(h)) Free(h.index());
}

void TweenRunner::Complete(const TweenHandle& h) {
  TweenRecord* r = Get(h);
  if (!r) return;
  ++busy_;
  const std::uint32_t index = h.index();
  if (r->parent >= 0) {
    Log::Warning("Tween: Complete on a part of a sequence completes the whole sequence");
    TweenRecord& parent = records_[static_cast<std::size_t>(r->parent)];
    TweenHandle ph(static_cast<std::uint32_t>(r->parent), parent.serial);
    --busy_;
    Complete(ph);
    return;
  }
  if (r->op == TweenOp::Sequence) {
    r->captured = true;
    // Plays only what is left of the current loop; further loops are skipped.
    if (RunItems(index, r->seqDuration)) Finish(index);
  } else if (Alive(*r) && (r->captured || Capture(*r))) {
    float p = (r->loopType == LoopType::Yoyo && r->loops > 0 && r->loops % 2 == 0) ? 0.0f : 1.0f;
    Apply(*r, p);
    Finish(index);
  } else {
    Free(index);
  }
  --busy_;
  Flush();
}

void TweenRunner::ReplaceRunning(const TweenHandle& h) {
  TweenRecord* r = Get(h);
  if (!r || r->group == TweenGroup::None) return;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (i == h.index()) continue;
    TweenRecord& o = records_[i];
    // Tweens still in their delay and unfinished parts of sequences are killed too. A sequence
    // that loses a part keeps its length.
    if (!o.serial || o.finished || o.group != r->group || o.targetId != r->targetId) continue;
    if (r->group == TweenGroup::Field && o.field != r->field) continue;
    Free(static_cast<std::uint32_t>(i));
  }
}

bool TweenRunner::Attach(const TweenHandle& sequence, const TweenHandle& child, float start, bool join) {
  TweenRecord* seq = Get(sequence);
  TweenRecord* c = Get(child);
  if (!seq || seq->op != TweenOp::Sequence) {
    Log::Error("Tween: Append/Join/Insert need a live sequence");
    return false;
  }
  if (seq->captured) {
    Log::Error("Tween: a sequence cannot take new parts once it has started");
    return false;
  }
  if (!c || c == seq || c->parent >= 0 || c->captured || c->op == TweenOp::Sequence) {
    Log::Error("Tween: only a new tween (not started, not a sequence, in no other sequence) can join a sequence");
    return false;
  }
  if (c->loops < 0) {
    Log::Warning("Tween: an endless tween inside a sequence plays once");
    c->loops = 1;
  }
  // Callbacks and intervals do not move lastStart, so a Join after them still lines up with the
  // last tween.
  if (join) start = seq->lastStart;
  if (start < 0) start = seq->seqDuration;
  // A delay of 0.5 and three loops of 1 second span 3.5; started at 2, the part stretches the
  // sequence to at least 5.5.
  float span = c->delay + std::max(0.0f, c->duration) * static_cast<float>(std::max(1, c->loops));
  c->parent = static_cast<std::int32_t>(sequence.index());
  // RunItems does not look at this flag, so a part paused earlier would move while IsPlaying said
  // false.
  c->paused = false;
  TweenRecord::Item item;
  item.index = child.index();
  item.serial = child.serial();
  item.start = start;
  seq->items.push_back(std::move(item));
  seq->lastStart = start;
  seq->seqDuration = std::max(seq->seqDuration, start + span);
  return true;
}

void TweenRunner::AttachCallback(const TweenHandle& sequence, float start, std::function<void()> callback) {
  TweenRecord* seq = Get(sequence);
  if (!seq || seq->op != TweenOp::Sequence) {
    Log::Error("Tween: AppendCallback/InsertCallback need a live sequence");
    return;
  }
  if (seq->captured) {
    Log::Error("Tween: a sequence cannot take new parts once it has started");
    return;
  }
  if (!callback) return;
  TweenRecord::Item item;
  item.start = start < 0 ? seq->seqDuration : start;
  item.callback = std::move(callback);
  // A callback placed past the end lengthens the sequence, so it is still reached.
  seq->seqDuration = std::max(seq->seqDuration, item.start);
  seq->items.push_back(std::move(item));
}

int TweenRunner::KillOwned(ObjectId owner, bool complete) {
  int count = 0;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    TweenRecord& r = records_[i];
    if (!r.serial || r.finished || !r.owned || r.owner.Id() != owner) continue;
    ++count;
    TweenHandle h(static_cast<std::uint32_t>(i), r.serial);
    // Completing an owned part completes its whole sequence, including parts that belong to other
    // objects.
    if (complete) Complete(h);
    else Kill(h);
  }
  return count;
}

// No onComplete runs. Testing only the serial also frees finished parts that their sequence still
// holds.
void TweenRunner::KillAll() {
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (records_[i].serial) Free(static_cast<std::uint32_t>(i));
}

int TweenRunner::ActiveCount() const {
  int n = 0;
  // A part already played in this loop is left out until the next loop clears its finished flag.
  for (const auto& r : records_)
    if (r.serial && !r.finished) ++n;
  return n;
}

}  // namespace engine
