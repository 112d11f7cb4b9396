#pragma once
// EP_DrawPad: the simpler sibling of EP_DrawPadRT, with the same input and stroke smoothing
// (DrawPadBase), painting into a CPU texture with a soft disc: a pixel at distance d from the
// stamp's centre becomes lerp(currentColor, its old colour, d / r), r = half the brush size,
// so the middle takes the full colour and the rim fades into what was there. No undo and no
// back key; Clear fills the canvas. Each PaintOnPos uploads the part it changed.
//
// The disc is measured from the stamp's true centre and pixels beyond r are left alone, also
// where the square is clipped at the canvas edge (a disc that deformed at the edges, and
// corners pushed away from the brush colour, would be plainly wrong).

#include <memory>

#include "engine/math/math.h"
#include "games/drawpad/draw_pad_base.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace bramblet {

class EP_DrawPad : public DrawPadBase {
 public:
  engine::Color canvasColorRaw = engine::Color::white();
  engine::Color currentColor = engine::Color::black();  // authored start colour
  float rawBrushSize = 6;
  int smoothness = 2;  // samples per pixel of segment length

  const std::shared_ptr<engine::Texture>& canvasTexture() const { return texture_; }

  void ChangeCurrentColorTo(engine::Color color) { currentColor = color; }
  void ChangeCanvasColorTo(engine::Color color);
  void ClearCanvas();  // fills only
  void OnClickColor(engine::Image* button);

  void Start() override;

 protected:
  void ColorThePoint(float x, float y) override;
  int SamplesPerSegment(float distance) const override;
  void AfterPaint() override;
  void ResizeCanvas(int width, int height) override;

 private:
  std::shared_ptr<engine::Texture> texture_;
  // The rectangle changed since the last upload (texture rows, top-left origin).
  int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
};

}  // namespace bramblet
