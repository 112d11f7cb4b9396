/*
 * Turns a sprite and its fill settings into interface geometry. Draw picks the colour and submits
 * one mesh, or two with a shadow, and BuildMesh fills each of them from the rectangle it is given.
 * The native size methods convert sprite pixels to canvas units with the same ratio that sizes the
 * sliced borders. The registration at the end exposes the fields that steer all this.
 */
#include "engine/ui/image.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

Vector2 Image::NativeSize() const {
  if (!sprite) return {};
  Canvas* c = canvas();
  // Without a canvas, or with a sprite value of 0 or less, 100 stands in, so the division below is
  // never by zero.
  float refPpu = c ? c->referencePixelsPerUnit() : 100.0f;
  float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100.0f;
  Rect r = sprite->rect();
  // A 64 pixel wide sprite at 50 pixels per unit, under a canvas reference of 100, gives 64 / 50 *
  // 100 = 128 canvas units.
  return {r.width / ppu * refPpu, r.height / ppu * refPpu};
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  Vector2 size = NativeSize();
  // sizeDelta is the whole size only while both anchors coincide, so a stretched rectangle loses
  // its stretch here.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = size;
}

void Image::BuildMesh(UiMesh& mesh, const Rect& rect, Color c) const {
  Rect uv{0, 0, 1, 1};
  if (sprite) uv = sprite->uv();
  Rect r = rect;
  // Sliced is left out because its corners keep their size and the rest is meant to stretch.
  if (preserveAspect && sprite && type != ImageType::Sliced) {
    RectTransform* rt = rectTransform();
    r = FitPreservingAspect(rect, sprite->rect().size(), rt ? rt->pivot : Vector2{0.5f, 0.5f});
  }
  switch (type) {
    case ImageType::Simple:
      AddSimpleQuad(mesh, r, uv, c);
      break;
    case ImageType::Sliced: {
      // The texture is needed below for its size in pixels, so a sprite without one falls back to
      // the plain quad too.
      if (!sprite || sprite->border.IsZero() || !sprite->texture()) {
        AddSimpleQuad(mesh, r, uv, c);
        break;
      }
      const Sprite::Border& b = sprite->border;
      Canvas* cv = canvas();
      float refPpu = cv ? cv->referencePixelsPerUnit() : 100.0f;
      float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100.0f;
      float toLocal = refPpu / ppu;  // texture pixels -> canvas units
      float tw = static_cast<float>(sprite->texture()->width());
      float th = static_cast<float>(sprite->texture()->height());
      // The same border is needed in two units: a 16 pixel border on a 128 pixel texture with
      // toLocal 2 is 32 canvas units in the rectangle and 0.125 in texture coordinates.
      UiBorder local{b.left * toLocal, b.bottom * toLocal, b.right * toLocal, b.top * toLocal};
      UiBorder uvb{b.left / tw, b.bottom / th, b.right / tw, b.top / th};
      AddSlicedQuads(mesh, r, uv, local, uvb, fillCenter, c);
      break;
    }
    case ImageType::Filled:
      switch (fillMethod) {
        case FillMethod::Horizontal:
          AddLinearFill(mesh, r, uv, false, fillOrigin, fillAmount, c);
          break;
        case FillMethod::Vertical:
          AddLinearFill(mesh, r, uv, true, fillOrigin, fillAmount, c);
          break;
        case FillMethod::Radial360:
          // fillAmount is a public field that can be written without SetFillAmount, hence the
          // clamp here.
          AddRadial360Fill(mesh, r, uv, fillOrigin, fillClockwise, Mathf::Clamp01(fillAmount), c);
          break;
      }
      break;
  }
}

void Image::Draw(UiDrawContext& ctx, const Rect& rect) {
  Color c = DrawColor(ctx);
  // This leaves before the shadow, so a fully transparent image casts none.
  if (c.a <= 0) return;
  if (dropShadow && shadowColor.a > 0) {
    Color tint = shadowColor;
    // The shadow fades with the image: a shadow alpha of 0.5 under an image alpha of 0.5 is drawn
    // at 0.25.
    tint.a *= c.a;
    UiMesh& shadow = ctx.BeginMesh();
    BuildMesh(shadow, {rect.x + shadowOffset.x, rect.y + shadowOffset.y, rect.width, rect.height}, tint);
    // Submitted before the image's own mesh so that it lies underneath, and with the same texture
    // so that it keeps the sprite's outline.
    ctx.Submit(sprite ? sprite->texture().get() : nullptr, shadow);
  }
  UiMesh& mesh = ctx.BeginMesh();
  BuildMesh(mesh, rect, c);
  ctx.Submit(sprite ? sprite->texture().get() : nullptr, mesh);
}

BRAMBLET_REGISTER(Image, "Image", Graphic) {
  t.Field("sprite", &Image::sprite);
  t.Field("imageType", &Image::type);  // "type" names the component in content files
  t.Field("preserveAspect", &Image::preserveAspect);
  t.Field("fillCenter", &Image::fillCenter);
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillOrigin", &Image::fillOrigin);
  t.Field("fillClockwise", &Image::fillClockwise);
  t.Field("fillAmount", &Image::fillAmount);
  t.Field("dropShadow", &Image::dropShadow);
  t.Field("shadowColor", &Image::shadowColor);
  t.Field("shadowOffset", &Image::shadowOffset);
  t.Method("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace engine
