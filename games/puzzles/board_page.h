#pragma once
// Tessera.BoardPage: what a drag-and-snap board tells the page of its scene (the game page or
// the cake page): where the last snap was, that a snap happened, and that the picture is
// complete. The page reads and clears the flags every frame.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Tessera {

class BoardPage : public engine::Component {
 public:
  engine::Vector3 position;  // world position of the last snap
  bool isPartFish = false;   // a piece snapped this frame (the sparkle)
  bool isFinish = false;     // the picture is complete

  // The page of the running puzzle scene (the last one that started), or null.
  static BoardPage* Current() { return current_.Get(); }

 protected:
  void ClaimPage() { current_ = this; }

 private:
  static inline engine::Handle<BoardPage> current_;
};

}  // namespace Tessera
