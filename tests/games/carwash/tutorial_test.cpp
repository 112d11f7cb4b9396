// The help hand in the wash, on the real scene: the first wash's short waits, the hint at the
// button that glows next, the demonstration of the tool that is out, and the hand hidden while
// the child acts; plus the to-do list split it picks its targets from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "games/carwash/gameplay.h"
#include "games/carwash/tutorial.h"
#include "kit/game_data.h"
#include "tests/games/carwash/wash_world.h"

namespace bramblet {
namespace {

TEST(TutorialList, SplitKeepsTheEmptyEntryAfterTheLastComma) {
  struct Case {
    const char* list;
    std::vector<std::string> parts;
  };
  for (const Case& c : {Case{"", {}}, Case{"Dirt1,", {"Dirt1", ""}}, Case{"Dirt1,Dirt3,", {"Dirt1", "Dirt3", ""}},
                        Case{"Dirt2", {"Dirt2"}}, Case{",,", {"", "", ""}}}) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(Tutorial::SplitList(c.list), c.parts);
  }
}

// Seed 25 leaves the hose, the gun, the sponge and the rotating brush in row 1; the hose's
// button ("btnCleanDirt") glows first.
class WashHandTest : public ::testing::Test {
 protected:
  WashHandTest() : wash(25) {}
  TutorialFlags& Flags() { return GameData::Current()->tutorial; }
  test::WashWorld wash;
};

TEST_F(WashHandTest, FirstWashHintsTheNextButtonThenShowsTheToolOut) {
  ASSERT_EQ(GameData::Current()->TutorialShown, 0);
  engine::Log::Capture log;
  wash.world.Advance(4.3, 0.05);  // the row shows at 3.8 s; the first wash then waits 1 s
  EXPECT_EQ(log.Count("help hand: button"), 0u);
  wash.world.Advance(0.8, 0.05);
  EXPECT_EQ(log.Count("help hand: button btnCleanDirt"), 1u);
  EXPECT_EQ(Flags().tutorialState, "buttons");
  // One hint per putting-away of the tools: none again while the child still chooses.
  wash.world.Advance(6.0, 0.05);
  EXPECT_EQ(log.Count("help hand: button"), 1u);

  wash.gp().CleanDirt();
  EXPECT_EQ(Flags().tutorialState, "clean_dirt");
  EXPECT_FALSE(Flags().bPause);
  wash.world.Advance(2.0, 0.05);  // the first wash's period is 2.5 s
  EXPECT_EQ(log.Count("help hand: shows clean_dirt"), 0u);
  wash.world.Advance(0.8, 0.05);
  EXPECT_EQ(log.Count("help hand: shows clean_dirt"), 1u);
  engine::GameObject* hand = wash.Find("Canvas/Tutorial");
  ASSERT_NE(hand, nullptr);
  Tutorial* t = hand->GetComponent<Tutorial>();
  EXPECT_FALSE(t->bHidden);
  // The end point is a dirt patch still to do.
  bool onPatch = false;
  for (int k = 1; k <= 5; ++k)
    if (engine::GameObject* dirt = wash.Find("CAR/Mask/Dirt/Dirt" + std::to_string(k))) {
      const engine::Vector3 p = dirt->transform()->position();
      onPatch = onPatch || (std::fabs(p.x - t->endPos.x) < 1e-3f && std::fabs(p.y - t->endPos.y) < 1e-3f);
    }
  EXPECT_TRUE(onPatch) << t->endPos.x << ", " << t->endPos.y;
  // Putting the tools away (the child taps another tool) hides the hand at once.
  wash.gp().CleanStains();
  wash.world.Advance(0.15, 0.05);
  EXPECT_TRUE(t->bHidden);
}

TEST_F(WashHandTest, AToolStateWithoutADemonstrationKeepsTheHandHidden) {
  wash.world.Advance(5.0, 0.05);
  Flags().tutorialState = "rotating_brush";
  Flags().bPause = false;
  ++Flags().hideRequests;  // what the wash does when a tool is chosen
  Flags().timeWaitToShowHelp = 0.1f;
  engine::Log::Capture log;
  wash.world.Advance(3.0, 0.05);
  EXPECT_EQ(log.Count("help hand: shows"), 0u);
  EXPECT_TRUE(wash.Find("Canvas/Tutorial")->GetComponent<Tutorial>()->bHidden);
}

}  // namespace
}  // namespace bramblet
