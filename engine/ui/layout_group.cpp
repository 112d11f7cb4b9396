/*
 * Keeps a layout group known to the interface system while it is enabled, and gives derived groups
 * the arithmetic for placing children. Children picks who takes part, StartOffset says where the
 * content begins, and SetChildAlongAxis writes one child's anchors, size and position on one axis.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/ui_system.h"

namespace engine {

void LayoutGroup::OnEnable() {
  if (UiSystem* ui = UiSystem::Current()) ui->AddLayoutComponent(this);
}

void LayoutGroup::OnDisable() {
  if (UiSystem* ui = UiSystem::Current()) ui->RemoveLayoutComponent(this);
}

RectTransform* LayoutGroup::Self() const { return gameObject()->rectTransform(); }

// Refills one shared buffer, so a returned list is overwritten by the next call on the same group.
const std::vector<RectTransform*>& LayoutGroup::Children() {
  children_.clear();
  for (Transform* t : transform()->children()) {
    GameObject* g = t->gameObject();
    // Tests the child's own flag, not its parents', so a group under an inactive parent still
    // counts its children.
    if (!g->activeSelf() || g->pendingDestroy) continue;
    if (auto* rt = g->rectTransform()) children_.push_back(rt);
  }
  return children_;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
  if (!child) return;
  if (axis == 0) {
    child->anchorMin.x = 0;
    child->anchorMax.x = 0;
    child->sizeDelta.x = size;
    child->anchoredPosition.x = position + size * child->pivot.x;
  } else {
    child->anchorMin.y = 1;
    child->anchorMax.y = 1;
    child->sizeDelta.y = size;
    // y runs up while position runs down, hence the signs: position 10, size 40 and pivot 0.5 give
    // -10 - 20 = -30.
    child->anchoredPosition.y = -position - size * (1 - child->pivot.y);
  }
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
  RectTransform* self = Self();
  if (!self) return 0;
  Rect r = self->rect();
  float available = axis == 0 ? r.width : r.height;
  float withPadding = requiredSpace + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float surplus = available - withPadding;
  float along = axis == 0 ? AnchorX(childAlignment) : AnchorYFromTop(childAlignment);
  // With width 200, padding 10 on both sides and content of 100, the surplus is 80, and a factor
  // of 0.5 gives 10 + 40 = 50. Content that is too large makes the surplus negative and moves the
  // start back.
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * along;
}

BRAMBLET_REGISTER(LayoutGroup, "LayoutGroup", Component) {
  t.Field("padding", &LayoutGroup::padding);
  t.Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace engine
