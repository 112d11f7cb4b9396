#pragma once
// Steps of the shell's overlays as a person does them on the injected clock: hold the gate's
// star with two fingers or the mouse, find an overlay's buttons on the screen.

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "kit/parental_gate.h"
#include "kit/quit_question.h"
#include "tests/support/test_world.h"

namespace bramblet::gatetest {

// Frames of 1/20 s: the gate counts the clock's steps, and drawing the overlay's full-screen
// shade every frame is what a test's time goes into.
inline constexpr double kStep = 1.0 / 20.0;
inline void Wait(engine::test::TestWorld& world, double seconds) { world.Advance(seconds, kStep); }

// The middle of an interface object in top-left screen pixels, as taps are given.
inline engine::Vector2 ScreenPoint(engine::test::TestWorld& world, const std::string& path) {
  engine::Canvas::ForceUpdateCanvases();
  engine::GameObject* go = world.Find(path);
  if (!go) return {-1, -1};
  engine::Vector2 c[4];
  go->rectTransform()->GetWorldCorners(c);
  return {(c[0].x + c[2].x) * 0.5f, static_cast<float>(world.engine().screenHeight()) - (c[0].y + c[2].y) * 0.5f};
}

// The gate's star, and a point `dx` pixels to its side.
inline engine::Vector2 Star(engine::test::TestWorld& world, float dx = 0) {
  engine::Vector2 p = ScreenPoint(world, "ParentalGate/Body/Spot");
  return {p.x + dx, p.y};
}

inline bool GateShown() { return ParentalGate::Instance() != nullptr && !ParentalGate::Instance()->closing(); }
inline bool QuestionShown() { return QuitQuestion::Instance() != nullptr && !QuitQuestion::Instance()->closing(); }

// Two fingers on the star (a little apart) for `seconds`, then both lift.
inline void HoldTwoFingers(engine::test::TestWorld& world, double seconds) {
  world.FingerDown(0, Star(world, -40));
  world.FingerDown(1, Star(world, 40));
  Wait(world, seconds);
  world.FingerUp(0);
  world.FingerUp(1);
  world.Step();
}

// The way a grown-up passes: two fingers, a little longer than the hold.
inline void PassGate(engine::test::TestWorld& world) { HoldTwoFingers(world, ParentalGate::kHoldSeconds + 0.1); }

}  // namespace bramblet::gatetest
