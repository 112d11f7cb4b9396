#pragma once
// Screen points and interface rectangles. Canvases overlay the screen, so a canvas's world
// space is screen pixels (bottom-left origin): these helpers only map through the rectangle's
// own transform.

#include "engine/core/math.h"

namespace engine {

class RectTransform;

struct RectTransformUtility {
  // The screen point in the rectangle's local space (pivot at the origin, canvas units).
  // False for a null rectangle.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
  // The world point of a screen point on the rectangle's plane (z of the rectangle).
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector3& worldPoint);
  // True when the screen point lies inside the rectangle (edges included).
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
  // The screen point of a world point under a canvas (the identity for overlay canvases).
  static Vector2 WorldToScreenPoint(Vector3 worldPoint) { return {worldPoint.x, worldPoint.y}; }
};

}  // namespace engine
