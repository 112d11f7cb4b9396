/*
 * Recomputes the picture's size from its parent's current rectangle on each update, so nothing is
 * cached.
 */
#include "kit/background_cover.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

namespace bramblet {

void BackgroundCover::LateUpdate() {
  engine::RectTransform* rt = gameObject()->rectTransform();
  auto* parent = rt ? dynamic_cast<engine::RectTransform*>(rt->parent()) : nullptr;
  if (!parent || aspect <= 0) return;
  const engine::Vector2 area = parent->rect().size();
  if (area.x <= 0 || area.y <= 0) return;
  engine::Vector2 size{area.x, area.x / aspect};
  // Width is fitted first. For a 1000 by 1000 parent and aspect 2 that gives 1000 by 500, too
  // short, so height decides instead: 2000 by 1000.
  if (size.y < area.y) size = {area.y * aspect, area.y};
  // Equal anchors make sizeDelta the full size, not an addition to a stretched span.
  rt->anchorMin = anchor;
  rt->anchorMax = anchor;
  rt->pivot = anchor;
  rt->anchoredPosition = {0, 0};
  rt->sizeDelta = size;
}

BRAMBLET_REGISTER(BackgroundCover, "BackgroundCover", engine::Component) {
  t.Field("aspect", &BackgroundCover::aspect);
  t.Field("anchor", &BackgroundCover::anchor);
}

}  // namespace bramblet
