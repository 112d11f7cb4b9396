/*
 * Draws a texture, or a part of it, as a single tinted quad, and can size its rectangle to the
 * pixels shown.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture) return;
  rt->anchorMax = rt->anchorMin;
  // A 512 by 256 texture with a uvRect 0.5 wide and 1 high gives 256 by 256.
  rt->sizeDelta = {texture->width() * uvRect.width, texture->height() * uvRect.height};
}

// The bottom quarter, uvRect y 0 with height 0.25, becomes v 0.75 to 1. Without a texture the quad
// is still submitted, with a null one.
void RawImage::Draw(UiDrawContext& ctx, const Rect& rect) {
  Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  // uvRect has its origin at the bottom; DrawList's v runs down from the top.
  Rect uv{uvRect.x, 1.0f - uvRect.yMax(), uvRect.width, uvRect.height};
  UiMesh& mesh = ctx.BeginMesh();
  AddSimpleQuad(mesh, rect, uv, c);
  ctx.Submit(texture.get(), mesh);
}

BRAMBLET_REGISTER(RawImage, "RawImage", Graphic) {
  t.Field("texture", &RawImage::texture);
  t.Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine
