#include "engine/ui/rect_transform_utility.h"

#include "engine/core/transform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
  if (!rect) return false;
  localPoint = rect->InverseTransformPoint(screenPoint);
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector3& worldPoint) {
  if (!rect) return false;
  worldPoint = {screenPoint.x, screenPoint.y, rect->position().z};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
  return rect && rect->ContainsWorldPoint(screenPoint);
}

}  // namespace engine
