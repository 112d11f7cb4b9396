/*
 * Puts a two-finger or mouse hold in front of an action and runs it once the hold is long enough.
 * Ask creates the overlay from its prefab and stores the action in onPass_; Update then measures
 * the hold through Holding and ends in Pass or Cancel. Both empty onPass_, give the multi-touch
 * setting back and release the singleton claim, but Pass first moves the action out so that it can
 * run last.
 */
#include "kit/parental_gate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"

namespace bramblet {

namespace {
constexpr const char* kSpotPath = "Body/Spot";
constexpr const char* kRingPath = "Body/Spot/Ring";
}  // namespace

void ParentalGate::Ask(std::function<void()> onPass) {
  if (!onPass) return;
  if (!required) {
    onPass();
    return;
  }
  // A gate that is already closing does not block a new one; without that test a request made
  // during the closing would be lost.
  if (ParentalGate* shown = Instance(); shown && !shown->closing()) {
    engine::Log::Info("parental gate: already shown; the new request is dropped");
    return;
  }
  engine::GameObject* go = ShellOverlay::Instantiate(kPrefab);
  ParentalGate* gate = go ? go->GetComponent<ParentalGate>() : nullptr;
  if (!gate) {
    engine::Log::Warning("parental gate: cannot be shown; the request is dropped");
    if (go) engine::Destroy(go);
    return;
  }
  gate->onPass_ = std::move(onPass);
  engine::Log::Info("parental gate: shown");
}

void ParentalGate::Awake() {
  ClaimInstance(false);
  // With no spot found Holding stays false, so the gate can only be cancelled; with no ring it
  // still works but shows no progress.
  if (engine::GameObject* spot = gameObject()->FindChild(kSpotPath)) spot_ = spot->rectTransform();
  if (engine::GameObject* ring = gameObject()->FindChild(kRingPath)) ring_ = ring->GetComponent<engine::Image>();
}

void ParentalGate::OnEnable() {
  ShellOverlay::OnEnable();
  // Two fingers must both be seen, whatever the screen below asked for.
  multiTouchBefore_ = engine::Input::multiTouchEnabled();
  multiTouchChanged_ = true;
  engine::Input::SetMultiTouchEnabled(true);
}

void ParentalGate::RestoreMultiTouch() {
  // Pass, Cancel, OnDisable and OnDestroy all come here; the flag lets the first one act, so a
  // late OnDestroy cannot overwrite a setting made in the meantime.
  if (!multiTouchChanged_) return;
  multiTouchChanged_ = false;
  engine::Input::SetMultiTouchEnabled(multiTouchBefore_);
}

void ParentalGate::OnDisable() { RestoreMultiTouch(); }

void ParentalGate::OnDestroy() {
  RestoreMultiTouch();
  ReleaseInstance();
}

bool ParentalGate::Holding() {
  const engine::RectTransform* spot = spot_.Get();
  if (!spot) return false;
  // The star's hit area is the ring's circle, not its square box.
  auto onSpot = [spot](engine::Vector2 screen) {
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(spot, screen, local)) return false;
    const engine::Vector2 size = spot->size();
    const float radius = 0.5f * std::min(size.x, size.y);
    // A 200 by 160 box gives radius 80: the point (60, 60) lies in the box, but 7200 > 6400 puts
    // it off the star.
    return local.x * local.x + local.y * local.y <= radius * radius;
  };

  const int touches = engine::Input::touchCount();
  if (touches > 0) {
    mousePressOnSpot_ = false;
    if (touches != kFingers) return false;
    for (int i = 0; i < touches; ++i) {
      const engine::Touch t = engine::Input::GetTouch(i);
      if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) return false;
      if (!onSpot(t.position)) return false;
    }
    return true;
  }

  // The mouse: the press must begin on the star and stay on it.
  const engine::Vector2 mouse = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) mousePressOnSpot_ = onSpot(mouse);
  // Leaving the star clears the latch, and coming back with the button still down does not set it
  // again.
  if (!engine::Input::GetMouseButton(0) || !onSpot(mouse)) mousePressOnSpot_ = false;
  return mousePressOnSpot_;
}

void ParentalGate::Update() {
  if (closing()) return;
  if (BackPressed()) {
    Cancel();
    return;
  }
  if (Holding()) held_ += engine::Time::unscaledDeltaTime;
  else held_ = 0;
  if (engine::Image* ring = ring_.Get()) ring->fillAmount = std::clamp(held_ / kHoldSeconds, 0.0f, 1.0f);
  if (held_ >= kHoldSeconds) Pass();
}

void ParentalGate::Pass() {
  engine::Log::Info("parental gate: passed");
  std::function<void()> action = std::move(onPass_);
  // A moved-from std::function has no specified content, hence the explicit reset.
  onPass_ = nullptr;
  RestoreMultiTouch();
  Close();
  ReleaseInstance();
  // Last: the action may open another overlay (or end the app).
  if (action) action();
}

void ParentalGate::Cancel() {
  if (closing()) return;
  engine::Log::Info("parental gate: cancelled");
  onPass_ = nullptr;
  RestoreMultiTouch();
  Close();
  ReleaseInstance();
}

BRAMBLET_REGISTER(ParentalGate, "ParentalGate", engine::Component) {
  t.Method("Cancel", &ParentalGate::Cancel);
}

}  // namespace bramblet
