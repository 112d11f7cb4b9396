/*
 * Gives a thumbnail its drawing number, read from the object's name when the scene has set none,
 * and keeps the run's record of the selected thumbnail.
 */
#include "games/colouring/table_shape.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/core/run_state.h"

namespace Tintwell {

TableShape::State& TableShape::state() { return engine::RunState<State>(); }

int TableShape::NumberInName(const std::string& name) {
  const std::size_t dash = name.find('-');
  if (dash == std::string::npos) return -1;
  int number = 0;
  std::size_t i = dash + 1;
  for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) {
    // Tested before the multiplication, so number stays at or below 1000009 and cannot overflow an
    // int.
    if (number > 100000) return -1;  // no album is that long: a damaged name
    number = number * 10 + (name[i] - '0');
  }
  // An index that has not moved means no digit followed the dash. Text after the digits is
  // ignored: "Shape-12b" gives 12.
  return i == dash + 1 ? -1 : number;
}

void TableShape::Start() {
  if (ID == -1) ID = NumberInName(gameObject()->name());
}

BRAMBLET_REGISTER(TableShape, "Tintwell.TableShape", engine::Component) { t.Field("ID", &TableShape::ID); }

}  // namespace Tintwell
