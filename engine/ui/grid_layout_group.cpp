/*
 * Lays children out in a grid of equal cells and reports the size such a grid would like to have.
 * CellCounts turns the constraint or the present rectangle into columns and rows; SetLayout trims
 * these to the cells in use, places that block, then maps each child index to a cell.
 * PreferredSize follows the same constraints but estimates a flexible grid's width from the child
 * count alone.
 */
#include "engine/ui/grid_layout_group.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

namespace engine {
namespace {

// Rounds up for positive b: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows. A divisor of zero
// or less gives 0, which callers raise to 1 where they need at least one cell.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) {
  RectTransform* self = Self();
  Rect r = self ? self->rect() : Rect{};
  int count = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = count;
    rows = std::max(1, CeilDiv(n, columns));
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = count;
    columns = std::max(1, CeilDiv(n, rows));
  } else {
    // As many cells as fit; a little slack so an exact fit is not lost to rounding.
    float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    // n cells need n * step - spacing, since no gap follows the last one, so one spacing is added
    // back before dividing. Width 320 with no padding, cells of 100 and spacing 10 give 330 / 110
    // = 3 columns.
    columns = stepX > 0 ? static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) / stepX)) : 1;
    rows = stepY > 0 ? static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) / stepY)) : 1;
    columns = std::max(1, columns);
    rows = std::max(1, rows);
  }
}

void GridLayoutGroup::SetLayout() {
  const auto& children = Children();
  int n = static_cast<int>(children.size());
  // Beyond this point n is at least 1, which keeps the upper bounds of the clamps below from
  // falling under their lower bound of 1.
  if (n == 0 || !Self()) return;
  int columns = 1, rows = 1;
  CellCounts(n, columns, rows);

  int cellsPerMainAxis, actualColumns, actualRows;
  if (startAxis == GridAxis::Horizontal) {
    cellsPerMainAxis = columns;
    // Alignment must use the occupied width, not the permitted one: 3 children under a fixed count
    // of 5 columns make a block 3 cells wide.
    actualColumns = std::clamp(columns, 1, n);
    actualRows = std::clamp(rows, 1, CeilDiv(n, cellsPerMainAxis));
  } else {
    cellsPerMainAxis = rows;
    actualRows = std::clamp(rows, 1, n);
    actualColumns = std::clamp(columns, 1, CeilDiv(n, cellsPerMainAxis));
  }
  Vector2 required{actualColumns * cellSize.x + (actualColumns - 1) * spacing.x,
                   actualRows * cellSize.y + (actualRows - 1) * spacing.y};
  Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;

  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis == GridAxis::Horizontal) {
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    // Mirroring within the occupied block keeps the fill order but starts it from the other side:
    // with 3 columns, x = 0 becomes 2.
    if (fromRight) x = actualColumns - 1 - x;
    if (fromBottom) y = actualRows - 1 - y;
    RectTransform* child = children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

Vector2 GridLayoutGroup::PreferredSize() {
  int n = static_cast<int>(Children().size());
  int columns = 1, rows = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    rows = std::max(1, CeilDiv(n, columns));
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = std::max(1, CeilDiv(n, rows));
  } else {
    // A flexible grid wants to be square-ish horizontally and as tall as its width then needs.
    columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    int fitColumns = 1, fitRows = 1;
    CellCounts(n, fitColumns, fitRows);
    rows = std::max(1, CeilDiv(n, fitColumns));
  }
  // Each column brings its own spacing, so the surplus one is taken off: 3 * (100 + 10) - 10 =
  // 320. With no children the counts are still 1, so the result is one cell plus padding.
  return {padding.horizontal() + columns * (cellSize.x + spacing.x) - spacing.x,
          padding.vertical() + rows * (cellSize.y + spacing.y) - spacing.y};
}

BRAMBLET_REGISTER(GridLayoutGroup, "GridLayoutGroup", LayoutGroup) {
  t.Field("cellSize", &GridLayoutGroup::cellSize);
  t.Field("spacing", &GridLayoutGroup::spacing);
  t.Field("startCorner", &GridLayoutGroup::startCorner);
  t.Field("startAxis", &GridLayoutGroup::startAxis);
  t.Field("constraint", &GridLayoutGroup::constraint);
  t.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine
