// The star-award service: counting displays that always end on the exact total (also for
// awards of 1 to 5 stars), the "n/m" displays, the video reward paid once, and one service per run.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "kit/shop.h"
#include "kit/wash_random.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::test::TestWorld;

// Drives the star service directly and compares two things that change at different times: the
// stored total, which is checked right after a call, and the text on screen, which is checked only
// after the world has been stepped. Each test gets its own world from the fixture, holding one
// service and three texts: a plain number, an "n/m" display and an empty one.
constexpr const char* kScene = R"({"version": 1, "kind": "scene", "objects": [
  {"name": "Shop", "components": [{"type": "Shop"}]},
  {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}], "children": [
    {"name": "One", "rect": {"sizeDelta": [300, 80]}, "components": [{"type": "Text", "text": "0"}]},
    {"name": "Two", "rect": {"sizeDelta": [300, 80]}, "components": [{"type": "Text", "text": "120/540"}]},
    {"name": "Empty", "rect": {"sizeDelta": [300, 80]}, "components": [{"type": "Text", "text": ""}]}]}]})";

class ShopTest : public ::testing::Test {
 protected:
  // The scene must be written before it is loaded and stepped before the instance is read. A
  // failed ASSERT here keeps the test body from running with a null shop.
  void SetUp() override {
    WashRandom::Seed(7);
    world.WriteContent("scenes/ShopScene.json", kScene);
    world.LoadScene("ShopScene");
    world.Step();
    shop = Shop::Instance();
    ASSERT_NE(shop, nullptr);
  }
  engine::Text* Text(const char* name) { return world.Find(std::string("Canvas/") + name)->GetComponent<engine::Text>(); }

  TestWorld world;
  Shop* shop = nullptr;
};

TEST_F(ShopTest, EveryAwardCountsUpAndEndsOnTheExactTotal) {
  // The awards share one world, so totals build up: after 1, 2 and 3 the total is 6 above the
  // start, and 5 then counts from there.
  for (int award : {1, 2, 3, 5, 6, 7, 50, 137, 1000}) {
    const int before = shop->gameData.TotalStars;
    shop->AnimiranjeDodavanjaZvezdica(award, Text("One"), "* ");
    EXPECT_EQ(shop->gameData.TotalStars, before + award);
    int last = before - 1;
    // Each step adds at least one star every 0.05 s, so an award of n ends within n steps.
    for (int frame = 0; frame < 60 * 60 && Text("One")->text != "* " + std::to_string(before + award); ++frame) {
      world.Step(0.05);
      // Skips the two characters of the "* " prefix, so "* 24" reads as 24.
      const int shown = std::stoi(Text("One")->text.substr(2));
      EXPECT_GE(shown, last) << award;  // never counts down
      EXPECT_LE(shown, before + award) << award;
      last = shown;
    }
    EXPECT_EQ(Text("One")->text, "* " + std::to_string(before + award)) << award;
    world.Advance(1.0);
    EXPECT_EQ(Text("One")->text, "* " + std::to_string(before + award)) << award;  // and stays there
  }
}

TEST_F(ShopTest, TheVideoRewardPaysFiftyOnceAndKeepsTheSlashPartOfADisplay) {
  shop->txtDispalyStars = {engine::Handle<engine::Text>(Text("Two")), engine::Handle<engine::Text>(Text("Empty"))};
  shop->bShopWatchVideo = true;
  // Matches the 120 in the scene's "120/540", so the count starts from what is shown.
  shop->gameData.TotalStars = 120;
  shop->FinishWatchingVideo(true);
  EXPECT_EQ(shop->gameData.TotalStars, 170);
  EXPECT_FALSE(shop->bShopWatchVideo);
  // Fifty stars at one or more per 0.05 s need at most 2.5 s.
  world.Advance(3.0, 0.05);
  EXPECT_EQ(Text("Two")->text, "170/540");
  EXPECT_EQ(Text("Empty")->text, "");
  shop->FinishWatchingVideo(true);  // no second payment
  EXPECT_EQ(shop->gameData.TotalStars, 170);

  // Without displays the award is stored and nothing counts.
  shop->txtDispalyStars.clear();
  shop->bShopWatchVideo = true;
  shop->FinishWatchingVideo(true);
  EXPECT_EQ(shop->gameData.TotalStars, 220);
  // A fresh GameData has to load the total, so 170 + 50 = 220 here shows that the award was
  // stored, not just held in the shop's memory.
  GameData next;
  next.Init();
  EXPECT_EQ(next.TotalStars, 220);

  engine::Log::ClearHistory();
  shop->WatchVideo();
  EXPECT_TRUE(engine::Log::HistoryContains("WATCH VIDEO"));
}

TEST_F(ShopTest, TheValueCountUpEndsOnStartPlusAddWithoutTouchingTheStars) {
  shop->txtFields = {engine::Handle<engine::Text>(Text("One"))};
  for (int add : {0, 1, 4, 33}) {
    shop->AnimiranjeDodavanjaVrednosti(10, add, "");
    // One step per unit plus a margin: 33 gets 1.85 s, and 0 still gets 0.2 s.
    world.Advance(add * 0.05 + 0.2, 0.05);
    EXPECT_EQ(Text("One")->text, std::to_string(10 + add));
  }
  EXPECT_EQ(shop->gameData.TotalStars, 0);
}

TEST_F(ShopTest, ALaterShopGivesWayToTheFirst) {
  shop->gameData.TotalStars = 42;
  // The same objects under another scene name bring in a second Shop, which must replace neither
  // the instance nor the 42 stars.
  world.WriteContent("scenes/ShopScene2.json", kScene);
  world.LoadScene("ShopScene2");
  world.Step();
  EXPECT_EQ(Shop::Instance(), shop);
  EXPECT_EQ(GameData::Current()->TotalStars, 42);
}

}  // namespace
}  // namespace bramblet
