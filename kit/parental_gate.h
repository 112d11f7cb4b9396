#pragma once
// ParentalGate: what stands between a young child and anything that leaves the app (store
// pages, the promoted apps, the privacy page, the cartoon player) or changes the parents'
// switches of a settings pop-up. It shows "prefabs/ParentalGate" over the screen: a star in a
// ring and a line for the grown-up. Holding exactly two fingers on the star, or the left mouse
// button pressed on it, for kHoldSeconds fills the ring and passes; only then does the asked
// action run. A tap, a shorter hold, one finger (or three, or a palm), a finger off the star or
// a mouse press that began elsewhere never passes: the ring empties as soon as the hold breaks.
// The close button and the back key cancel, and the action is dropped.
//
// The gate counts unscaled time, so a paused game (time scale 0) does not freeze it, and on
// the injected clock of tests and scripts a hold lasts exactly what the clock says.
//
// The host calls are gated by GatedHost (kit/gated_host.h), so no game asks on its own. With the
// launch option --no-gate (kiosks, tests) `required` is false and every action runs at once.

#include <functional>

#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "kit/shell_overlay.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace bramblet {

class ParentalGate : public ShellOverlay, public engine::Singleton<ParentalGate> {
 public:
  static constexpr float kHoldSeconds = 2.0f;
  static constexpr int kFingers = 2;
  static constexpr const char* kPrefab = "ParentalGate";

  // Whether actions must pass the gate: true unless the program was started with --no-gate.
  static inline bool required = true;

  // Runs `onPass` once the gate is passed (at once when not required). While a gate is shown,
  // a second request is dropped: the shown gate keeps the action it was opened for. When the
  // gate cannot be shown (no scene, no prefab) the action is dropped too: failing closed.
  static void Ask(std::function<void()> onPass);

  // The close button: drops the action and closes the gate.
  void Cancel();

  // Seconds of the current unbroken hold (0 when nothing holds the star).
  float heldSeconds() const { return held_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Whether the star is held right now in a way that counts.
  bool Holding();
  void Pass();
  void RestoreMultiTouch();

  std::function<void()> onPass_;
  engine::Handle<engine::RectTransform> spot_;
  engine::Handle<engine::Image> ring_;
  float held_ = 0;
  bool mousePressOnSpot_ = false;
  bool multiTouchChanged_ = false;
  bool multiTouchBefore_ = false;
};

}  // namespace bramblet
