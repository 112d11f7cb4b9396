/*
 * Places children one after another along a main axis and aligns each one separately across it.
 * The same code serves rows and columns: vertical_ picks the main axis, and padding, control and
 * expand flags are then looked up by axis. SetLayout measures the children first, shares out free
 * space, then walks them with a running position. PreferredSize measures in the same way, so
 * nested groups report their size up through ChildPreferred.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

namespace engine {
namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// A child's own wish: a nested layout group's preferred size, else its present size.
Vector2 ChildPreferred(RectTransform* child) {
  // Recurses through nested groups, as their PreferredSize may ask their own children in turn. A
  // disabled group counts as a plain child and gives its present size.
  if (auto* group = child->gameObject()->GetComponent<LayoutGroup>(); group && group->enabled())
    return group->PreferredSize();
  return child->rect().size();
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  RectTransform* self = Self();
  const auto& children = Children();
  // Leaving on an empty list also protects n - 1 below, which is unsigned and would wrap round.
  if (!self || children.empty()) return;
  int main = vertical_ ? 1 : 0, cross = 1 - main;
  Rect r = self->rect();
  float mainAvailable = Along(r.size(), main) - (main == 0 ? padding.horizontal() : padding.vertical());
  float crossAvailable = Along(r.size(), cross) - (cross == 0 ? padding.horizontal() : padding.vertical());
  bool controlMain = main == 0 ? childControlWidth : childControlHeight;
  bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
  bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
  bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;
  std::size_t n = children.size();

  float total = 0;
  for (RectTransform* c : children) total += Along(controlMain ? ChildPreferred(c) : c->rect().size(), main);
  float used = total + spacing * static_cast<float>(n - 1);
  float surplus = mainAvailable - used;
  float extraPerChild = 0, extraGap = 0;
  // Three children of 80 with spacing 5 use 250; in a width of 310 the surplus is 60. Controlled
  // children grow by 20 each; uncontrolled ones get 30 more per gap and start at 0, 115 and 230,
  // the last ending at 310. When the surplus is negative nothing shrinks, and the row runs past
  // the available length.
  if (expandMain && surplus > 0) {
    if (controlMain) extraPerChild = surplus / static_cast<float>(n);
    else if (n > 1) extraGap = surplus / static_cast<float>(n - 1);
  }
  // Shared-out surplus starts the row at the padding edge; otherwise the block of length used is
  // placed as a whole by StartOffset.
  float pos = (expandMain && surplus > 0) ? static_cast<float>(main == 0 ? padding.left : padding.top)
                                          : StartOffset(main, used);
  for (std::size_t k = 0; k < n; ++k) {
    // Reversal changes only which child is taken next; positions still advance from the left or
    // top.
    RectTransform* c = children[reverseArrangement ? n - 1 - k : k];
    Vector2 own = c->rect().size();
    Vector2 pref = (controlMain || controlCross) ? ChildPreferred(c) : own;
    float size = controlMain ? Along(pref, main) + extraPerChild : Along(own, main);
    // Expanding across the row works only on a controlled axis; the expand flag alone leaves the
    // child's own size.
    float crossSize = controlCross ? (expandCross ? crossAvailable : Along(pref, cross)) : Along(own, cross);
    float crossPos = StartOffset(cross, crossSize);
    SetChildAlongAxis(c, main, pos, size);
    SetChildAlongAxis(c, cross, crossPos, crossSize);
    pos += size + spacing + extraGap;
  }
}

// Main sizes add up while the cross size is the largest child's. Three widths of 80, spacing 5 and
// padding of 10 on both sides give 240 + 10 + 20 = 270. Expand flags play no part, and an empty
// group wants just its padding.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
  const auto& children = Children();
  int main = vertical_ ? 1 : 0, cross = 1 - main;
  bool controlMain = main == 0 ? childControlWidth : childControlHeight;
  bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
  float sum = 0, widest = 0;
  for (RectTransform* c : children) {
    Vector2 own = c->rect().size();
    Vector2 pref = (controlMain || controlCross) ? ChildPreferred(c) : own;
    sum += Along(controlMain ? pref : own, main);
    widest = std::max(widest, Along(controlCross ? pref : own, cross));
  }
  if (!children.empty()) sum += spacing * static_cast<float>(children.size() - 1);
  float mainSize = sum + static_cast<float>(main == 0 ? padding.horizontal() : padding.vertical());
  float crossSize = widest + static_cast<float>(cross == 0 ? padding.horizontal() : padding.vertical());
  return main == 0 ? Vector2{mainSize, crossSize} : Vector2{crossSize, mainSize};
}

BRAMBLET_REGISTER(HorizontalOrVerticalLayoutGroup, "HorizontalOrVerticalLayoutGroup", LayoutGroup) {
  t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
  t.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
  t.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
  t.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
  t.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
  t.Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}
// The two concrete groups differ only in the flag their constructors pass, so they register no
// fields beyond those of the parent named here.
BRAMBLET_REGISTER(HorizontalLayoutGroup, "HorizontalLayoutGroup", HorizontalOrVerticalLayoutGroup) {}
BRAMBLET_REGISTER(VerticalLayoutGroup, "VerticalLayoutGroup", HorizontalOrVerticalLayoutGroup) {}

}  // namespace engine
