/*
 * Keeps the tracing order of a shape's strokes and of a word's letters, and drives the
 * demonstration hand, the stroke numbers and the spoken name. Progress is not stored as an index:
 * the current stroke or letter is found afresh as the first one whose completed flag is unset.
 * Setting that flag is therefore what moves the hand and the order check on to the next stroke. A
 * shape starts its own demonstration only when no word is active in the TracingBook.
 */
#include "games/tracing/shape.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "games/tracing/letterwood_audio_sources.h"
#include "games/tracing/path.h"
#include "games/tracing/tracing_book.h"

namespace Letterwood {

namespace {
// A name without a dash comes back whole, because find then returns npos.
std::string TitleOf(const std::string& name) { return name.substr(0, name.find('-')); }
}  // namespace

int Shape::GetCurrentPathIndex() const {
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (const Path* p = paths[i].Get(); p && !p->completed) return static_cast<int>(i);
  return -1;
}

bool Shape::IsCurrentPath(const Path* path) const {
  if (!enablePriorityOrder) return true;
  if (!path) return false;
  auto it = std::find_if(paths.begin(), paths.end(), [path](const engine::Handle<Path>& p) { return p.Get() == path; });
  if (it == paths.end()) return true;
  // Each stroke listed before this one must be completed; empty handles do not block. The path's
  // own flag is not checked, so a completed stroke can still pass.
  return std::all_of(paths.begin(), it, [](const engine::Handle<Path>& p) { return !p || p->completed; });
}

void Shape::ShowPathNumbers(int index) {
  for (std::size_t k = 0; k < paths.size(); ++k)
    if (Path* p = paths[k].Get()) p->SetNumbersStatus(static_cast<int>(k) == index);
}

// Walks the child objects instead of the paths list, so a stroke missing from the list still
// counts. With no Path at all the result is true.
bool Shape::AllPathsCompleted() const {
  for (Path* p : gameObject()->GetComponentsInChildren<Path>(true))
    if (!p->completed) return false;
  return true;
}

void Shape::Start() {
  if (!TracingBook::Get().compoundShape && !paths.empty()) {
    Invoke("EnableTracingHand", 0.2f);
    ShowPathNumbers(0);
  }
}

void Shape::Spell() {
  if (!clip || !TracingSoundOn()) return;  // the sound switch silences the names too
  AudioSources* sources = AudioSources::Instance();
  engine::AudioSource* sfx = sources ? sources->SFXAudioSource() : nullptr;
  if (!sfx) return;
  sfx->Stop();
  sfx->clip = clip;
  sfx->Play();
}

std::string Shape::GetTitle() const {
  if (const CompoundShape* word = TracingBook::Get().compoundShape.Get()) return TitleOf(word->gameObject()->name());
  return TitleOf(gameObject()->name());
}

// In a shape named "b-lower", "Path-1-2" becomes "b-1-2"; a name without the "Path" prefix is
// returned unchanged. The path must not be null.
std::string Shape::HandFlagOf(const Path* path) const {
  std::string name = path->gameObject()->name();
  if (name.rfind("Path", 0) == 0) name.replace(0, 4, TitleOf(gameObject()->name()));
  return name;
}

void Shape::EnableTracingHand() {
  const int index = GetCurrentPathIndex();
  if (index < 0) return;
  engine::Animator* animator = GetComponent<engine::Animator>();
  if (!animator) return;
  // The demonstration of the current stroke: its bool picks the stroke, the trigger starts it.
  for (std::size_t k = 0; k < paths.size(); ++k)
    if (const Path* p = paths[k].Get()) animator->SetBool(HandFlagOf(p), static_cast<int>(k) == index);
  // The bools are set before the trigger so that the animator already knows the stroke when the
  // demonstration starts.
  animator->SetTrigger(gameObject()->name());
}

// Clears the flag of whichever stroke is current now. Called after a stroke is marked completed,
// it would clear the next stroke's flag and leave the finished one set.
void Shape::DisableTracingHand() {
  const int index = GetCurrentPathIndex();
  if (index < 0) return;
  engine::Animator* animator = GetComponent<engine::Animator>();
  if (const Path* p = paths[static_cast<std::size_t>(index)].Get(); animator && p) animator->SetBool(HandFlagOf(p), false);
}

int CompoundShape::GetCurrentShapeIndex() const {
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (const Shape* s = shapes[i].Get(); s && !s->completed) return static_cast<int>(i);
  return -1;
}

int CompoundShape::GetShapeIndexByInstanceID(const Shape* shape) const {
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (shapes[i].Get() == shape) return static_cast<int>(i);
  return -1;
}

// A word with no letters, or with only empty handles, counts as completed.
bool CompoundShape::IsCompleted() const { return GetCurrentShapeIndex() < 0; }

BRAMBLET_REGISTER(Shape, "Letterwood.Shape", engine::Component) {
  t.Field("paths", &Shape::paths);
  t.Field("clip", &Shape::clip);
  t.Field("threeStarsTimePeriod", &Shape::threeStarsTimePeriod);
  t.Field("twoStarsTimePeriod", &Shape::twoStarsTimePeriod);
  t.Field("completed", &Shape::completed);
  t.Field("enablePriorityOrder", &Shape::enablePriorityOrder);
  t.Method("Spell", &Shape::Spell);
  t.Method("EnableTracingHand", &Shape::EnableTracingHand);
  t.Method("DisableTracingHand", &Shape::DisableTracingHand);
}

BRAMBLET_REGISTER(CompoundShape, "Letterwood.CompoundShape", engine::Component) { t.Field("shapes", &CompoundShape::shapes); }

}  // namespace Letterwood
