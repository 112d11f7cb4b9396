#pragma once
// Tintwell.TableFit: lays the album table's card (the pin board) and what sits on it (the page
// label, the pager with the thumbnails, the page dots) out to fit the screen, from 4:3 to 20:9. The
// backdrop behind it covers the screen and is cut at the far sides, so a card drawn into it was
// cut off at the sides on 4:3 screens and at the top on 20:9 ones, with the page dots on its
// frame.
//
// In canvas units, in the first frame (after every Start, so the pager's own wide-screen move is
// part of what is laid out) and again whenever the screen changes size: the card keeps its
// authored size, or is scaled down until it fits between the two arrows
// (a gap from each) and between the band at the top kept for the home button and the
// promotion tile (topReserve) and the bottom edge (margin); it is centred between the arrows
// and kept as near the screen's middle as that room allows. The contents move and scale with
// it, keeping their places on it: each keeps its offset from the card's centre as it was at
// the first placement, times the card's scale.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class GameObject;
}

namespace Tintwell {

class TableFit : public engine::Component {
 public:
  engine::Handle<engine::GameObject> card;            // centre-anchored on the canvas
  std::vector<engine::Handle<engine::GameObject>> contents;  // centre-anchored, on the card
  engine::Handle<engine::GameObject> previousButton;  // anchored at the left edge
  engine::Handle<engine::GameObject> nextButton;      // anchored at the right edge
  float topReserve = 340;  // canvas units at the top kept for the home button and the tile
  float margin = 24;       // canvas units kept free at the bottom edge
  float gap = 16;          // canvas units between the card and an arrow

  // The card's scale chosen last (1: as authored).
  float cardScale() const { return scale_; }

  void LateUpdate() override;

 private:
  void Place();

  struct Authored {
    engine::Handle<engine::GameObject> object;
    engine::Vector2 offset;  // from the card's centre
    engine::Vector3 scale;
  };
  std::vector<Authored> authored_;
  bool recorded_ = false;
  engine::Vector2 cardPosition_;
  float scale_ = 1;
  int placedWidth_ = 0, placedHeight_ = 0;
};

}  // namespace Tintwell
