/*
 * Gives a thumbnail its ID from its object's name when none was set beforehand.
 */
#include "games/tracing/table_shape.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"

namespace Letterwood {

void TableShape::Start() {
  if (ID != -1) return;
  const std::string& name = gameObject()->name();
  const std::size_t dash = name.find('-');
  if (dash == std::string::npos) return;
  int n = -1;
  const char* begin = name.data() + dash + 1;
  // Parsing stops at the first non-digit, so "Shape-12-a" gives 12; with no number after the dash
  // the ID stays -1.
  if (std::from_chars(begin, name.data() + name.size(), n).ec == std::errc()) ID = n;
}

BRAMBLET_REGISTER(TableShape, "Letterwood.TableShape", engine::Component) {
  t.Field("ID", &TableShape::ID);
  t.Field("starsNumber", &TableShape::starsNumber);
  t.Field("isLocked", &TableShape::isLocked);
}

}  // namespace Letterwood
