#pragma once
// Screen points and interface rectangles. Under an overlay canvas the tree's world space is
// screen pixels (bottom-left origin); under a world-space canvas screen points are first taken
// through the canvas's camera.

#include "engine/math/math.h"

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
  // The screen point of a world point under an overlay canvas (the identity).
  static Vector2 WorldToScreenPoint(Vector3 worldPoint) { return {worldPoint.x, worldPoint.y}; }
};

}  // namespace engine
