#pragma once
// Canvas: the root of an interface tree. A screen-space overlay canvas (the default) is drawn
// over the cameras' picture; a world-space canvas is drawn through a camera (worldCamera, else
// the main camera) like the world, clipped to that camera's rectangle, so zooming and moving the
// camera zooms and moves the interface under it, and its pointer hits go through the same
// camera. Its RectTransform is left as authored (world units).
//
// An overlay root canvas sizes and places its own RectTransform every frame so that one
// canvas unit is one reference pixel (see CanvasScaler) and world units below it are screen
// pixels with the origin at the bottom left: a RectTransform's position() under a canvas can be
// compared with touch positions directly.
//
// Canvases are drawn in increasing sortingOrder (ties: the order they were enabled), so a
// higher order is on top and is hit first. A canvas nested under another is part of that
// canvas unless overrideSorting is set, in which case it is drawn and hit-tested on its own,
// with its own sortingOrder, still clipped and faded by what lies above it.
//
// In a scene file the canvas object needs a "rect" key (any values: a root canvas overwrites
// its anchors, size, position and scale) so that its children have a rectangle to lay out in.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

template <> struct EnumNames<RenderMode> {
  static constexpr std::pair<RenderMode, const char*> values[] = {
      {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
      {RenderMode::WorldSpace, "WorldSpace"},
  };
};

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // World-space canvases sort with the sprites and particles their camera draws: by this
  // sorting layer, sortingOrder as the order in layer, then z, then creation. Overlay canvases
  // are drawn after every camera, in sortingOrder.
  std::string sortingLayerName = "Default";
  bool overrideSorting = false;  // nested canvases only (a root canvas always sorts by itself)
  Handle<Camera> worldCamera;    // world-space canvases: the camera they are seen through

  // The camera a world-space tree is seen through (worldCamera, else the main camera); null for
  // an overlay tree or when there is no camera.
  Camera* viewCamera() const;
  // Maps this tree's world space to screen pixels: the identity for an overlay tree, the view
  // camera's projection for a world-space one.
  Affine2D WorldToScreenMatrix() const;
  // A world-space tree is clipped to its camera's rectangle: true with that rectangle (screen
  // pixels); false for overlay trees.
  bool ScreenClip(Rect& out) const;

  // True when no enabled canvas lies above this one.
  bool isRootCanvas() const;
  // The outermost enabled canvas of this tree (this one for a root canvas).
  Canvas* rootCanvas() const;
  // A root canvas, or a nested one with overrideSorting: drawn as a separate layer.
  bool drawsSeparately() const;
  // The sorting order this canvas is drawn with: its own when drawn separately, else that of
  // the canvas it is part of.
  int effectiveSortingOrder() const;
  // Screen pixels per canvas unit (of the root canvas), as last fitted to the screen.
  float scaleFactor() const;
  // Sprite pixels per canvas unit at an image's native size (from a CanvasScaler, else 100).
  float referencePixelsPerUnit() const;

  // Sizes and places the root RectTransform for a screen of this many pixels. The interface
  // system calls it every frame before events and before drawing; nested canvases ignore it.
  void FitToScreen(int screenWidth, int screenHeight);
  // Fits every canvas to the screen and runs every layout group and size fitter now (for code
  // that reads positions right after building interface objects).
  static void ForceUpdateCanvases();

  std::uint64_t creationOrder() const { return creationOrder_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1;
  bool warnedNoRect_ = false;
  std::uint64_t creationOrder_ = NextCreationOrder();
};

// The nearest enabled canvas on the object or above it; null when there is none.
Canvas* FindCanvasAbove(const GameObject* go);

}  // namespace engine
