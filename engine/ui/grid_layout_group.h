#pragma once
// GridLayoutGroup: places the active children in a grid of equal cells, in sibling order.
// Cells fill rows first (startAxis Horizontal) or columns first, beginning at startCorner.
// constraint FixedColumnCount / FixedRowCount fixes the number of columns / rows to
// constraintCount; Flexible fits as many columns and rows as the rectangle holds. The grid
// block is placed inside the padding by childAlignment. Every child becomes cellSize.

#include "engine/reflect/enum_names.h"
#include "engine/ui/layout_group.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

template <> struct EnumNames<GridCorner> {
  static constexpr std::pair<GridCorner, const char*> values[] = {
      {GridCorner::UpperLeft, "UpperLeft"}, {GridCorner::UpperRight, "UpperRight"},
      {GridCorner::LowerLeft, "LowerLeft"}, {GridCorner::LowerRight, "LowerRight"}};
};
template <> struct EnumNames<GridAxis> {
  static constexpr std::pair<GridAxis, const char*> values[] = {{GridAxis::Horizontal, "Horizontal"},
                                                                {GridAxis::Vertical, "Vertical"}};
};
template <> struct EnumNames<GridConstraint> {
  static constexpr std::pair<GridConstraint, const char*> values[] = {
      {GridConstraint::Flexible, "Flexible"},
      {GridConstraint::FixedColumnCount, "FixedColumnCount"},
      {GridConstraint::FixedRowCount, "FixedRowCount"}};
};

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  Vector2 PreferredSize() override;

  // Columns and rows the grid uses for `childCount` children in its present rectangle.
  void CellCounts(int childCount, int& columns, int& rows);
};

}  // namespace engine
