// The blower, the shears, the wheel brush, the wax cloth, the polisher and the two pumps, played
// through the real pointer path on the real wash scene: each earns its stars from its own targets,
// and the faults of their first design stay mended (a foam spot is no branch, a missing leaf pile
// or wheel is skipped, the brush keeps going to the eighth hit, lookups of hidden parts hold).
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <vector>
#include <string>

#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/image.h"
#include "games/carwash/cleaning_cloth.h"
#include "games/carwash/gas_pump.h"
#include "games/carwash/leaf_blower.h"
#include "games/carwash/polisher.h"
#include "games/carwash/scene_paths.h"
#include "games/carwash/shears.h"
#include "games/carwash/tire_pump.h"
#include "games/carwash/wheel_brush.h"
#include "kit/sound_manager.h"
#include "tests/games/carwash/tool_drive.h"

namespace bramblet {
namespace {


using test::Finger;
using test::SeedKeeping;
using test::WashWorld;

engine::GameObject* Tool(WashWorld& /*w*/, const char* name) { return FindEvenHidden(std::string("Tools/") + name); }

bool Playing(engine::Handle<engine::AudioSource> SoundManager::*player) {
  SoundManager* s = SoundManager::Instance();
  engine::AudioSource* a = s ? (s->*player).Get() : nullptr;
  return a && a->isPlaying();
}

engine::Vector3 Pos(engine::GameObject* g) { return g->transform()->position(); }

// ---- leaf blower -------------------------------------------------------------------------------

int Blown(const LeafBlower* b) {
  int n = 0;
  for (int i = 0; i < LeafBlower::kPiles; ++i) n += b->Pile(i) ? 0 : 1;
  return n;
}

// Takes the blower's mouth to each pile of `piles` still there (a pile within reach of another
// may have gone with it); every pile visited is blown, one star each.
void BlowEach(WashWorld& w, Finger& f, LeafBlower* blower, std::initializer_list<int> piles) {
  for (int k : piles) {
    engine::GameObject* pile = FindInScene("CAR/Leaves/Leaves" + std::to_string(k));
    if (!pile || !blower->Pile(k - 1)) continue;
    f.Bring(blower->target.Get(), Pos(pile));
    w.world.Advance(0.4, 0.05);
    EXPECT_FALSE(blower->Pile(k - 1)) << k;
    EXPECT_EQ(w.gp().starsCleanLeaves, Blown(blower)) << k;
  }
}

TEST(LeafBlowerTest, EachPileWithinReachOfTheMouthIsBlownForOneStar) {
  const std::uint64_t seed = SeedKeeping({1});
  ASSERT_NE(seed, 0u);
  WashWorld w(seed);
  w.SkipDriveIn();
  w.gp().CleanLeaves();
  w.world.Step();
  engine::GameObject* tool = Tool(w, "LeafBlower");
  auto* blower = tool->GetComponent<LeafBlower>();
  ASSERT_NE(blower, nullptr);
  engine::GameObject* mouth = blower->target.Get();
  ASSERT_NE(mouth, nullptr);
  {
    // Out of reach: 2 units above the first pile nothing happens; the stream blows and stops
    // with the release.
    Finger f(w, tool);
    // Jumps (no test runs between them): over the roof, then 2 units above the first pile.
    f.To(f.at() + engine::Vector3{0, 3.0f, 0}, 1);
    f.Bring(mouth, Pos(FindInScene("CAR/Leaves/Leaves1")) + engine::Vector3{0, 2.0f, 0}, 1);
    w.world.Advance(0.7, 0.05);
    EXPECT_EQ(Blown(blower), 0);
    EXPECT_TRUE(Playing(&SoundManager::Air));
    EXPECT_TRUE(blower->Air.Get()->gameObject()->activeSelf());
    f.Up();
    EXPECT_FALSE(Playing(&SoundManager::Air));
    EXPECT_FALSE(blower->Air.Get()->gameObject()->activeSelf());
  }
  Finger f(w, tool);
  BlowEach(w, f, blower, {1, 2, 3, 4, 5});
  EXPECT_EQ(w.gp().starsCleanLeaves, 5);
  EXPECT_EQ(blower->FirstPileLeft(), -1);
  EXPECT_FALSE(tool->activeSelf());  // five stars put the blower away
  EXPECT_FALSE(Playing(&SoundManager::Air));
  w.world.Advance(1.6, 0.05);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(FindInScene("CAR/Leaves/Leaves" + std::to_string(k)), nullptr) << k;
  f.Up();
}

TEST(LeafBlowerTest, APileMissingFromTheVehicleIsSkipped) {
  const std::uint64_t seed = SeedKeeping({1});
  ASSERT_NE(seed, 0u);
  WashWorld w(seed);
  w.SkipDriveIn();
  engine::Destroy(FindInScene("CAR/Leaves/Leaves2"));
  w.world.Step();
  w.gp().CleanLeaves();
  w.world.Step();
  engine::GameObject* tool = Tool(w, "LeafBlower");
  auto* blower = tool->GetComponent<LeafBlower>();
  Finger f(w, tool);
  BlowEach(w, f, blower, {1, 3, 4, 5});
  f.Up();
  EXPECT_EQ(w.gp().starsCleanLeaves, 4);
  EXPECT_TRUE(blower->Pile(1));  // never there, never blown
  EXPECT_EQ(blower->FirstPileLeft(), -1);
}

// ---- shears ------------------------------------------------------------------------------------

// Where the finger must be for the shears' blades to close on `target`.
engine::Vector3 ShearsFingerFor(Shears* s, engine::Vector3 target) { return target + engine::Vector3{0.75f, 0, 0} + s->offPos; }

int Uncut(const Shears* s) { return static_cast<int>(std::count(s->BranchesToCut.begin(), s->BranchesToCut.end(), ',')); }

TEST(ShearsTest, EachBranchTouchedWhileDraggingIsCutAndFallsOffForOneStar) {
  const std::uint64_t seed = SeedKeeping({2});
  ASSERT_NE(seed, 0u);
  WashWorld w(seed);
  w.SkipDriveIn();
  w.gp().CutBranches();
  w.world.Step();
  engine::GameObject* tool = Tool(w, "Shears");
  auto* shears = tool->GetComponent<Shears>();
  ASSERT_NE(shears, nullptr);
  std::vector<engine::Handle<engine::GameObject>> branches;
  for (int k = 1; k <= 5; ++k) branches.emplace_back(FindInScene("CAR/Branches/branch" + std::to_string(k)));
  Finger f(w, tool);
  f.To(f.at() + engine::Vector3{0, 1.6f, 0}, 4);  // up, clear of the vehicle: the drag has begun
  for (int k = 1; k <= 5; ++k) {
    engine::Handle<engine::GameObject>& h = branches[static_cast<std::size_t>(k - 1)];
    // Cut (or cut and fallen off already): the branch is gone or falling.
    auto cut = [&h] { return !h.Get() || h.Get()->GetComponent<Branch>()->bCut; };
    // On the way the shears may cut others: each cut holds them 0.85 s before they follow again.
    if (!cut()) f.To(ShearsFingerFor(shears, Pos(h.Get())), 10);
    for (int t = 0; t < 12 && !cut(); ++t) w.world.Advance(0.5, 0.05);
    w.world.Advance(0.6, 0.05);
    EXPECT_TRUE(cut()) << k;
    EXPECT_EQ(shears->BranchesToCut.find("branch" + std::to_string(k) + ","), std::string::npos) << k;
    EXPECT_EQ(w.gp().starsCleanBranches, 5 - Uncut(shears)) << k;
  }
  EXPECT_EQ(w.gp().starsCleanBranches, 5);
  f.Up();
  w.world.Advance(3.0, 0.02);
  for (auto& h : branches) EXPECT_EQ(h.Get(), nullptr);  // each fell off the bottom
}

TEST(ShearsTest, OnlyAnUncutBranchTouchedWhileDraggingIsCut) {
  const std::uint64_t seed = SeedKeeping({2, 6});
  ASSERT_NE(seed, 0u);
  WashWorld w(seed);
  w.SkipDriveIn();
  w.gp().CutBranches();
  w.world.Step();
  engine::GameObject* tool = Tool(w, "Shears");
  auto* shears = tool->GetComponent<Shears>();
  engine::GameObject* spot = FindInScene("CAR/Bubbles")->transform()->GetChild(0)->gameObject();
  engine::GameObject* nozzle = FindEvenHidden("Tools2/WaterHose/Nozzle");
  engine::GameObject* branch = FindInScene("CAR/Branches/branch2");
  struct Case {
    const char* what;
    engine::GameObject* other;
    bool dragging;
    bool cutsBefore;
    bool cuts;
  };
  const Case cases[] = {
      {"a foam spot", spot, true, false, false},
      {"the hose's nozzle", nozzle, true, false, false},
      {"a branch under still shears", branch, false, false, false},
      {"a branch already falling", branch, true, true, false},
      {"a branch while dragging", branch, true, false, true},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.other, nullptr) << c.what;
    auto* collider = c.other->GetComponent<engine::Collider2D>();
    ASSERT_NE(collider, nullptr) << c.what;
    if (Branch* b = c.other->GetComponent<Branch>()) b->bCut = c.cutsBefore;
    shears->bDrag = c.dragging;
    shears->bEnableCut = true;
    shears->bEnableDrag = true;
    shears->OnTriggerStay2D(collider);
    EXPECT_EQ(!shears->bEnableCut, c.cuts) << c.what;
    shears->bDrag = false;  // the finger is lifted at once: a cut started still ends
    w.world.Advance(1.0, 0.05);
    EXPECT_EQ(w.gp().starsCleanBranches, c.cuts ? 1 : 0) << c.what;
  }
}

TEST(BranchTest, ACutBranchRisesThenFallsUnderItsGravity) {
  const std::uint64_t seed = SeedKeeping({2});
  WashWorld w(seed);
  w.SkipDriveIn();
  Branch* br = FindInScene("CAR/Branches/branch1")->GetComponent<Branch>();
  ASSERT_NE(br, nullptr);
  EXPECT_EQ(br->speedy, 3);
  auto* rt = br->gameObject()->rectTransform();
  const float y0 = rt->anchoredPosition.y;
  const float x0 = rt->anchoredPosition.x;
  br->bCut = true;
  w.world.Step(0.02);
  EXPECT_GE(br->speedx, -2);
  EXPECT_LE(br->speedx, 1);
  EXPECT_FLOAT_EQ(br->speedx, std::round(br->speedx));
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x - x0, br->speedx);  // one step of its drift
  float top = y0;
  engine::Handle<engine::GameObject> h(br->gameObject());
  for (int k = 0; k < 400 && h.Get(); ++k) {
    w.world.Step(0.02);
    if (h.Get()) top = std::max(top, h.Get()->rectTransform()->anchoredPosition.y);
  }
  EXPECT_GT(top, y0 + 15);  // it jumped up first (3 + 2.8 + … per step)
  EXPECT_EQ(h.Get(), nullptr);  // and was gone below the canvas
}

// ---- wheel brush -------------------------------------------------------------------------------

engine::GameObject* WheelMud(int k) {
  return FindInScene("CAR/Wheel" + std::to_string(k) + "/AnimationHolder/Mask/Wheel/WheelDirt0" + std::to_string(k));
}

TEST(WheelBrushTest, EightHitsCleanAWheelAndAlternatingWheelsNeedNoSecondPress) {
  const std::uint64_t seed = SeedKeeping({5});
  ASSERT_NE(seed, 0u);
  WashWorld w(seed);
  w.SkipDriveIn();
  w.gp().WheelBrush();
  w.world.Step();
  engine::GameObject* tool = Tool(w, "WheelBrush");
  auto* brush = tool->GetComponent<WheelBrush>();
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->LeftToBeCleaned, "Wheel1,Wheel2,");
  EXPECT_EQ(brush->dirtWheelStatus[2], 7);  // no third wheel
  engine::Handle<engine::GameObject> mud1(WheelMud(1)), mud2(WheelMud(2));
  ASSERT_NE(mud1.Get(), nullptr);
  ASSERT_NE(mud2.Get(), nullptr);
  Finger f(w, tool);
  // Seven hits on each wheel, then back to the first: the first design stopped polling here
  // until the finger was lifted.
  for (int k : {1, 2}) {
    f.To(test::Centre((k == 1 ? mud1 : mud2).Get()), 4);
    for (int t = 0; t < 200 && brush->dirtWheelStatus[static_cast<std::size_t>(k - 1)] < 7; ++t) f.Scrub(0.1);
    EXPECT_EQ(brush->dirtWheelStatus[static_cast<std::size_t>(k - 1)], 7);
    EXPECT_TRUE(Playing(&SoundManager::WheelBrush));
  }
  // Wheel 1 waited at seven hits, faded to a seventh; polling goes on and an eighth finishes it.
  ASSERT_NE(mud1.Get(), nullptr);
  const float faded = mud1.Get()->GetComponent<engine::Image>()->color.a;
  EXPECT_LT(faded, 0.3f);
  EXPECT_GT(faded, 0.1f);
  EXPECT_TRUE(brush->LeftToBeCleaned.find("Wheel1,") != std::string::npos);
  for (auto* mud : {&mud1, &mud2}) {
    if (!mud->Get()) continue;  // finished while the finger stayed on it
    f.To(test::Centre(mud->Get()), 4);
    f.Scrub(1.0);
    EXPECT_EQ(mud->Get(), nullptr) << brush->dirtWheelStatus[0] << "," << brush->dirtWheelStatus[1];
  }
  EXPECT_EQ(w.gp().starsCleanWheelBrush, 5);
  EXPECT_EQ(brush->LeftToBeCleaned, "");
  f.Up();
  EXPECT_FALSE(Playing(&SoundManager::WheelBrush));
}

TEST(WheelBrushTest, TheDustRisesOnlyWhileHitsFollowEachOther) {
  const std::uint64_t seed = SeedKeeping({5});
  WashWorld w(seed);
  w.SkipDriveIn();
  w.gp().WheelBrush();
  w.world.Step();
  engine::GameObject* tool = Tool(w, "WheelBrush");
  auto* brush = tool->GetComponent<WheelBrush>();
  Finger f(w, tool);
  f.To(test::Centre(WheelMud(1)), 4);
  f.Scrub(0.8);
  engine::ParticleSystem* dust = brush->psDirt[0].Get();
  ASSERT_NE(dust, nullptr);
  EXPECT_TRUE(dust->emission.enabled);
  // Away from the wheels the next poll without a hit stops it.
  f.To(test::Centre(WheelMud(1)) + engine::Vector3{0, 2.5f, 0}, 3);
  f.Scrub(0.6);
  EXPECT_FALSE(dust->emission.enabled);
  f.Up();
}

TEST(WheelBrushTest, AVehicleWithOneWheelIsBrushedWithoutTheOther) {
  const std::uint64_t seed = SeedKeeping({5});
  WashWorld w(seed);
  w.SkipDriveIn();
  engine::Destroy(FindInScene("CAR/Wheel2"));
  w.world.Step();
  w.gp().WheelBrush();
  w.world.Step();
  engine::GameObject* tool = Tool(w, "WheelBrush");
  auto* brush = tool->GetComponent<WheelBrush>();
  EXPECT_EQ(brush->LeftToBeCleaned, "Wheel1,");
  EXPECT_EQ(brush->dirtWheelStatus[1], 7);
  EXPECT_FALSE(brush->HasWheel(2));
  engine::Handle<engine::GameObject> mud(WheelMud(1));
  Finger f(w, tool);
  f.To(test::Centre(mud.Get()), 4);
  for (int t = 0; t < 60 && mud.Get(); ++t) f.Scrub(0.1);
  f.Up();
  EXPECT_EQ(mud.Get(), nullptr);
  EXPECT_EQ(brush->LeftToBeCleaned, "");
  EXPECT_TRUE(brush->AllClean());
  EXPECT_EQ(brush->dirtWheelStatus[1], 7);  // the missing wheel was never counted
}

// ---- wax cloth and polisher --------------------------------------------------------------------

engine::GameObject* Wax(int k) { return FindInScene("CAR/Mask/Wax/Wax" + std::to_string(k)); }
float Alpha(engine::GameObject* g) { return g->GetComponent<engine::Image>()->color.a; }

// Rubs each wax part in turn until `done(part)`.
void RubEach(WashWorld& w, engine::GameObject* tool, const std::function<bool(int)>& done) {
  Finger f(w, tool);
  for (int k = 1; k <= 5; ++k) {
    f.To(test::Centre(Wax(k)), 4);
    for (int t = 0; t < 40 && !done(k); ++t) f.Scrub(0.1);
    w.world.Advance(0.4, 0.05);
  }
  f.Up();
}

TEST(WaxToolsTest, TheClothWaxesInFourHitsAndThePolisherBuffsItOffWithSparkles) {
  const std::uint64_t seed = SeedKeeping({8});
  ASSERT_NE(seed, 0u);
  WashWorld w(seed);
  w.SkipDriveIn();
  w.mover().bMoveDown = true;  // row two is in the second bay
  w.world.Advance(9.0, 0.05);
  w.gp().PolishCar();  // polishing bare paint does nothing
  w.world.Step();
  auto* polisher = Tool(w, "Polisher")->GetComponent<Polisher>();
  ASSERT_NE(polisher, nullptr);
  EXPECT_EQ(polisher->LeftToBeCleaned, "");
  {
    Finger f(w, Tool(w, "Polisher"));
    f.To(test::Centre(Wax(1)), 4);
    f.Scrub(1.5);
    f.Up();
  }
  EXPECT_EQ(w.gp().starsPolishCar, 0);
  EXPECT_FLOAT_EQ(Alpha(Wax(1)), 0);

  w.gp().WaxCar();
  w.world.Step();
  engine::GameObject* clothTool = Tool(w, "CleaningCloth");
  auto* cloth = clothTool->GetComponent<CleaningCloth>();
  ASSERT_NE(cloth, nullptr);
  RubEach(w, clothTool, [cloth](int k) { return cloth->waxStatus[static_cast<std::size_t>(k - 1)] >= 4; });
  EXPECT_EQ(w.gp().starsWaxCar, 5);
  EXPECT_EQ(cloth->LeftToBeCleaned, "");
  for (int k = 1; k <= 5; ++k) {
    EXPECT_GE(Alpha(Wax(k)), 0.9f) << k;
    EXPECT_EQ(polisher->waxStatus[static_cast<std::size_t>(k - 1)], 0) << k;
  }

  w.gp().PolishCar();
  w.world.Step();
  EXPECT_EQ(polisher->LeftToBeCleaned, "Wax1,Wax2,Wax3,Wax4,Wax5,");
  RubEach(w, Tool(w, "Polisher"), [polisher](int k) { return polisher->waxStatus[static_cast<std::size_t>(k - 1)] < 0; });
  EXPECT_EQ(w.gp().starsPolishCar, 5);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_LE(Alpha(Wax(k)), 0.1f) << k;
    engine::ParticleSystem* sp = polisher->psSparkles[static_cast<std::size_t>(k - 1)].Get();
    ASSERT_NE(sp, nullptr);
    EXPECT_TRUE(sp->emission.enabled) << k;
  }

  // One more cloth hit anywhere turns every sparkle off and takes the polish stars back.
  w.gp().WaxCar();
  w.world.Step();
  {
    Finger f(w, clothTool);
    f.To(test::Centre(Wax(2)), 4);
    f.Scrub(0.7);
    f.Up();
  }
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(polisher->psSparkles[static_cast<std::size_t>(k - 1)].Get()->emission.enabled) << k;
  EXPECT_EQ(polisher->waxStatus[1], 0);
  w.gp().PolishCar();
  w.world.Step();
  EXPECT_EQ(polisher->LeftToBeCleaned, "Wax2,");  // listed once, however often it was shown
}

// ---- tyre pump ---------------------------------------------------------------------------------

struct PumpWash {
  explicit PumpWash(std::uint64_t seed) : w(seed) {
    w.SkipDriveIn();
    w.mover().bMoveDown = true;
    w.world.Advance(9.0, 0.05);
    w.gp().InflateTyres();
    w.world.Step();
    tool = Tool(w, "TirePump");
    pump = tool->GetComponent<TirePump>();
  }
  engine::Vector3 Valve(int k) { return Pos(FindInScene("CAR/Wheel" + std::to_string(k) + "/Valwe")); }
  WashWorld w;
  engine::GameObject* tool = nullptr;
  TirePump* pump = nullptr;
};

TEST(TirePumpTest, DockedAtAValveItFillsTheTyreInEightPumps) {
  const std::uint64_t seed = SeedKeeping({10});
  ASSERT_NE(seed, 0u);
  PumpWash p(seed);
  ASSERT_NE(p.pump, nullptr);
  EXPECT_EQ(p.pump->LeftToBeCleaned, "Wheel1,Wheel2,");
  engine::GameObject* picture = FindInScene("CAR/Wheel1/AnimationHolder/Mask/Wheel");
  const float y0 = picture->rectTransform()->anchoredPosition.y;
  EXPECT_LT(y0, 0);  // flat: the picture sits low in its mask
  {
    Finger f(p.w, p.tool);
    f.Bring(p.pump->PumpTip.Get(), p.Valve(1), 2);
    f.Up();
  }
  EXPECT_TRUE(p.pump->bPumping);
  p.w.world.Advance(8.0, 0.05);
  EXPECT_EQ(p.pump->wheelInflated[0], 8);
  EXPECT_FLOAT_EQ(picture->rectTransform()->anchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(FindInScene("CAR/Wheel1/AnimationHolder/FlatTire")->transform()->localScale().x, 0.5f);
  EXPECT_EQ(p.pump->LeftToBeCleaned, "Wheel2,");
  EXPECT_FALSE(p.pump->bPumping);  // it let go by itself
  // A full tyre no longer docks the pump; the second wheel docks it by the wheel's own place.
  engine::Vector3 wheel2 = Pos(FindInScene("CAR/Wheel2"));
  {
    Finger f(p.w, p.tool);
    f.Bring(p.pump->PumpTip.Get(), wheel2, 2);
    f.Up();
  }
  p.w.world.Advance(8.0, 0.05);
  EXPECT_EQ(p.pump->wheelInflated[1], 8);
  EXPECT_EQ(p.w.gp().starsInflateTires, 5);
  EXPECT_EQ(p.pump->LeftToBeCleaned, "");
}

TEST(TirePumpTest, PullingItOffKeepsTheCountAndDockingAgainGoesOn) {
  const std::uint64_t seed = SeedKeeping({10});
  PumpWash p(seed);
  {
    Finger f(p.w, p.tool);
    f.Bring(p.pump->PumpTip.Get(), p.Valve(1), 2);
    f.Up();
  }
  p.w.world.Advance(2.2, 0.05);  // glide, 0.1 s, then pumps at 0, 0.83, 1.66 s
  EXPECT_EQ(p.pump->wheelInflated[0], 3);
  {
    Finger f(p.w, p.tool);  // the press pulls it off (a pump under way may still end)
    f.To(f.at() + engine::Vector3{2.5f, 1.5f, 0}, 6);
    p.w.world.Advance(1.0, 0.05);
    f.Up();
  }
  EXPECT_FALSE(p.pump->bPumping);
  const int pumped = p.pump->wheelInflated[0];
  EXPECT_GE(pumped, 3);
  EXPECT_LE(pumped, 4);
  p.w.world.Advance(2.0, 0.05);
  EXPECT_EQ(p.pump->wheelInflated[0], pumped);  // off the valve, nothing more
  {
    Finger f(p.w, p.tool);
    f.Bring(p.pump->PumpTip.Get(), p.Valve(1), 2);
    f.Up();
  }
  p.w.world.Advance(6.0, 0.05);
  EXPECT_EQ(p.pump->wheelInflated[0], 8);
}

TEST(TirePumpTest, AVehicleWithOneWheelListsOnlyThatWheel) {
  const std::uint64_t seed = SeedKeeping({10});
  WashWorld w(seed);
  w.SkipDriveIn();
  engine::Destroy(FindInScene("CAR/Wheel2"));
  w.world.Step();
  w.mover().bMoveDown = true;
  w.world.Advance(9.0, 0.05);
  w.gp().InflateTyres();
  w.world.Step();
  auto* pump = Tool(w, "TirePump")->GetComponent<TirePump>();
  EXPECT_EQ(pump->LeftToBeCleaned, "Wheel1,");
  w.world.Advance(1.0, 0.05);  // the docking test looks at wheel 1 only
  EXPECT_FALSE(pump->bPumping);
}

// ---- fuel pump ---------------------------------------------------------------------------------

TEST(GasPumpTest, DockedAtTheTankItEarnsAStarASecondUpToFive) {
  const std::uint64_t seed = SeedKeeping({11});
  ASSERT_NE(seed, 0u);
  WashWorld w(seed);
  w.SkipDriveIn();
  w.mover().bMoveDown = true;
  w.world.Advance(9.0, 0.05);
  w.gp().Fuel();
  w.world.Step();
  engine::GameObject* tool = Tool(w, "GasPump");
  auto* pump = tool->GetComponent<GasPump>();
  ASSERT_NE(pump, nullptr);
  engine::GameObject* tank = FindInScene("CAR/Mask/FuelTank");
  ASSERT_NE(tank, nullptr);
  const engine::Vector3 tipAtRest = Pos(pump->NozzleTip.Get()) - Pos(tool);
  Finger f(w, tool);
  f.Bring(pump->NozzleTip.Get(), Pos(tank), 8);
  EXPECT_TRUE(pump->bTanking);
  for (int t = 0; t < 60 && pump->fuel < 2; ++t) w.world.Advance(0.1, 0.05);
  EXPECT_TRUE(Playing(&SoundManager::Fuel));
  EXPECT_EQ(pump->fuel, 2);
  EXPECT_EQ(w.gp().starsFuel, 2);
  // Pulled out: the count stays and the flow stops.
  const int kept = pump->fuel;
  f.Up();
  Finger g(w, tool);
  g.To(g.at() + engine::Vector3{1.0f, 0.5f, 0}, 4);
  w.world.Advance(1.0, 0.05);
  EXPECT_FALSE(pump->bTanking);
  EXPECT_FALSE(Playing(&SoundManager::Fuel));
  EXPECT_EQ(pump->fuel, kept);
  // The spout is back where it was before the insertion.
  const engine::Vector3 tipNow = Pos(pump->NozzleTip.Get()) - Pos(tool);
  EXPECT_NEAR(tipNow.x, tipAtRest.x, 1e-3);
  EXPECT_NEAR(tipNow.y, tipAtRest.y, 1e-3);
  g.Bring(pump->NozzleTip.Get(), Pos(tank), 8);
  w.world.Advance(7.0, 0.05);
  EXPECT_EQ(pump->fuel, 5);
  EXPECT_EQ(w.gp().starsFuel, 5);
  g.Up();
}

TEST(GasPumpTest, PutAwayWhileTankingItResetsItsNozzleButKeepsTheFuel) {
  const std::uint64_t seed = SeedKeeping({11});
  WashWorld w(seed);
  w.SkipDriveIn();
  w.mover().bMoveDown = true;
  w.world.Advance(9.0, 0.05);
  w.gp().Fuel();
  w.world.Step();
  engine::GameObject* tool = Tool(w, "GasPump");
  auto* pump = tool->GetComponent<GasPump>();
  Finger f(w, tool);
  f.Bring(pump->NozzleTip.Get(), Pos(FindInScene("CAR/Mask/FuelTank")), 8);
  w.world.Advance(2.5, 0.05);
  f.Up();
  const int kept = pump->fuel;
  EXPECT_GE(kept, 1);
  pump->DisableGasPump();
  w.world.Advance(1.5, 0.05);
  EXPECT_FALSE(tool->activeSelf());
  EXPECT_FALSE(pump->bTanking);
  EXPECT_TRUE(pump->bEnableDrag);
  EXPECT_EQ(pump->fuel, kept);
  EXPECT_EQ(w.gp().starsFuel, kept);
  EXPECT_FALSE(Playing(&SoundManager::Fuel));
  EXPECT_FLOAT_EQ(pump->NozzleMask.Get()->rectTransform()->anchoredPosition.x, 0);
}

}  // namespace
}  // namespace bramblet

namespace bramblet {
namespace {

// Every vehicle's tank and valves lie where the pumps can bring their tips, within the bounds
// the pumps are kept in: a wash that draws the pumps can always be finished.
TEST(PumpReachTest, EveryVehiclesTankAndValvesAreWithinReach) {
  const std::uint64_t seed = SeedKeeping({10, 11});
  ASSERT_NE(seed, 0u);
  WashWorld w(seed);
  MoveVehicle& mover = w.mover();
  engine::GameObject* gas = FindEvenHidden("Tools/GasPump");
  engine::GameObject* tyre = FindEvenHidden("Tools/TirePump");
  ASSERT_NE(gas, nullptr);
  ASSERT_NE(tyre, nullptr);
  const engine::Vector3 nozzleTip = Pos(gas->FindChild("NozzleMask/NozzleTip")) - Pos(gas);
  const engine::Vector3 pumpTip = Pos(tyre->FindChild("PumpTip")) - Pos(tyre);
  engine::Transform* holder = mover.newVehicle.Get()->transform()->parent();
  for (int k = 0; k < MoveVehicle::kVehicleCount; ++k) {
    auto prefab = engine::Assets::Load<engine::Prefab>(mover.VEHICLES[static_cast<std::size_t>(k)]);
    ASSERT_TRUE(prefab && prefab->root()) << k;
    engine::GameObject* v = engine::Instantiate(prefab->root(), holder);
    const float s = mover.VehicleScale[static_cast<std::size_t>(k)];
    v->transform()->SetLocalScale({s, s, 1});
    v->transform()->SetPosition(mover.carPos);
    w.world.Step();
    const engine::Vector3 tank = Pos(v->FindChild("Mask/FuelTank"));
    const engine::Vector3 gasAt = tank - nozzleTip;
    EXPECT_GE(gasAt.y, -1.0f - 0.25f) << "vehicle " << k;
    EXPECT_LE(gasAt.y, 2.2f + 0.25f) << "vehicle " << k;
    EXPECT_LE(std::fabs(gasAt.x), 4.5f + 0.25f) << "vehicle " << k;
    for (int wheel = 1; wheel <= 2; ++wheel) {
      engine::GameObject* valve = v->FindChild("Wheel" + std::to_string(wheel) + "/Valwe");
      ASSERT_NE(valve, nullptr) << k;
      const engine::Vector3 tyreAt = Pos(valve) - pumpTip;
      EXPECT_GE(tyreAt.y, -2.0f - 0.5f) << "vehicle " << k << " wheel " << wheel;
      EXPECT_LE(tyreAt.y, 2.5f) << "vehicle " << k << " wheel " << wheel;
    }
    engine::Destroy(v);
    w.world.Step();
  }
}

}  // namespace
}  // namespace bramblet
