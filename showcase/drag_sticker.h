#pragma once
// Gallery.DragSticker: a sticker (a sprite with a 2D collider) dragged through the event system:
// the camera's Physics2DRaycaster hits its collider, the drag handlers below move it with the
// finger or the mouse, and dropping it plays `dropSound` once where it lands
// (AudioSource::PlayClipAtPoint). A button or panel in front takes the press instead.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/event_handlers.h"

namespace bramblet::gallery {

class DragSticker : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  std::shared_ptr<engine::AudioClip> dropSound;
  float dropVolume = 0.8f;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  bool dragging() const { return dragging_; }
  int drops() const { return drops_; }

 private:
  bool WorldPoint(engine::Vector2 screen, engine::Vector2& out) const;
  engine::Vector2 grabOffset_;  // object position minus the pointer's world point, world units
  bool dragging_ = false;
  int drops_ = 0;
};

}  // namespace bramblet::gallery
