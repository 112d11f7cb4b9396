// The water tools and the sponge, played through the real pointer path: the hose's jet washes a
// dirt patch in four hits for one star, the hose never tears at the test drive's top speed, the
// gun's stains fade and earn their stars, and a foam spot under a resting sponge counts once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/image.h"
#include "games/carwash/scene_paths.h"
#include "games/carwash/water_hose.h"
#include "tests/games/carwash/wash_world.h"

namespace bramblet {
namespace {

using test::WashWorld;

engine::Vector3 Centre(engine::GameObject* g) {
  engine::Vector2 c[4];
  g->rectTransform()->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
}

std::uint64_t SeedWhere(bool (*keep)(const std::string&)) {
  for (std::uint64_t seed = 1; seed < 200; ++seed) {
    WashWorld w(seed);
    if (keep(w.gp().RemovedToolsList)) return seed;
  }
  return 0;
}

TEST(WaterHoseTest, TheJetWashesADirtPatchInFourHitsForOneStar) {
  WashWorld w(21);
  w.SkipDriveIn();
  w.gp().CleanDirt();
  w.world.Step();
  WaterHose* hose = w.gp().waterHose.Get();
  ASSERT_NE(hose, nullptr);
  ASSERT_TRUE(hose->IsOut());
  engine::GameObject* dirt = FindInScene("CAR/Mask/Dirt/Dirt1");
  ASSERT_NE(dirt, nullptr);
  const engine::Vector3 target = Centre(dirt);

  w.world.FingerDown(1, w.Screen(hose->transform()->position()));
  w.world.Step();
  for (int k = 0; k < 8 && FindInScene("CAR/Mask/Dirt/Dirt1"); ++k) {
    // Aim: put the jet's end on the patch from where the nozzle now points.
    const engine::Vector3 tip = hose->testPos.Get()->transform()->position();
    const engine::Vector3 nozzle = hose->transform()->position();
    engine::Vector3 goal = target - (tip - nozzle);
    w.world.FingerMove(1, w.Screen(goal));
    w.world.Advance(0.6, 0.05);
  }
  w.world.Advance(1.5, 0.05);
  EXPECT_EQ(FindInScene("CAR/Mask/Dirt/Dirt1"), nullptr);
  EXPECT_GE(w.gp().starsCleanDirt, 1);
  EXPECT_EQ(hose->LeftToBeCleaned.find("Dirt1,"), std::string::npos);
  EXPECT_GT(hose->washedPercent, 0);  // the sheet of water ran
  w.world.FingerUp(1);
  w.world.Advance(1.2, 0.05);
  auto* water = FindInScene("CAR/MaskWater/Water")->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(water->color.a, 0);  // and faded out after the release
}

TEST(WaterHoseTest, TheHoseHoldsTogetherUnderFastDragsAtTheTopTimeScale) {
  WashWorld w(22);
  w.SkipDriveIn();
  w.gp().CleanDirt();
  w.world.Step();
  WaterHose* hose = w.gp().waterHose.Get();
  ASSERT_NE(hose, nullptr);
  engine::Time::timeScale = 3;
  w.world.FingerDown(1, w.Screen(hose->transform()->position()));
  w.world.Step();
  const auto& links = hose->Segments();
  ASSERT_EQ(links.size(), 32u);  // the reel's link, thirty copies, the nozzle
  float worst = 0;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    const float a = frame * 0.15f;
    w.world.FingerMove(1, w.Screen({2.75f + 5.25f * std::cos(a), 0.5f + 1.5f * std::sin(2 * a), 0}));
    w.world.Step(1.0 / 60);
    if (frame % 10) continue;
    for (std::size_t i = 1; i + 1 < links.size(); ++i) {
      const engine::Vector3 p = links[i].Get()->transform()->position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << i;
      const float d = engine::Vector3::Distance(p, links[i - 1].Get()->transform()->position());
      worst = std::max(worst, d);
    }
  }
  engine::Time::timeScale = 1;
  EXPECT_LT(worst, 0.38f + 0.05f);  // every link stays within its joint length
}

TEST(WaterGunTest, EachStainFadesOutOnceAndEarnsItsStar) {
  const std::uint64_t seed = SeedWhere([](const std::string& removed) { return !Gameplay::Listed(removed, 4); });
  ASSERT_NE(seed, 0u);
  WashWorld w(seed);
  w.SkipDriveIn();
  w.gp().CleanStains();
  w.world.Step();
  WaterGun* gun = w.gp().waterGun.Get();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->LeftToBeCleaned, "stain1,stain2,stain3,stain4,stain5,");
  w.world.FingerDown(1, w.Screen(gun->transform()->position()));
  w.world.Step();
  for (int s = 0; s < 5; ++s) {
    engine::GameObject* stain = FindInScene("CAR/Mask/Stains/stain" + std::to_string(s + 1));
    ASSERT_NE(stain, nullptr);
    for (int k = 0; k < 6 && !gun->stainHit[s]; ++k) {
      const engine::Vector3 jet = gun->splash2.Get()->transform()->position();
      const engine::Vector3 goal = Centre(stain) - (jet - gun->transform()->position());
      w.world.FingerMove(1, w.Screen(goal));
      w.world.Advance(0.5, 0.05);
    }
  }
  w.world.Advance(1.0, 0.05);
  EXPECT_EQ(w.gp().starsCleanStains, 5);
  EXPECT_EQ(gun->LeftToBeCleaned, "");
  // The fifth star put the gun away and its button no longer works.
  w.world.FingerUp(1);
  w.world.Advance(1.5, 0.05);
  EXPECT_FALSE(gun->IsOut());
}

TEST(SpongeTest, AFoamSpotUnderARestingSpongeCountsOnce) {
  const std::uint64_t seed = SeedWhere([](const std::string& removed) { return !Gameplay::Listed(removed, 6); });
  ASSERT_NE(seed, 0u);
  WashWorld w(seed);
  w.SkipDriveIn();
  w.gp().Bubbles();
  w.world.Step();
  engine::GameObject* sponge = w.Find("Tools/Sponge");
  ASSERT_NE(sponge, nullptr);
  engine::GameObject* holder = FindInScene("CAR/Bubbles");
  ASSERT_NE(holder, nullptr);
  const engine::Vector3 spot = holder->transform()->GetChild(0)->position();
  w.world.FingerDown(1, w.Screen(sponge->transform()->position()));
  w.world.Step();
  for (int k = 1; k <= 10; ++k) {  // a drag onto the spot, then the finger rests there
    const engine::Vector3 from = sponge->transform()->position();
    w.world.FingerMove(1, w.Screen(from + (spot - from) * (k / 10.0f)));
    w.world.Step(0.05);
  }
  w.world.Advance(0.5, 0.05);
  const int after = w.gp().bubblesCount;
  EXPECT_GE(after, 1);
  w.world.Advance(3.0, 0.05);  // thirty more tests of the same place
  EXPECT_EQ(w.gp().bubblesCount, after);
  w.world.FingerUp(1);
  w.world.Step();
}

}  // namespace
}  // namespace bramblet
