// The wash controller on the real scene: the tool choice, the start-up timing, the star rules
// and their buttons, Next and the lift, the drive-out and its stars, and every way of leaving.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "games/carwash/button_select_tool.h"
#include "games/carwash/scene_paths.h"
#include "kit/shop.h"
#include "tests/games/carwash/wash_world.h"

namespace bramblet {
namespace {

using test::WashWorld;

bool Blocked() {
  auto* g = engine::GameObject::Find("Canvas/BlockAll");
  return g && g->GetComponent<engine::CanvasGroup>()->blocksRaycasts;
}

TEST(WashToolChoice, KeepsTheHoseAndFourRowOneToolsAndOneRowTwoPairInEveryForm) {
  std::set<std::string> seen;
  for (std::uint64_t seed = 1; seed <= 14; ++seed) {
    WashWorld w(seed);
    const std::string removed = w.gp().RemovedToolsList;
    seen.insert(removed);
    SCOPED_TRACE(removed);
    EXPECT_FALSE(Gameplay::Listed(removed, 3));
    EXPECT_EQ(Gameplay::Listed(removed, 6), Gameplay::Listed(removed, 7));
    int rowOne = 0;
    for (int c = 1; c <= 7; ++c) rowOne += Gameplay::Listed(removed, c);
    EXPECT_EQ(rowOne, 3);
    const bool noWax = removed.find("08,09,") != std::string::npos;
    const bool noPumps = removed.find("10,11,") != std::string::npos;  // with its trailing comma
    EXPECT_NE(noWax, noPumps);
    EXPECT_EQ(removed.back(), ',');
    // Buttons of the removed tools are gone, the others stay; the removed layers are hidden.
    w.world.Step();
    const char* buttons[] = {"btnCleanLeaves", "btnCutBranches", "btnCleanDirt", "btnCleanStains", "btnWheelBrush", "btnBubbles"};
    for (int c = 1; c <= 6; ++c)
      EXPECT_EQ(engine::GameObject::Find(std::string("Canvas/ToolsButtonsHolder1/") + buttons[c - 1]) == nullptr,
                Gameplay::Listed(removed, c)) << c;
    EXPECT_EQ(FindInScene("CAR/Mask/Dirt/Dirt1") != nullptr, true);
    EXPECT_EQ(FindInScene("CAR/Mask/Stains/stain1") == nullptr, Gameplay::Listed(removed, 4));
    EXPECT_EQ(FindInScene("CAR/Bubbles") == nullptr, Gameplay::Listed(removed, 6));
    if (noPumps) {
      EXPECT_EQ(FindInScene("CAR/Wheel1/AnimationHolder/FlatTire"), nullptr);
      EXPECT_EQ(FindInScene("CAR/Mask/FuelTank"), nullptr);
      EXPECT_FLOAT_EQ(FindInScene("CAR/Wheel1/AnimationHolder/Mask/Wheel")->rectTransform()->anchoredPosition.y, 0);
    } else {
      EXPECT_NE(FindInScene("CAR/Wheel1/AnimationHolder/FlatTire"), nullptr);
    }
  }
  EXPECT_GE(seen.size(), 5u);  // the choice varies with the seed
}

TEST(WashStart, RowOneWaitsForTheVehicleAndInputComesBackAfterTwoSeconds) {
  WashWorld w(3);
  EXPECT_TRUE(Blocked());
  w.world.Advance(1.0, 0.05);
  EXPECT_FALSE(engine::GameObject::Find("Canvas/ToolsButtonsHolder1"));  // hidden while driving in
  w.world.Advance(1.1, 0.05);
  EXPECT_FALSE(Blocked());
  w.world.Advance(1.8, 0.05);
  EXPECT_TRUE(engine::GameObject::Find("Canvas/ToolsButtonsHolder1"));
  EXPECT_FALSE(engine::GameObject::Find("Canvas/ToolsButtonsHolder2"));
  int first = 1;
  while (Gameplay::Listed(w.gp().RemovedToolsList, first)) ++first;
  EXPECT_EQ(w.gp().nextTool, first);
  // The vehicle stands in the bay.
  EXPECT_NEAR(w.Find("VehicleHolder")->transform()->position().x, 0, 1e-3);
}

TEST(WashStart, AnUnknownVehicleWashesTheFirstWithALogLine) {
  engine::Log::ClearHistory();
  WashWorld w(5, 23);
  EXPECT_TRUE(engine::Log::HistoryContains("car wash: no vehicle 23, washing vehicle 1"));
  EXPECT_EQ(w.mover().SelectedVehicle, 0);
  EXPECT_NE(FindInScene("CAR/Body"), nullptr);
  WashWorld other(5, 0);
  EXPECT_EQ(other.mover().SelectedVehicle, 0);
}

TEST(WashStars, NextShowsOnceEveryKeptRowToolHasAStarAndTheFifthStarFinishesATool) {
  WashWorld w(7);
  w.SkipDriveIn();
  Gameplay& gp = w.gp();
  gp.RemovedToolsList = "01,02,05,08,09,";
  gp.AddStarDirt();
  EXPECT_EQ(gp.AllCompletedToolActions, "03,");
  EXPECT_FALSE(engine::GameObject::Find("Canvas/ButtonNext"));
  gp.AddStarStains();
  for (int i = 0; i < 3; ++i) gp.AddStarBubbles();
  EXPECT_FALSE(engine::GameObject::Find("Canvas/ButtonNext"));  // the rotating brush has none yet
  gp.AddStarRotatingBrush();
  EXPECT_TRUE(engine::GameObject::Find("Canvas/ButtonNext"));
  EXPECT_EQ(gp.lastCompletedToolAction, 7);
  gp.HighlightNextToolButton();
  EXPECT_EQ(gp.nextTool, 10);  // the first tool neither removed nor with a star
  gp.CleanDirt();  // the hose comes out
  for (int i = 0; i < 4; ++i) gp.AddStarDirt();
  EXPECT_EQ(gp.starsCleanDirt, 5);
  w.world.Step();
  auto* button = engine::GameObject::Find("Canvas/ToolsButtonsHolder1/btnCleanDirt");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable);  // a finished tool's button is dead
  EXPECT_EQ(button->GetComponent<ButtonSelectTool>()->stars, 5);
  gp.AddStarDirt();  // a sixth star changes nothing on the button
  EXPECT_EQ(button->GetComponent<ButtonSelectTool>()->stars, 5);

  // Row two with the pumps kept: Next shows when both have a star (the list ends with its comma).
  gp.RemovedToolsList = "01,02,05,10,11,";
  gp.AddStarWaxCar();
  gp.AddStarPolishCar();
  EXPECT_TRUE(gp.TestSecondActions());
  EXPECT_EQ(gp.lastCompletedToolAction, 9);
  // New wax clears the polish.
  gp.AddStarWaxCar();
  EXPECT_EQ(gp.starsPolishCar, 0);
}

TEST(WashStars, WheelReportsEarnTheirStarsByWheelCount) {
  struct Case { int wheels; std::vector<std::pair<int, int>> reports; int stars; };
  const Case cases[] = {
      {2, {{1, 1}, {1, 4}, {1, 7}, {2, 4}, {2, 7}}, 5},
      {2, {{1, 1}, {1, 2}, {1, 3}, {2, 5}, {2, 6}}, 1},
      {3, {{1, 1}, {1, 4}, {1, 7}, {2, 4}, {2, 7}, {3, 7}}, 5},
  };
  for (const Case& c : cases) {
    WashWorld w(9);
    w.mover().wheelsCount = c.wheels;
    for (auto [wheel, status] : c.reports) w.gp().AddStarWheelBrush(wheel, status);
    EXPECT_EQ(w.gp().starsCleanWheelBrush, c.stars) << c.wheels;
  }
}

TEST(WashFinish, TheDriveOutAddsTheWashStarsSavesThemAndTheTestDriveEndsAtTheGarage) {
  WashWorld w(11);
  w.SkipDriveIn();
  Gameplay& gp = w.gp();
  gp.starsCleanDirt = 5;
  gp.starsCleanStains = 3;
  gp.lastCompletedToolAction = 11;
  gp.btnNextClicked();
  w.world.Advance(1.0, 0.05);
  EXPECT_EQ(GameData::Current()->TotalStars, 8);
  EXPECT_EQ(GameData::Current()->CollectedStars, 8);
  EXPECT_EQ(GameData::Current()->TutorialShown, 1);
  engine::SettingsStore disk;  // as a run after a kill reads it
  disk.Open(w.world.settingsFile());
  EXPECT_EQ(GameData::DecodeStars(disk.GetString("Data1")), 8);
  w.world.Advance(6.0, 0.05);
  EXPECT_TRUE(w.mover().bTestDrive);
  EXPECT_TRUE(engine::GameObject::Find("Canvas/btnGasPedal"));
  // One offer, of a game whose scene is in this build (both are, now: the pick is random).
  const bool paint = engine::GameObject::Find("Canvas/otherGame/OfferPaint") != nullptr;
  const bool puzzle = engine::GameObject::Find("Canvas/otherGame/OfferPuzzle") != nullptr;
  EXPECT_NE(paint, puzzle) << "exactly one offer shows";
  if (puzzle) {
    EXPECT_TRUE(engine::SceneManager::SceneExists("ThemeSelect"));
  }

  // The pedal: +1.5 % every 0.1 s up to exactly 3, the needle following; released, down to 1.
  w.mover().btnGasPedalPressed();
  w.world.Advance(12.0, 0.05);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 3.0f);
  w.mover().btnGasPedalReleased();
  w.world.Advance(40.0, 0.05);
  EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
  EXPECT_FALSE(w.mover().bTestDrive);  // the drive ended after its 30 s
  EXPECT_EQ(GameData::Current()->TotalStars, 8);
}

TEST(WashLeave, HomeInMidWashAddsNoStarsAndResetPutsTheTimeScaleBack) {
  {
    WashWorld w(13);
    w.SkipDriveIn();
    w.gp().AddStarDirt();
    w.gp().btnHomeClicked();
    w.world.Advance(2.0, 0.05);
    EXPECT_EQ(GameData::Current()->TotalStars, 0);
    EXPECT_EQ(GameData::Current()->TutorialShown, 1);
  }
  {
    WashWorld w(13);
    w.SkipDriveIn();
    engine::Time::timeScale = 2.5f;
    w.mover().bTestDrive = true;
    w.gp().RESET_ALL();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(w.mover().bTestDrive);
    w.world.Advance(2.5, 0.05);
    ASSERT_NE(Gameplay::Instance(), nullptr);
    EXPECT_EQ(Gameplay::Instance()->WashStars(), 0);  // a fresh wash
  }
}

TEST(WashLift, NextAfterRowOneTakesTheVehicleDownAndShowsRowTwoAfterItsDelay) {
  WashWorld w(17);
  w.SkipDriveIn();
  Gameplay& gp = w.gp();
  gp.lastCompletedToolAction = 7;
  gp.btnNextClicked();
  w.world.Advance(3.0, 0.05);
  EXPECT_LT(w.Find("VehicleHolder")->transform()->position().y, -4.0f);  // going down
  w.world.Advance(5.0, 0.05);
  EXPECT_FALSE(engine::GameObject::Find("Canvas/ToolsButtonsHolder2"));
  w.world.Advance(0.2, 0.05);
  EXPECT_TRUE(engine::GameObject::Find("Canvas/ToolsButtonsHolder2"));
  EXPECT_TRUE(w.Find("Bay/GarargeBG")->activeSelf());
  w.world.Advance(2.0, 0.05);
  EXPECT_NEAR(w.Find("VehicleHolder")->transform()->position().y, -2.15f, 0.05f);
  EXPECT_FALSE(w.mover().bMoveDown);
}

}  // namespace
}  // namespace bramblet
