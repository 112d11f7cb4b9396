/*
 * Resizes an object to the preferred size of the layout group or text it carries, on each axis
 * whose fit mode asks for it. Enabling puts the component on the current UiSystem's list of layout
 * components and disabling takes it off.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
  RectTransform* rt = gameObject()->rectTransform();
  if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return;
  Vector2 size;
  bool known = false;
  // An enabled layout group wins over a text. A disabled group counts as absent, so the text is
  // then measured; with neither, the size stays as it is.
  if (auto* group = GetComponent<LayoutGroup>(); group && group->enabled()) {
    size = group->PreferredSize();
    known = true;
  } else if (auto* text = GetComponent<Text>(); text && text->enabled()) {
    size = text->preferredSize();
    known = true;
  }
  if (!known) return;
  if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, size.x);
  if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, size.y);
}

void ContentSizeFitter::OnEnable() {
  if (UiSystem* ui = UiSystem::Current()) ui->AddLayoutComponent(this);
}

void ContentSizeFitter::OnDisable() {
  if (UiSystem* ui = UiSystem::Current()) ui->RemoveLayoutComponent(this);
}

BRAMBLET_REGISTER(ContentSizeFitter, "ContentSizeFitter", Component) {
  t.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
  t.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
