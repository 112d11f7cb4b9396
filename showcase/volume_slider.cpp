/*
 * Runs an immediate-mode slider and copies its value to an audio source's volume. Each GUI pass
 * works out the rectangle afresh, paints the bar, then lays the slider control over it; Apply
 * follows only when the value differs. Start has to come first, as it makes the texture the bar is
 * drawn with.
 */
#include "showcase/volume_slider.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/texture.h"

namespace bramblet::gallery {

void VolumeSlider::Start() {
  if (!area) area = gameObject()->rectTransform();
  // The field may be loaded with any number; the slider below works from 0 to 1.
  value = std::clamp(value, 0.0f, 1.0f);
  white_ = std::make_shared<engine::Texture>(1, 1);
  white_->SetPixel(0, 0, engine::Color::white());
  Apply();
}

engine::Rect VolumeSlider::GuiRect() const {
  const engine::RectTransform* rt = area.Get();
  // An empty rectangle makes OnGUI return before it draws.
  if (!rt) return {};
  engine::Vector2 c[4];
  rt->GetWorldCorners(c);  // screen pixels, bottom-left origin
  float screenHeight = static_cast<float>(engine::Engine::Current().screenHeight());
  // Flips y to a top-left origin: on a screen 400 high, a top edge at 90 and a bottom edge at 50
  // give y 310 and height 40.
  return {c[0].x, screenHeight - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y};
}

void VolumeSlider::OnGUI() {
  engine::Rect r = GuiRect();
  if (r.width <= 0 || r.height <= 0) return;
  // The bar is a third of the height, centred; the thumb is a square as high as the rectangle.
  track_.fill = engine::Color::clear();  // the whole rectangle is the hit area; the bar is drawn below
  thumb_.normal = thumbPicture;
  thumb_.color = thumbColor;
  thumb_.fill = thumbPicture ? engine::Color::clear() : thumbColor;
  thumb_.fixedWidth = r.height;
  thumb_.fixedHeight = r.height;
  engine::Gui::color = trackColor;
  // Inset by half a thumb at both ends: a 200 by 30 rectangle gets a bar 170 wide and 10 high,
  // starting 15 in and 10 down.
  engine::Gui::DrawTexture({r.x + r.height / 2, r.y + r.height / 3, r.width - r.height, r.height / 3}, white_.get());
  // The GUI colour is shared state; left as it was, it would tint what is drawn next.
  engine::Gui::color = engine::Color::white();
  float v = engine::Gui::HorizontalSlider(r, value, 0, 1, track_, thumb_);
  if (v != value) {
    value = v;
    Apply();
  }
}

void VolumeSlider::Apply() {
  if (engine::AudioSource* s = target.Get()) s->volume = value;
}

BRAMBLET_REGISTER(VolumeSlider, "Gallery.VolumeSlider", engine::GuiBehaviour) {
  t.Field("area", &VolumeSlider::area);
  t.Field("target", &VolumeSlider::target);
  t.Field("value", &VolumeSlider::value);
  t.Field("trackColor", &VolumeSlider::trackColor);
  t.Field("thumbColor", &VolumeSlider::thumbColor);
  t.Field("thumbPicture", &VolumeSlider::thumbPicture);
}

}  // namespace bramblet::gallery
