#pragma once
// Letterwood.TracingBook: what the tracing book remembers across its scenes during one run:
// the album in use (the object name of its manager), the entry opened in the game (its 1-based
// ID, kept as a number, not as a thumbnail of a scene that is gone by then), the word being
// traced, and the album managers already created. One object, kept across scene loads, made
// on first use.

#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace Letterwood {

class CompoundShape;

class TracingBook : public engine::Component, public engine::Singleton<TracingBook> {
 public:
  std::string shapesManagerReference;  // "" until an album is chosen on the main screen
  int selectedShapeID = 1;             // the entry opened in the game, 1-based
  engine::Handle<CompoundShape> compoundShape;  // the word on the game screen, if it is one
  std::set<std::string> createdManagers;        // album managers made so far (by object name)

  // The live state, created when there is none.
  static TracingBook& Get();

  void Awake() override;
  void OnDestroy() override;
};

// Whether the effects of the tracing book may sound: the shared switch "SoundOn" (on when
// missing).
bool TracingSoundOn();

}  // namespace Letterwood
