#pragma once
// LayoutGroup: base of the components that place their object's children (GridLayoutGroup,
// HorizontalLayoutGroup, VerticalLayoutGroup). The interface system lays out every enabled
// group once per frame before the interface events and again before drawing, parents before
// children, so code that moves or adds children sees them placed by the next drawing (or at
// once through Canvas::ForceUpdateCanvases). Only active children with a RectTransform take
// part; a group sets their anchors to its top-left corner, their anchored position and (for
// controlled axes) their size, and keeps their pivot.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/reflect/field_codec.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;

// Space kept free inside a rectangle's edges, canvas units.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  static void Describe(RecordFields<RectOffset>& f) {
    f.Field("left", &RectOffset::left);
    f.Field("right", &RectOffset::right);
    f.Field("top", &RectOffset::top);
    f.Field("bottom", &RectOffset::bottom);
  }
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now.
  virtual void SetLayout() = 0;
  // The size the group needs for its children with their present sizes, padding included
  // (canvas units): what a ContentSizeFitter on the same object sizes it to.
  virtual Vector2 PreferredSize() = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Places `child` along an axis (0: x from the parent's left edge, 1: y down from its top
  // edge) at `position` with `size`, anchoring it to that edge.
  static void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);

 protected:
  // The children that take part, in sibling order (a buffer kept between frames).
  const std::vector<RectTransform*>& Children();
  RectTransform* Self() const;
  // Offset from the group's edge (left or top) that places content of `requiredSpace` (padding
  // excluded) by childAlignment along the axis.
  float StartOffset(int axis, float requiredSpace) const;

 private:
  std::vector<RectTransform*> children_;
};

}  // namespace engine
