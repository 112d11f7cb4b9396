/*
 * Paints soft discs into a texture held in CPU memory and uploads only the rectangle that changed.
 * The base class calls ColorThePoint for each stamp, which widens the dirty rectangle, and then
 * AfterPaint, which uploads and empties it. ResizeCanvas creates the texture, for Start as well as
 * for a later change of size. Whole-canvas fills upload everything at once and bypass the dirty
 * rectangle.
 */
#include "games/drawpad/ep_draw_pad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace bramblet {

namespace {

// Clamps first so the cast cannot overflow, then truncates: 0.5 becomes 127.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

}  // namespace

void EP_DrawPad::Start() {
  MeasureShownRect();
  WantedCanvasSize(textureW, textureH);
  // No texture exists yet, so this only creates, fills and shows one.
  ResizeCanvas(textureW, textureH);
  currentBrushSize = rawBrushSize;
}

void EP_DrawPad::ChangeCanvasColorTo(engine::Color color) {
  if (!texture_) return;
  engine::Bitmap& b = texture_->pixels();
  const std::uint8_t px[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  for (std::size_t i = 0; i + 3 < b.rgba.size(); i += 4) std::copy(px, px + 4, b.rgba.begin() + static_cast<std::ptrdiff_t>(i));
  texture_->Apply();
}

void EP_DrawPad::ClearCanvas() { ChangeCanvasColorTo(canvasColorRaw); }

void EP_DrawPad::OnClickColor(engine::Image* button) {
  if (button) ChangeCurrentColorTo(button->color);
}

void EP_DrawPad::ColorThePoint(float x, float y) {
  if (!texture_) return;
  // A brush of 6 gives r = 3. Sizes below 2 give 0 and draw nothing, which also keeps the division
  // by r valid.
  const int r = static_cast<int>(currentBrushSize * 0.5f);
  if (r <= 0) return;
  engine::Bitmap& b = texture_->pixels();
  const int cx = static_cast<int>(x), cy = static_cast<int>(y);
  const int x0 = std::max(0, cx - r), x1 = std::min(textureW - 1, cx + r);
  const int y0 = std::max(0, cy - r), y1 = std::min(textureH - 1, cy + r);
  // A stamp wholly off the canvas leaves before it can touch the dirty rectangle.
  if (x0 > x1 || y0 > y1) return;
  const float c[4] = {currentColor.r, currentColor.g, currentColor.b, currentColor.a};
  for (int py = y0; py <= y1; ++py) {
    // Rows count from the top: on a canvas 100 high, y = 0 is row 99.
    const int row = textureH - 1 - py;
    for (int px = x0; px <= x1; ++px) {
      const float d = std::hypot(static_cast<float>(px - cx), static_cast<float>(py - cy));
      const float t = d / static_cast<float>(r);
      if (t >= 1.0f) continue;
      std::uint8_t* p = b.Pixel(px, row);
      // Black halfway out (t = 0.5) over white gives 0 + (1 - 0) * 0.5, stored as 127. Alpha is
      // mixed the same way.
      for (int k = 0; k < 4; ++k) p[k] = Byte(c[k] + (p[k] / 255.0f - c[k]) * t);
    }
  }
  // The highest y is the topmost row, so y1 gives the top. The right and bottom edges are stored
  // one past the last pixel.
  const int rowTop = textureH - 1 - y1, rowBottom = textureH - 1 - y0;
  if (dirtyX0_ >= dirtyX1_) {
    dirtyX0_ = x0, dirtyX1_ = x1 + 1, dirtyY0_ = rowTop, dirtyY1_ = rowBottom + 1;
  } else {
    dirtyX0_ = std::min(dirtyX0_, x0), dirtyX1_ = std::max(dirtyX1_, x1 + 1);
    dirtyY0_ = std::min(dirtyY0_, rowTop), dirtyY1_ = std::max(dirtyY1_, rowBottom + 1);
  }
}

// Truncates before multiplying: length 7.9 with smoothness 2 gives 14, and anything under one
// pixel gives none.
int EP_DrawPad::SamplesPerSegment(float distance) const { return smoothness * static_cast<int>(distance); }

void EP_DrawPad::AfterPaint() {
  if (!texture_ || dirtyX0_ >= dirtyX1_) return;
  texture_->ApplyRegion(dirtyX0_, dirtyY0_, dirtyX1_ - dirtyX0_, dirtyY1_ - dirtyY0_);
  // Emptying the x range is enough, since emptiness is tested on x alone and the next stamp then
  // overwrites all four edges.
  dirtyX0_ = dirtyX1_ = 0;
}

void EP_DrawPad::ResizeCanvas(int width, int height) {
  // The strokes' samples are in pixels of the old canvas and would be wrong on the new one.
  CancelStrokes();
  auto fresh = std::make_shared<engine::Texture>(width, height);
  fresh->name = "DrawPadCanvas";
  // Moved aside first, so that ClearCanvas fills the new texture and the old drawing stays intact
  // for the copy.
  std::shared_ptr<engine::Texture> old = std::move(texture_);
  texture_ = std::move(fresh);
  textureW = width;
  textureH = height;
  ClearCanvas();
  if (old) {
    // The old drawing, scaled to fit and centred (nearest pixel: a plain CPU copy).
    const float scale = std::min(static_cast<float>(width) / old->width(), static_cast<float>(height) / old->height());
    const int w = static_cast<int>(old->width() * scale), h = static_cast<int>(old->height() * scale);
    // A 400 x 300 drawing on an 800 x 450 canvas scales by 1.5 to 600 x 450, so ox = 100 and oy =
    // 0. The margins keep the canvas colour.
    const int ox = (width - w) / 2, oy = (height - h) / 2;
    const engine::Bitmap& from = old->pixels();
    engine::Bitmap& to = texture_->pixels();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Rounding in the division could reach one past the last column, hence the limit.
        const int sx = std::min(old->width() - 1, static_cast<int>(x / scale));
        const int sy = std::min(old->height() - 1, static_cast<int>(y / scale));
        std::copy_n(from.Pixel(sx, sy), 4, to.Pixel(ox + x, oy + y));
      }
    texture_->Apply();
  }
  if (engine::RawImage* image = shownImage()) image->texture = texture_;
}

BRAMBLET_REGISTER(EP_DrawPad, "EP_DrawPad", engine::Component) {
  t.Field("textureScale", &EP_DrawPad::textureScale);
  t.Field("canvasColorRaw", &EP_DrawPad::canvasColorRaw);
  t.Field("currentColor", &EP_DrawPad::currentColor);
  t.Field("rawBrushSize", &EP_DrawPad::rawBrushSize);
  t.Field("currentBrushSize", &EP_DrawPad::currentBrushSize);
  t.Field("smoothness", &EP_DrawPad::smoothness);
  t.Method("ClearCanvas", &EP_DrawPad::ClearCanvas);
  t.Method("OnClickColor", &EP_DrawPad::OnClickColor);
}

}  // namespace bramblet
