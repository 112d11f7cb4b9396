#include "games/colouring/shape.h"

#include <algorithm>
#include <utility>

#include "games/colouring/brush.h"
#include "games/colouring/camera_drag.h"
#include "games/colouring/camera_zoom.h"
#include "games/colouring/flood_fill.h"
#include "games/colouring/game_manager.h"
#include "games/colouring/ui_events.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/core/run_state.h"

namespace Tintwell {

Shape::State& Shape::state() { return engine::RunState<State>(); }

engine::Vector2 Shape::TexturePixel(engine::Vector2 local, engine::Vector2 rectSize, int textureWidth,
                                    int textureHeight) {
  // Relative to the rectangle's centre; the texture's first row is at the top of the picture.
  float w = static_cast<float>(textureWidth), h = static_cast<float>(textureHeight);
  return {local.x / rectSize.x * w + w * 0.5f, h * 0.5f - local.y / rectSize.y * h};
}

void Shape::OnPointerDown(engine::PointerEventData&) {
  // Taking the press makes this drawing the target of its release (see OnPointerUp). A press
  // with no other finger down starts a new gesture.
  severalFingers_ = engine::Input::touchCount() > 1;
}

void Shape::Update() {
  if (engine::Input::touchCount() > 1) severalFingers_ = true;
}

void Shape::OnPointerUp(engine::PointerEventData& eventData) {
  if (engine::Input::touchCount() > 1) severalFingers_ = true;
  if (severalFingers_) return;  // a pinch, up to the lift of its last finger
  if (CameraDrag::state().isCameraMoved || CameraZoom::state().isCameraZooming) return;  // a pan or a pinch
  // A touch is a tap or a pan by its travel. A quick flick (down, one move, up) releases before
  // the gliding camera has moved far enough to count as a pan, and must not paint either.
  if (const engine::EventSystem* events = engine::EventSystem::current()) {
    const float threshold = static_cast<float>(events->EffectiveDragThreshold());
    if ((eventData.position - eventData.pressPosition).SqrLength() >= threshold * threshold) return;
  }
  if (eventData.pointerId == engine::PointerEventData::kMouseLeftId && eventData.button != engine::PointerButton::Left)
    return;
  engine::RectTransform* rt = gameObject()->rectTransform();
  engine::Vector2 local;
  if (!rt || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, eventData.position, local)) return;
  engine::Rect r = rt->rect();
  if (!r.Contains(local)) return;
  auto* image = GetComponent<engine::Image>();
  if (!image) return engine::Log::Error("Image is undefined");
  if (!image->sprite) return engine::Log::Error("Sprite is undefined");
  std::shared_ptr<engine::Texture> texture = image->sprite->texture();
  if (!texture) return engine::Log::Error("Texture is undefined");

  // The point measured from the rectangle's centre, whatever the pivot.
  engine::Vector2 fromCentre = local - r.center();
  engine::Vector2 pixel = TexturePixel(fromCentre, r.size(), texture->width(), texture->height());
  int px = static_cast<int>(pixel.x), py = static_cast<int>(pixel.y);
  if (px < 0 || py < 0 || px >= texture->width() || py >= texture->height()) return;  // on the very edge
  GameManager* manager = GameManager::Instance();
  Brush* brush = manager ? manager->currentBrush.Get() : nullptr;
  FloodFill* fill = FloodFill::Instance();
  if (!brush || !fill) return;
  // Read through the const view: a tap that starts no fill leaves an unpainted copy releasable.
  const std::uint8_t* p = std::as_const(*texture).pixels().Pixel(px, py);
  Color32 oldColor{p[0], p[1], p[2], p[3]};
  fill->Fill(texture, pixel, Color32::FromColor(brush->value), oldColor, true, true);
}

void Shape::OnPointerEnter(engine::PointerEventData& eventData) {
  if (std::find(state().pointersOver_.begin(), state().pointersOver_.end(), eventData.pointerId) == state().pointersOver_.end())
    state().pointersOver_.push_back(eventData.pointerId);
  if (UIEvents* events = UIEvents::state().instance.Get()) events->ChangeCursorToCurrentSprite();
}

void Shape::OnPointerExit(engine::PointerEventData& eventData) {
  std::erase(state().pointersOver_, eventData.pointerId);
  if (!state().pointersOver_.empty()) return;  // another finger is still on the drawing
  if (UIEvents* events = UIEvents::state().instance.Get()) events->ChangeCursorToArrow();
}

BRAMBLET_REGISTER(Shape, "Tintwell.Shape", engine::Component) {}

}  // namespace Tintwell
