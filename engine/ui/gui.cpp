/*
 * Forwards the static Gui calls to the GuiLayer of the current UiSystem, and only while that layer
 * is in its pass. ActiveLayer is the gate they share: without a layer, drawing is skipped, buttons
 * return false and sliders return their input. GuiBehaviour adds itself to the UiSystem on enable
 * and removes itself on disable.
 */
#include "engine/ui/gui.h"

#include "engine/reflect/type_builder.h"
#include "engine/render/texture.h"
#include "engine/ui/gui_layer.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

GuiLayer* ActiveLayer() {
  UiSystem* ui = UiSystem::Current();
  if (!ui || !ui->gui().inPass()) return nullptr;
  return &ui->gui();
}

}  // namespace

// A default style has no textures and a clear fill, so DrawStyle emits nothing while the button
// still tests its rectangle.
const GuiStyle& GuiStyle::none() {
  static const GuiStyle style;
  return style;
}

GuiSkin::GuiSkin() {
  button.fill = {0.35f, 0.35f, 0.4f, 0.85f};
  horizontalSlider.fill = {0.15f, 0.15f, 0.18f, 0.8f};
  horizontalSliderThumb.fill = {0.92f, 0.92f, 0.95f, 1};
}

// One skin is shared by all callers and returned by mutable reference, so a change to it lasts for
// later frames too.
GuiSkin& Gui::skin() {
  static GuiSkin s;
  return s;
}

bool Gui::inGuiPass() { return ActiveLayer() != nullptr; }

void Gui::DrawTexture(Rect position, const Texture* image, GuiScaleMode mode) {
  GuiLayer* layer = ActiveLayer();
  if (!layer || !image || image->width() <= 0 || image->height() <= 0) return;
  Rect uv{0, 0, 1, 1};
  float imageAspect = static_cast<float>(image->width()) / static_cast<float>(image->height());
  // A rectangle of zero height borrows the image's aspect, which avoids dividing by zero.
  float rectAspect = position.height != 0 ? position.width / position.height : imageAspect;
  // Fit shrinks the rectangle and centres it: a 200x100 image in a 100x100 square becomes 100x50,
  // moved down by 25.
  if (mode == GuiScaleMode::ScaleToFit) {
    if (imageAspect > rectAspect) {
      float h = position.width / imageAspect;
      position = {position.x, position.y + (position.height - h) * 0.5f, position.width, h};
    } else {
      float w = position.height * imageAspect;
      position = {position.x + (position.width - w) * 0.5f, position.y, w, position.height};
    }
  } else if (mode == GuiScaleMode::ScaleAndCrop) {
    // Crop keeps the rectangle and narrows the uv instead: the same image and square give keep = 1
    // / 2, so u runs from 0.25 to 0.75.
    if (imageAspect > rectAspect) {
      float keep = rectAspect / imageAspect;
      uv = {(1 - keep) * 0.5f, 0, keep, 1};
    } else {
      float keep = imageAspect / rectAspect;
      uv = {0, (1 - keep) * 0.5f, 1, keep};
    }
  }
  layer->DrawTexture(position, image, uv, Gui::color);
}

bool Gui::Button(Rect position, const GuiStyle& style) {
  GuiLayer* layer = ActiveLayer();
  return layer && layer->Button(position, style, nullptr);
}

bool Gui::Button(Rect position) { return Button(position, skin().button); }

bool Gui::Button(Rect position, const Texture* image, const GuiStyle& style) {
  GuiLayer* layer = ActiveLayer();
  return layer && layer->Button(position, style, image);
}

float Gui::HorizontalSlider(Rect position, float value, float leftValue, float rightValue) {
  return HorizontalSlider(position, value, leftValue, rightValue, skin().horizontalSlider, skin().horizontalSliderThumb);
}

float Gui::HorizontalSlider(Rect position, float value, float leftValue, float rightValue, const GuiStyle& slider,
                            const GuiStyle& thumb) {
  GuiLayer* layer = ActiveLayer();
  if (!layer) return value;
  return layer->HorizontalSlider(position, value, leftValue, rightValue, slider, thumb);
}

// An override in a derived class must call this one, or the component is not added here.
void GuiBehaviour::OnEnable() {
  if (UiSystem* ui = UiSystem::Current()) ui->AddGuiBehaviour(this);
}

void GuiBehaviour::OnDisable() {
  if (UiSystem* ui = UiSystem::Current()) ui->RemoveGuiBehaviour(this);
}

BRAMBLET_REGISTER(GuiBehaviour, "GuiBehaviour", Component) { t.Field("guiDepth", &GuiBehaviour::guiDepth); }

}  // namespace engine
