#pragma once
// The immediate-mode GUI: controls drawn and tested by code every frame rather than kept as
// objects. A component derives from GuiBehaviour and overrides OnGUI(), which the interface
// system calls once per frame after LateUpdate, before drawing; inside it, calls to Gui draw
// textures and ask whether buttons were clicked or sliders moved:
//
//   void PianoTouchScript::OnGUI() {
//     Gui::DrawTexture(RectHead, Header.get());
//     hSliderValue = Gui::HorizontalSlider({q + 70, top, W / 5, 40}, hSliderValue, 0, maxScroll);
//     if (Gui::Button(sustainRect, GuiStyle::none())) sustain = !sustain;   // invisible button
//   }
//
// GUI coordinates are screen pixels with the origin at the TOP left, y down, mapped through
// Gui::matrix (identity by default; a scale lets a layout written for one size fill another).
// Everything drawn lies over every canvas, in call order; later OnGUI calls draw over earlier
// ones (components with a higher guiDepth are called first, so they end up further back).
//
// Pointers: the left mouse button and every finger. A Button is "hot" from a press inside it
// until that pointer is released; it returns true in the frame the pointer is released inside
// it. A slider is grabbed by a press anywhere on it (a press off the thumb first moves the thumb
// under the finger) and follows the pointer until it is released. A control the press did not
// land on ignores that pointer. Outside OnGUI the Gui calls draw nothing and return false / the
// value unchanged.

#include <memory>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/field_codec.h"
#include "engine/render/texture.h"

namespace engine {

// How a GUI control looks. normal is drawn at rest, active while pressed (normal when empty),
// tinted by color; without a texture a plain rectangle of `fill` is drawn (nothing when its
// alpha is 0). fixedWidth / fixedHeight, when positive, size a slider's thumb in GUI units.
struct GuiStyle {
  std::shared_ptr<Texture> normal;
  std::shared_ptr<Texture> active;
  Color color = Color::white();
  Color fill = Color::clear();
  float fixedWidth = 0;
  float fixedHeight = 0;

  // Draws nothing: an invisible hit area.
  static const GuiStyle& none();

  static void Describe(RecordFields<GuiStyle>& f) {
    f.Field("normal", &GuiStyle::normal);
    f.Field("active", &GuiStyle::active);
    f.Field("color", &GuiStyle::color);
    f.Field("fill", &GuiStyle::fill);
    f.Field("fixedWidth", &GuiStyle::fixedWidth);
    f.Field("fixedHeight", &GuiStyle::fixedHeight);
  }
};

// The styles controls use when none is given.
struct GuiSkin {
  GuiStyle button;                 // a grey panel
  GuiStyle horizontalSlider;       // the track: a dark bar
  GuiStyle horizontalSliderThumb;  // the thumb: a light square as high as the slider
  GuiSkin();
};

enum class GuiScaleMode { StretchToFill, ScaleToFit, ScaleAndCrop };

template <> struct EnumNames<GuiScaleMode> {
  static constexpr std::pair<GuiScaleMode, const char*> values[] = {
      {GuiScaleMode::StretchToFill, "StretchToFill"},
      {GuiScaleMode::ScaleToFit, "ScaleToFit"},
      {GuiScaleMode::ScaleAndCrop, "ScaleAndCrop"}};
};

class Gui {
 public:
  // GUI units to screen pixels (top-left origin). Scale and translation; rotation is not used.
  static inline Affine2D matrix;
  // Tints everything drawn after it is set (reset to white every frame).
  static inline Color color = Color::white();
  static GuiSkin& skin();

  // Draws a texture over the rectangle (nothing for a null texture).
  static void DrawTexture(Rect position, const Texture* image, GuiScaleMode mode = GuiScaleMode::StretchToFill);
  // A button: true in the frame a press that began on it is released on it.
  static bool Button(Rect position, const GuiStyle& style);
  static bool Button(Rect position);  // with skin().button
  // The same, drawing `image` inside the style's background.
  static bool Button(Rect position, const Texture* image, const GuiStyle& style);
  // A horizontal slider from leftValue (thumb at the left end) to rightValue; returns the
  // value after this frame's dragging (the value given when untouched).
  static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue);
  static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue,
                                const GuiStyle& slider, const GuiStyle& thumb);

  // True while OnGUI methods are being called.
  static bool inGuiPass();
};

// A component with an immediate-mode GUI.
class GuiBehaviour : public Component {
 public:
  int guiDepth = 0;  // higher is called (drawn) first, lower ends up on top
  // Called once per frame while the component is enabled and its object active.
  virtual void OnGUI() {}

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
