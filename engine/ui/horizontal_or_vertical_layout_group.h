#pragma once
// HorizontalLayoutGroup / VerticalLayoutGroup: place the active children in one row (left to
// right) or one column (top to bottom), `spacing` apart, inside the padding. Along the row a
// child keeps its own size unless childControl is on for that axis; with childForceExpand the
// free space is shared out among the children (controlled axis) or between them as they are
// spread over the row (uncontrolled). Across the row a child keeps its size (or, controlled and
// forced to expand, takes the whole height) and is placed by childAlignment.

#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

  void SetLayout() override;
  Vector2 PreferredSize() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
