#pragma once
// Tintwell.ShapesCanvas: makes the on-screen images of the selected album's drawings, each
// showing a private working copy of its drawing's texture for the flood fill to paint, so the
// drawing assets themselves are never changed. One instance survives scene loads.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/singleton.h"
#include "engine/render/camera.h"

namespace Tintwell {

class ShapesCanvas : public engine::Component, public engine::Singleton<ShapesCanvas> {
 public:
  engine::Handle<engine::GameObject> shapesContainer;  // parent of the shape images
  std::shared_ptr<engine::Prefab> shapePrefab;         // one shape image (an Image at its root)
  engine::Handle<engine::Camera> renderCamera;

  // Destroys the container's children and makes, for each shape of the selected album that has
  // a sprite, in order: an image named after the sprite, under the container, anchored at
  // (0, 0), scaled by the album's shapeScale (x, y; z 1), placed at its shapeOffset in the
  // world, hidden, and showing a sprite "Clone" over a copy of the drawing's texture (pixels per
  // unit = texture width); the image goes to the shape's history.imageReference and the copy
  // becomes the shape's sprite. The copy has the drawing's authored size whatever the raster's
  // scale (resampled by nearest pixel), so stored seeds mean the same pixels on every screen.
  // The asset cache lets go of the loaded drawing, and a raster nothing else holds is taken
  // over rather than copied: an open album holds one copy of each drawing. Logs "Shapes
  // Container is undefined" and does nothing without a container.
  void InstantiateShapes();
  // Takes this camera for rendering when none is set yet.
  void SetRenderCameraReference(engine::Camera* camera);

  // Stops being the instance now (its object is about to be destroyed).
  void GiveUpRole() { ReleaseInstance(); }

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Tintwell
