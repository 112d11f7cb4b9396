#pragma once
// A wash scene on the real content: seeded tool choice, a chosen vehicle, and helpers that put a
// finger on a world point of the wash.

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "games/carwash/gameplay.h"
#include "games/carwash/move_vehicle.h"
#include "kit/game_data.h"
#include "kit/wash_random.h"
#include "tests/support/test_world.h"

namespace bramblet::test {

inline engine::test::TestWorldOptions WashContent() {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  // Small: the drawing of every frame is most of a headless frame's cost.
  o.screenWidth = 320;
  o.screenHeight = 200;
  return o;
}

class WashWorld {
 public:
  // Loads "Gameplay" with the tool choice of `seed` and vehicle `vehicleNo` (counted from 1).
  explicit WashWorld(std::uint64_t seed, int vehicleNo = 1) : world(WashContent()) {
    WashRandom::Seed(seed);
    world.LoadScene("Gameplay");
    if (GameData* d = GameData::Current(); d && d->ActiveItemNo != vehicleNo) {
      d->ActiveItemNo = vehicleNo;
      world.LoadScene("Gameplay");  // the garage chose before the wash scene loads
    }
    world.Step();
  }
  Gameplay& gp() { return *Gameplay::Instance(); }
  MoveVehicle& mover() { return *MoveVehicle::Instance(); }
  engine::GameObject* Find(const std::string& path) { return world.Find(path); }

  // The top-left screen pixel of a world point.
  engine::Vector2 Screen(engine::Vector3 world_) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world_);
    return {s.x, static_cast<float>(world.engine().screenHeight()) - s.y};
  }
  // Past the drive-in: row 1 is shown and input is free.
  void SkipDriveIn() { world.Advance(4.5, 0.05); }

  engine::test::TestWorld world;
};

}  // namespace bramblet::test
