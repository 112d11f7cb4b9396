#pragma once
// ShellOverlay: what the parental gate and the quit question share. Each is a prefab with its
// own canvas sorted above every screen (and above the curtain), a shade that swallows taps on
// whatever lies below, and a "Body" panel that pops in and out like the shell's pop-ups.
//
// While an overlay is shown it owns the back key: the back-key stack and the hubs' own back
// handlers ask OverlayHoldsBackKey() first and leave the press alone. An overlay never answers
// the press that opened it (the stack may open one in the same frame), and a press it answers
// stays taken for the rest of that frame, so nothing below reopens what it just closed.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace bramblet {

class ShellOverlay : public engine::Component {
 public:
  // Seconds of the pop-in (scale 0.6 -> 1, back-out) and of the pop-out (1 -> 0.7, ease-in).
  static constexpr float kOpenSeconds = 0.25f;
  static constexpr float kCloseSeconds = 0.2f;

  // True while any overlay is shown, and for the rest of a frame in which one took the back key.
  static bool OverlayHoldsBackKey();

  // True from the moment Close() starts (the panel still flies out for kCloseSeconds).
  bool closing() const { return closing_; }

  void OnEnable() override;

 protected:
  // Copies prefabs/<name> into the active scene; null (with a warning) when there is no scene
  // or the prefab cannot be loaded.
  static engine::GameObject* Instantiate(std::string_view prefabName);
  // True in the frame the back key goes down, except the frame the overlay opened in; the
  // press is then taken (see OverlayHoldsBackKey).
  bool BackPressed();
  // Pops the panel out and destroys the overlay. Safe to call twice.
  void Close();

 private:
  // The overlays opened so far; handles of destroyed ones read null (also after the engine that
  // held them is gone), so no teardown order can leave one counted.
  static inline std::vector<engine::Handle<ShellOverlay>> opened_;
  static inline std::uint64_t backTakenFrame_ = ~std::uint64_t{0};
  std::uint64_t openFrame_ = 0;
  bool closing_ = false;
};

}  // namespace bramblet
