#pragma once
// Tintwell.TableShape: one thumbnail of the album table. ID is the drawing's number (1-based);
// a thumbnail that starts with ID -1 takes the number after the "-" of its name ("Shape-3").

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Tintwell {

class TableShape : public engine::Component {
 public:
  int ID = -1;
  // One record per run (engine/core/run_state.h).
  struct State {
    engine::Handle<TableShape> selectedShape;  // the thumbnail tapped last
  };
  static State& state();

  // The number after the first "-" of a name ("Shape-12" → 12); -1 when there is no "-" or no
  // digits follow it.
  static int NumberInName(const std::string& name);

  void Start() override;
};

}  // namespace Tintwell
