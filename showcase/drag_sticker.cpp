/*
 * Moves an object with the pointer in the main camera's world and plays a sound where it is let
 * go. The offset measured when the drag begins is added to each later pointer position, and a flag
 * ties the three events together, so a drag that could not start is ignored to its end.
 */
#include "showcase/drag_sticker.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_event_data.h"

namespace bramblet::gallery {

using engine::Vector2;
using engine::Vector3;

bool DragSticker::WorldPoint(Vector2 screen, Vector2& out) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  out = {w.x, w.y};
  return true;
}

void DragSticker::OnBeginDrag(engine::PointerEventData& e) {
  Vector2 w;
  // Measured from the press, not the current position, so movement before the drag began is not
  // lost.
  if (!WorldPoint(e.pressPosition, w)) return;
  Vector3 p = transform()->position();
  // A sticker at (2, 1) pressed at (1.5, 1) keeps the offset (0.5, 0).
  grabOffset_ = Vector2{p.x, p.y} - w;
  dragging_ = true;
}

void DragSticker::OnDrag(engine::PointerEventData& e) {
  Vector2 w;
  if (!dragging_ || !WorldPoint(e.position, w)) return;
  Vector3 p = transform()->position();
  // Keeping z leaves the sticker at its own depth.
  transform()->SetPosition({w.x + grabOffset_.x, w.y + grabOffset_.y, p.z});
}

void DragSticker::OnEndDrag(engine::PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  ++drops_;
  engine::AudioSource::PlayClipAtPoint(dropSound, transform()->position(), dropVolume);
}

BRAMBLET_REGISTER(DragSticker, "Gallery.DragSticker", engine::Component) {
  t.Field("dropSound", &DragSticker::dropSound);
  t.Field("dropVolume", &DragSticker::dropVolume);
}

}  // namespace bramblet::gallery
