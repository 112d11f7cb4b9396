#pragma once
// PolygonCollider2D: the region bounded by one or more closed paths of local points (moved by
// `offset`, then turned and scaled with the transform). Paths read with the even-odd rule: a
// path inside another one cuts a hole. Concave regions are split into convex pieces of at most
// eight vertices for the physics engine; the split is kept until the paths change.
//
// The paths can be traced from the opaque pixels of a picture (CreateFromBitmap,
// CreateFromSprite): the outline is converted to local units with the picture's pixels per
// unit and pivot, so the collider covers exactly what a sprite of that picture shows.

#include <vector>

#include "engine/image/image.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/sprite_outline.h"

namespace engine {

class Sprite;

class PolygonCollider2D : public Collider2D {
 public:
  // Closed paths in local units; the last point joins the first.
  std::vector<std::vector<Vector2>> paths;

  int pathCount() const { return static_cast<int>(paths.size()); }
  // A copy of path i (empty when i is out of range).
  std::vector<Vector2> GetPath(int index) const;
  // Sets path i, adding empty paths before it when needed.
  void SetPath(int index, std::vector<Vector2> points);
  // Replaces every path with this one.
  void SetPoints(std::vector<Vector2> points);
  // Path 0, or nothing.
  std::vector<Vector2> points() const { return GetPath(0); }

  // Traces the opaque pixels of the image and makes them the paths. pixelsPerUnit: image
  // pixels in one local unit; pivot: the point of the image at the local origin, as a fraction
  // of its size from the bottom-left corner ((0.5, 0.5) is the centre). Returns false, and
  // leaves no paths, when nothing in the image is opaque.
  bool CreateFromBitmap(const Bitmap& image, float pixelsPerUnit, Vector2 pivot = {0.5f, 0.5f},
                       const OutlineOptions& options = {});
  // The same for a sprite: its rectangle of its texture, its pivot and its pixels per unit.
  bool CreateFromSprite(const Sprite& sprite, const OutlineOptions& options = {});

  // The convex pieces of the paths in local units (before offset and transform).
  const std::vector<PolygonPath>& convexPieces() const;

  void MakeShapes(const Affine2D& localToBody, std::vector<ColliderShape>& out) const override;

 protected:
  bool GeometryChanged() const override { return builtPaths_ != paths; }
  void KeepGeometry() override { builtPaths_ = paths; }

 private:
  bool AdoptOutlines(std::vector<PolygonPath> outlines, Vector2 originPixels, float pixelsPerUnit);

  std::vector<std::vector<Vector2>> builtPaths_;
  mutable std::vector<std::vector<Vector2>> decomposedPaths_;
  mutable std::vector<PolygonPath> pieces_;
  mutable bool decomposed_ = false;
};

}  // namespace engine
