/*
 * Takes a shape's ID from its object's name at start, unless ID already differs from -1.
 */
#include "colouring/table_shape.h"

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"

namespace Tintwell {

void TableShape::Start() {
  if (ID != -1) return;
  const std::string& name = gameObject()->name();
  std::size_t dash = name.find('-');
  if (dash == std::string::npos) return;
  // Only the first dash counts: "A-3-7" gives 3, and "A-x" gives 0.
  ID = std::atoi(name.c_str() + dash + 1);
}

BRAMBLET_REGISTER(TableShape, "Tintwell.TableShape", engine::Component) { t.Field("ID", &TableShape::ID); }

}  // namespace Tintwell
