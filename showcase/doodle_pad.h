#pragma once
// Gallery.DoodlePad: a little drawing surface — a RenderTexture shown by the RawImage on the
// same object. Pressing and dragging over it paints soft round strokes (the particle dot as the
// brush), each new stroke in the next colour of the palette; Clear wipes it to the paper colour.
// The texture has `textureWidth` x `textureHeight` pixels, stretched over the RawImage's rect.
// It starts with a small sample drawing so that it reads as a drawing surface at a glance.

#include <memory>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class RenderTexture;
class RawImage;
}  // namespace engine

namespace bramblet::gallery {

class DoodlePad : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IInitializePotentialDragHandler,
                  public engine::IDragHandler {
 public:
  int textureWidth = 400;
  int textureHeight = 220;
  float brushPixels = 18;  // brush diameter in texture pixels
  engine::Color paper{1.0f, 0.984f, 0.949f, 1};

  // Wipes the pad to the paper colour.
  void Clear();
  // Paints the sample drawing (a wavy line and a few dots) over what is there.
  void DrawSample();
  const std::shared_ptr<engine::RenderTexture>& canvas() const { return canvas_; }
  int strokes() const { return strokes_; }

  void Awake() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;

 private:
  // The texture pixel (top-left origin) under a screen point; false outside the pad.
  bool ToPixel(engine::Vector2 screen, engine::Vector2& out) const;
  void Dab(engine::Vector2 pixel);
  void Line(engine::Vector2 from, engine::Vector2 to);

  std::shared_ptr<engine::RenderTexture> canvas_;
  engine::Vector2 last_;
  bool hasLast_ = false;
  int strokes_ = 0;
  engine::Color ink_;
};

}  // namespace bramblet::gallery
