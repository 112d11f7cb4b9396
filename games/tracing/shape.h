#pragma once
// Letterwood.Shape: a letter or digit made of strokes (its Paths, in tracing order). The
// object's name is "<title>-<suffix>" ("b-lower"); its animator runs the demonstration hand:
// the trigger named like the object starts it, and the bool "<title>-<from>-<to>" of the
// current stroke keeps it on that stroke. Its clip speaks the shape's name.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
}

namespace Letterwood {

class Path;

class Shape : public engine::Component {
 public:
  std::vector<engine::Handle<Path>> paths;
  std::shared_ptr<engine::AudioClip> clip;
  int threeStarsTimePeriod = 10;  // seconds
  int twoStarsTimePeriod = 20;
  bool completed = false;
  bool enablePriorityOrder = true;

  // The first stroke not yet traced; -1 when all are.
  int GetCurrentPathIndex() const;
  // Whether `path` may be traced now (see the tracing rules: in order unless the shape allows
  // any order; a path of another shape is never held back here).
  bool IsCurrentPath(const Path* path) const;
  // Lights the numbers of stroke `index` and dims the others (-1 dims all).
  void ShowPathNumbers(int index);
  // Whether every Path under the shape is traced.
  bool AllPathsCompleted() const;

  void Spell();
  void EnableTracingHand();
  void DisableTracingHand();
  // The part before the first "-" of the active word's name, else of this shape's.
  std::string GetTitle() const;
  // The bool of the demonstration of `path` ("Path-1-2" -> "<title>-1-2").
  std::string HandFlagOf(const Path* path) const;

  void Start() override;
};

// Letterwood.CompoundShape: a word, its letters in order.
class CompoundShape : public engine::Component {
 public:
  std::vector<engine::Handle<Shape>> shapes;

  int GetCurrentShapeIndex() const;  // first letter not completed; -1 when all are
  int GetShapeIndexByInstanceID(const Shape* shape) const;  // -1 when absent
  bool IsCompleted() const;
};

}  // namespace Letterwood
