#include "engine/ui/rect_transform_utility.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Screen pixels → the world space of the rectangle's interface tree (the same pixels under an
// overlay canvas; through the camera under a world-space one).
Vector2 ScreenToTreeWorld(const RectTransform* rect, Vector2 screenPoint) {
  const Canvas* canvas = FindCanvasAbove(rect->gameObject());
  if (!canvas) return screenPoint;
  return canvas->WorldToScreenMatrix().Inverse().Apply(screenPoint);
}

}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
  if (!rect) return false;
  localPoint = rect->InverseTransformPoint(ScreenToTreeWorld(rect, screenPoint));
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector3& worldPoint) {
  if (!rect) return false;
  Vector2 w = ScreenToTreeWorld(rect, screenPoint);
  worldPoint = {w.x, w.y, rect->position().z};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
  return rect && rect->ContainsWorldPoint(ScreenToTreeWorld(rect, screenPoint));
}

}  // namespace engine
