#pragma once
// PianoOptions: the parent's switches of the piano, all off by default and kept in the settings
// store: the hint in song mode (PianoGame::kHintKey), the toddler option (kToddlerKey) and the
// celebration sound at a song's end (kCelebrateKey). The panel opens only when the small gear
// button ("btnParent") is held for kHoldSeconds, so a child tapping around does not open it;
// while it is open the piano takes no input. Each switch shows `onSprite` or `offSprite`.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace music {

class PianoOptions : public engine::Component {
 public:
  engine::Handle<engine::GameObject> panel;   // the options panel (inactive until opened)
  engine::Handle<engine::GameObject> gear;    // the button held to open it
  engine::Handle<engine::Image> hintSwitch, toddlerSwitch, celebrateSwitch;
  std::shared_ptr<engine::Sprite> onSprite, offSprite;

  static constexpr float kHoldSeconds = 2.0f;

  bool isOpen() const;
  void Open();
  void Close();
  void ToggleHint();
  void ToggleToddler();
  void ToggleCelebrate();

  void Update() override;

 private:
  void Toggle(std::string_view key);
  void Show();
  float held_ = 0;
};

}  // namespace music
