#pragma once
// Driving a hand tool of the wash with one finger: press on the tool, then move the finger so
// that a working point of the tool (its mouth, its tip, the finger itself) lands on a target.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "games/carwash/gameplay.h"
#include "tests/games/carwash/wash_world.h"

namespace bramblet::test {

inline engine::Vector3 Centre(engine::GameObject* g) {
  engine::Vector2 c[4];
  g->rectTransform()->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
}

// The first seed (from `from`) whose wash keeps every tool of `codes`.
inline std::uint64_t SeedKeeping(std::initializer_list<int> codes, std::uint64_t from = 1) {
  for (std::uint64_t seed = from; seed < from + 300; ++seed) {
    WashWorld w(seed);
    bool all = true;
    for (int c : codes) all = all && !Gameplay::Listed(w.gp().RemovedToolsList, c);
    if (all) return seed;
  }
  return 0;
}

class Finger {
 public:
  Finger(WashWorld& w, engine::GameObject* tool) : w_(w), at_(tool->transform()->position()) {
    at_.z = 0;
    w_.world.FingerDown(1, w_.Screen(at_));
    w_.world.Step(0.05);
  }
  // Straight to a world point in `steps` moves of `dt` seconds each.
  void To(engine::Vector3 goal, int steps = 6, double dt = 0.05) {
    const engine::Vector3 from = at_;
    for (int k = 1; k <= steps; ++k) {
      at_ = from + (goal - from) * (static_cast<float>(k) / steps);
      at_.z = 0;
      w_.world.FingerMove(1, w_.Screen(at_));
      w_.world.Step(dt);
    }
  }
  // Moves until `point` (a part of the dragged tool) is on `goal`; a tool that trails the finger
  // needs a few rounds.
  void Bring(engine::GameObject* point, engine::Vector3 goal, int rounds = 6, int steps = 3) {
    for (int k = 0; k < rounds && point; ++k) {
      const engine::Vector3 p = point->transform()->position();
      To(at_ + engine::Vector3{goal.x - p.x, goal.y - p.y, 0}, steps);
      w_.world.Advance(0.2, 0.05);
    }
  }
  // Small circles around the finger's place for `seconds` (a child scrubbing).
  void Scrub(double seconds) {
    const engine::Vector3 c = at_;
    for (double t = 0; t < seconds; t += 0.05) {
      const float a = static_cast<float>(t * 12);
      at_ = c + engine::Vector3{0.04f * std::cos(a), 0.04f * std::sin(a), 0};
      w_.world.FingerMove(1, w_.Screen(at_));
      w_.world.Step(0.05);
    }
    at_ = c;
  }
  void Up() {
    w_.world.FingerUp(1);
    w_.world.Step(0.05);
  }
  engine::Vector3 at() const { return at_; }

 private:
  WashWorld& w_;
  engine::Vector3 at_;
};

}  // namespace bramblet::test
