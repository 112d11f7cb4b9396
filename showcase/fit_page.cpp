/*
 * Recomputes the page's scale every frame, so a resized parent is followed without any event.
 * Until both sizes are positive the last scale stays.
 */
#include "showcase/fit_page.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

namespace bramblet::gallery {

void FitPage::LateUpdate() {
  engine::RectTransform* rt = gameObject()->rectTransform();
  if (!rt || pageSize.x <= 0 || pageSize.y <= 0) return;
  engine::Transform* parent = rt->parent();
  auto* parentRect = parent ? parent->gameObject()->rectTransform() : nullptr;
  if (!parentRect) return;
  engine::Vector2 room = parentRect->size();
  if (room.x <= 0 || room.y <= 0) return;
  // The tighter axis decides: for a 1920 x 1080 page, a 1440 x 1080 parent gives min(0.75, 1) =
  // 0.75.
  scale_ = std::min(room.x / pageSize.x, room.y / pageSize.y);
  rt->sizeDelta = pageSize;
  rt->SetLocalScale({scale_, scale_, 1});
}

BRAMBLET_REGISTER(FitPage, "Gallery.FitPage", engine::Component) { t.Field("pageSize", &FitPage::pageSize); }

}  // namespace bramblet::gallery
