#pragma once
// Image: a sprite drawn in a RectTransform's rectangle, tinted by `color`.
//   Simple   the sprite stretched over the rectangle (or fitted, with preserveAspect)
//   Sliced   9-sliced by the sprite's border: corners keep their size, edges and centre
//            stretch (a sprite without a border draws as Simple)
//   Filled   part of the sprite, as a progress bar or a clock hand shows it: fillMethod
//            Horizontal (fillOrigin 0 left, 1 right), Vertical (0 bottom, 1 top) or Radial360
//            (0 bottom, 1 right, 2 top, 3 left; fillClockwise gives the direction), showing
//            fillAmount (0..1) of the picture. Fills are drawn as geometry with exact texture
//            coordinates, not through masks.
// Without a sprite the image is a plain rectangle of its colour (a transparent one makes an
// invisible hit target, like the scenes' input blocker).

#include <memory>

#include "engine/reflect/enum_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <> struct EnumNames<ImageType> {
  static constexpr std::pair<ImageType, const char*> values[] = {
      {ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}};
};
template <> struct EnumNames<FillMethod> {
  static constexpr std::pair<FillMethod, const char*> values[] = {
      {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}};
};

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;  // "imageType" in content files
  bool preserveAspect = false;  // Simple and Filled: fit the sprite's aspect inside the rect
  bool fillCenter = true;       // Sliced: draw the middle part
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // 0..1; values outside are drawn as 0 or 1 (SetFillAmount stores them clamped).
  float fillAmount = 1;
  // A drop shadow: the image's shape again, in shadowColor (times the image's own alpha),
  // shifted by shadowOffset canvas units, drawn just under the image.
  bool dropShadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vector2 shadowOffset{5, -20};

  void SetFillAmount(float amount);
  // The sprite's size in canvas units at the canvas's reference pixels per unit.
  Vector2 NativeSize() const;
  void SetNativeSize() override;

  void Draw(UiDrawContext& ctx, const Rect& rect) override;

  // The geometry this image draws for `rect`, in local space (what Draw submits).
  void BuildMesh(UiMesh& mesh, const Rect& rect, Color color) const;
};

}  // namespace engine
