#pragma once
// RaycastResult: one thing found under a screen point by the event system's hit test.

#include "engine/math/math.h"
#include "engine/core/game_object.h"

namespace engine {

class Graphic;
class Canvas;

struct RaycastResult {
  Handle<GameObject> gameObject;  // the object hit (null: nothing)
  Handle<Graphic> graphic;        // the interface graphic hit; null for hits of other raycasters
  Handle<Canvas> canvas;          // the canvas the graphic was drawn on; null likewise
  int sortingOrder = 0;           // the canvas's sorting order
  int depth = 0;                  // drawing order over the whole frame: larger is drawn later (on top)
  float distance = 0;             // 0 for canvases (they lie on the screen); raycasters set their own
  Vector2 screenPosition;         // the point tested, screen pixels (bottom-left origin)
  Vector2 worldPosition;          // the point in the hit object's world space (for canvases: screen pixels)
  int raycasterOrder = 0;         // 0: canvases; other raycasters report their own order

  bool isValid() const { return gameObject.Get() != nullptr; }
};

}  // namespace engine
