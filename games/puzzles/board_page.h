#pragma once
// Tessera.BoardPage: what a drag-and-snap board tells the page of its scene (the game page or
// the cake page): where the last snap was, that a snap happened, and that the picture is
// complete. The page reads and clears the flags every frame.

#include <string>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Tessera {

class BoardPage : public engine::Component {
 public:
  engine::Vector3 position;  // world position of the last snap
  bool isPartFish = false;   // a piece snapped this frame (the sparkle)
  bool isFinish = false;     // the picture is complete

  // The page of the running puzzle scene (the last one that started), or null.
  static BoardPage* Current() { return current_().Get(); }

  // A silhouette of the page's black copy by name ("character3"), shown or hidden; null when
  // there is none (a silhouette removed for good, or no copy).
  engine::GameObject* FindSilhouette(const std::string& name) const;

  // The black copy of the pieces (set when the page builds it).
  engine::Handle<engine::GameObject> BlackPuzzle;

 protected:
  // What both pages do with the flags the board set this frame: a snap shows `sparkle` just
  // above and right of it for 0.3 s with the sparkle sound; a complete picture plays the finish
  // sound and opens "Vectory" finishDelay seconds later. Both flags are cleared.
  void PlayBoardEvents(engine::GameObject* sparkle, float finishDelay);

  void ClaimPage() { current_() = this; }
  void ReleasePage() {
    if (current_().Get() == this) current_() = {};
  }

 private:
  engine::Routine HideSparkleLater(engine::Handle<engine::GameObject> sparkle);
  engine::Routine FinishLater(float delay);

  // The page on screen (for this run: engine/core/run_state.h)
  static engine::Handle<BoardPage>& current_() { return engine::RunInstance<BoardPage>(); }
};

inline engine::GameObject* BoardPage::FindSilhouette(const std::string& name) const {
  engine::GameObject* black = BlackPuzzle.Get();
  if (!black) return nullptr;
  engine::Transform* t = black->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

}  // namespace Tessera
