#pragma once
// RawImage: a whole texture (or the part uvRect names) drawn over a RectTransform's rectangle,
// tinted by `color`. Used for pictures made at run time, such as a RenderTexture that the
// drawing pad paints into (it is redrawn with the target's latest pixels every frame).

#include <memory>

#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  // The part of the texture shown, in 0..1 of its size with the origin at the BOTTOM left
  // (like sprite rectangles): {0, 0, 1, 1} is all of it.
  Rect uvRect{0, 0, 1, 1};

  // Sizes the RectTransform to the texture's pixels (times the uvRect's part).
  void SetNativeSize() override;
  void Draw(UiDrawContext& ctx, const Rect& rect) override;
};

}  // namespace engine
