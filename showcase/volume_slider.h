#pragma once
// Gallery.VolumeSlider: an immediate-mode GUI slider (engine/ui/gui.h) laid over an interface
// rectangle, setting an AudioSource's volume. The GUI works in screen pixels from the top-left
// corner; the slider follows the rectangle's place on the screen every frame, so it sits in its
// card on any screen size. The track is a plain bar, the thumb a picture as high as the track.

#include <memory>

#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/ui/gui.h"

namespace engine {
class AudioSource;
class RectTransform;
class Texture;
}  // namespace engine

namespace bramblet::gallery {

class VolumeSlider : public engine::GuiBehaviour {
 public:
  engine::Handle<engine::RectTransform> area;  // where the slider goes; this object's when unset
  engine::Handle<engine::AudioSource> target;
  float value = 0.6f;  // 0..1, written to the target's volume
  engine::Color trackColor{0.961f, 0.886f, 0.737f, 1};  // warm cream shade
  engine::Color thumbColor{0.710f, 0.612f, 0.941f, 1};  // lavender
  std::shared_ptr<engine::Texture> thumbPicture;         // tinted by thumbColor

  // The slider's rectangle in GUI coordinates (screen pixels, top-left origin) this frame.
  engine::Rect GuiRect() const;

  void Start() override;
  void OnGUI() override;

 private:
  void Apply();
  engine::GuiStyle track_, thumb_;
  std::shared_ptr<engine::Texture> white_;  // one white texel for the tinted bar
};

}  // namespace bramblet::gallery
