/*
 * Makes sprites over a shared texture and converts between the coordinate systems involved. Both
 * factories turn away a null texture; the shorter one builds a rect of the full size and hands on
 * to the other, which clips it and constructs the sprite. Bounds and texture coordinates are
 * computed on request from the rect, pivot and pixelsPerUnit.
 */
#include "engine/render/sprite.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/render/texture.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {
  authoredSize = {rect_.width, rect_.height};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
  if (!texture) {
    Log::Error("Sprite::Create: no texture");
    return nullptr;
  }
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  float x0 = std::clamp(rect.xMin(), 0.0f, w), y0 = std::clamp(rect.yMin(), 0.0f, h);
  float x1 = std::clamp(rect.xMax(), 0.0f, w), y1 = std::clamp(rect.yMax(), 0.0f, h);
  Rect clipped{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  auto sprite = std::make_shared<Sprite>(std::move(texture), clipped, pivot, pixelsPerUnit);
  // The parameter has been moved from by now, so the name is read through the sprite.
  sprite->name = sprite->texture()->name;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit) {
  if (!texture) {
    Log::Error("Sprite::Create: no texture");
    return nullptr;
  }
  Rect all{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), all, pivot, pixelsPerUnit);
}

// 200 by 100 pixels at 100 per unit with pivot (0.5, 0.5) give {-1, -0.5, 2, 1}.
Rect Sprite::bounds() const {
  Vector2 size = worldSize();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// In a texture 200 high, a rect with y 150 and height 50 touches the top: v starts at (200 - 200)
// / 200 = 0 and spans 0.25.
Rect Sprite::uv() const {
  if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // rect has its origin at the bottom left; uv rows run down from the top.
  return {rect_.x / w, (h - rect_.yMax()) / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
