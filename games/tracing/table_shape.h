#pragma once
// Letterwood.TableShape: one thumbnail of an album table: the entry's shape drawn with the
// colours the child traced it in, its stars, or a lock.

#include <string>

#include "engine/core/component.h"

namespace Letterwood {

class TableShape : public engine::Component {
 public:
  enum class StarsNumber { ZERO = 0, ONE = 1, TWO = 2, THREE = 3 };

  int ID = -1;  // 1-based; -1 takes the number after the first "-" of the object's name
  StarsNumber starsNumber = StarsNumber::ZERO;
  bool isLocked = true;

  void Start() override;
};

}  // namespace Letterwood
