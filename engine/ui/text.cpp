/*
 * Draws a label as textured quads from pictures cached per Text. Draw builds a key from the fields
 * and the transform's scale, and calls Rasterise when it differs from the stored key_. The
 * rasteriser and its image buffer are shared by all labels, so Rasterise copies the result into
 * the label's own textures before returning.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/text/font_library.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// One rasteriser and one picture buffer for every label: the interface runs on one thread,
// and both keep their memory between uses.
TextRasterizer& SharedRasterizer() {
  static TextRasterizer r;
  return r;
}
TextImage& SharedImage() {
  static TextImage image;
  return image;
}

bool EnsureFonts() {
  if (FontLibrary::IsInitialised()) return true;
  UiSystem* ui = UiSystem::Current();
  return ui && ui->EnsureFonts();
}

// An empty image drops the texture, which Rasterise then reads as having no picture. A texture of
// the same size is refilled instead of replaced.
void Upload(std::unique_ptr<Texture>& texture, const Bitmap& image) {
  if (image.Empty()) {
    texture.reset();
    return;
  }
  if (texture && texture->width() == image.width && texture->height() == image.height) {
    texture->SetPixels(image.rgba);
    return;
  }
  texture = std::make_unique<Texture>(image);
  texture->name = "text";
}

}  // namespace

Text::Text() = default;
Text::~Text() = default;

bool Text::Rasterise(const Key& key) {
  // Stored before anything can fail, so a text that cannot be rendered is not tried again on each
  // draw until its key changes.
  key_ = key;
  hasRaster_ = false;
  ++rasterCount_;
  if (key.text.empty() || key.pixelSize < 1) return false;
  TextStyle style;
  style.pixelSize = key.pixelSize;
  style.maxWidth = key.maxWidth;
  style.align = key.align == 0 ? TextAlign::Left : key.align == 1 ? TextAlign::Centre : TextAlign::Right;
  style.lineSpacing = key.lineSpacing;
  style.bold = key.bold;
  style.outlinePx = key.outlinePx;
  TextImage& image = SharedImage();
  if (!SharedRasterizer().Render(key.text, style, image)) return false;
  Upload(fill_, image.fill);
  if (key.outlinePx > 0) Upload(outline_, image.outline);
  else outline_.reset();
  pictureWidth_ = image.fill.width;
  pictureHeight_ = image.fill.height;
  hasRaster_ = fill_ != nullptr;
  return hasRaster_;
}

void Text::Draw(UiDrawContext& ctx, const Rect& rect) {
  // The cached key and pictures stay, so restoring the same text needs no new rasterising.
  if (text.empty()) {
    preferredSize_ = {};
    return;
  }
  const Affine2D& m = ctx.localToSurface;
  // The lengths of the mapped unit axes give pixels per unit even under rotation. A collapsed axis
  // is rejected below because these values are divisors later.
  float pxPerUnitY = std::sqrt(m.c * m.c + m.d * m.d);
  float pxPerUnitX = std::sqrt(m.a * m.a + m.b * m.b);
  if (pxPerUnitY <= 0 || pxPerUnitX <= 0) return;

  Key key;
  // Rounding lets small scale changes share one picture: size 14 at scale 1.01 is 14.14, still 14
  // pixels.
  key.pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * pxPerUnitY)), 0, Font::kMaxPixelSize);
  // A thin outline keeps at least one pixel: 0.2 units at scale 1 rounds to 0 and is raised to 1.
  key.outlinePx = outlineWidth > 0 ? std::clamp(static_cast<int>(std::lround(outlineWidth * pxPerUnitY)), 1, Font::kMaxOutlinePx) : 0;
  // 0 means no wrapping, so a wrapped label gets at least 1. The outline margins are added on top:
  // 100.7 pixels with a 2 pixel outline gives 104.
  key.maxWidth = wrap ? std::max(1, static_cast<int>(std::floor(rect.width * pxPerUnitX))) + 2 * key.outlinePx : 0;
  // Takes the column, which relies on TextAnchor running left, centre, right within each row.
  key.align = static_cast<int>(alignment) % 3;
  key.bold = fontStyle == FontStyle::Bold;
  key.lineSpacing = std::clamp(lineSpacing, 0.1f, 10.0f);
  bool fonts = EnsureFonts();
  key.fontGeneration = fonts ? FontLibrary::Generation() : 0;

  // The text is compared directly and copied into the key only on a mismatch, sparing a string
  // copy per draw. A field added to Key must be compared here too, or its changes would go
  // unnoticed.
  bool same = key_.pixelSize == key.pixelSize && key_.maxWidth == key.maxWidth && key_.outlinePx == key.outlinePx &&
              key_.align == key.align && key_.bold == key.bold && key_.lineSpacing == key.lineSpacing &&
              key_.fontGeneration == key.fontGeneration && key_.text == text;
  if (!same) {
    if (!fonts) {
      key_ = key;
      key_.text = text;
      hasRaster_ = false;
      return;
    }
    key.text = text;
    Rasterise(key);
  }
  if (!hasRaster_) return;

  // The picture in local units, placed in the rectangle by the alignment. The outline margin
  // lies outside the text's own box, so it is let out past the rectangle's edges.
  float w = pictureWidth_ / pxPerUnitX, h = pictureHeight_ / pxPerUnitY;
  float marginX = key_.outlinePx / pxPerUnitX, marginY = key_.outlinePx / pxPerUnitY;
  preferredSize_ = {w - 2 * marginX, h - 2 * marginY};
  float ax = AnchorX(alignment), ay = AnchorYFromTop(alignment);
  // For example, a 52 unit wide picture with margin 1 holds 50 units of text. Centred (ax 0.5) in
  // a 100 unit rectangle starting at 0, the picture starts at 24 and the text at 25.
  float left = rect.xMin() - marginX + (rect.width - (w - 2 * marginX)) * ax;
  float top = rect.yMax() + marginY - (rect.height - (h - 2 * marginY)) * ay;

  Vector2 corners[4] = {ctx.ToSurface({left, top}), ctx.ToSurface({left + w, top}),
                        ctx.ToSurface({left + w, top - h}), ctx.ToSurface({left, top - h})};
  // Unrotated text lands on whole pixels at its own raster size, so it is never resampled.
  if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d < 0) {
    float x0 = std::round(corners[0].x), y0 = std::round(corners[0].y);
    float x1 = x0 + static_cast<float>(pictureWidth_), y1 = y0 + static_cast<float>(pictureHeight_);
    corners[0] = {x0, y0};
    corners[1] = {x1, y0};
    corners[2] = {x1, y1};
    corners[3] = {x0, y1};
  }
  const Rect whole{0, 0, 1, 1};
  // Drawn first so that the fill covers it. The text colour's alpha is included, so fading `color`
  // fades the outline as well.
  if (outline_ && key_.outlinePx > 0) {
    Color oc = outlineColor * tint();
    oc.a *= ctx.groupAlpha * color.a;
    if (oc.a > 0) ctx.list().Quad(outline_.get(), corners, whole, oc);
  }
  Color c = DrawColor(ctx);
  if (c.a > 0) ctx.list().Quad(fill_.get(), corners, whole, c);
}

BRAMBLET_REGISTER(Text, "Text", Graphic) {
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("fontStyle", &Text::fontStyle);
  t.Field("lineSpacing", &Text::lineSpacing);
  t.Field("wrap", &Text::wrap);
  t.Field("outlineWidth", &Text::outlineWidth);
  t.Field("outlineColor", &Text::outlineColor);
  t.Method("SetText", &Text::SetText);
}

}  // namespace engine
