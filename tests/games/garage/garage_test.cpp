// The garage as a child meets it, on the real scene: the carousel's first entry, stepping and
// swiping with its ends, locked and unlocked taps, the congratulation after a wash, the help
// hand's waits, and the drag threshold that keeps taps taps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/carwash/gameplay.h"
#include "games/garage/items_slider.h"
#include "kit/escape_button_manager.h"
#include "kit/game_data.h"
#include "kit/level_transition.h"
#include "kit/menu_manager.h"
#include "kit/tutorial_flags.h"
#include "kit/wash_random.h"
#include "tests/games/hubs/hub_test_support.h"

namespace bramblet {
namespace {

using engine::GameObject;
using engine::test::TestWorld;

std::string Text(TestWorld& w, const std::string& path) {
  GameObject* go = w.Find(path);
  auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<missing>";
}

class GarageTest : public ::testing::Test {
 protected:
  GarageTest() : world(hubtest::RealContent(960, 540)) {}
  void Open(int stars = 0, int collected = 0, int tutorialShown = 1) {
    world.LoadScene("SelectCar");
    GameData* d = GameData::Current();
    d->TotalStars = stars;
    d->CollectedStars = collected;
    d->TutorialShown = tutorialShown;
    d->SetUnlocekedVehicles();
    world.LoadScene("SelectCar");  // again, now with the data in place
    world.Advance(1.2, 0.05);           // the start block is over
  }
  ItemsSlider* Slider() { return world.Find("ItemsSlider")->GetComponent<ItemsSlider>(); }
  GameObject* CurrentPanel() { return Slider()->ItemPanels[1].Get(); }
  std::string CurrentText() { return CurrentPanel()->FindChild("Text")->GetComponent<engine::Text>()->text; }
  bool CurrentLocked() { return CurrentPanel()->FindChild("Lock")->GetComponent<engine::Image>()->enabled(); }
  void Swipe(float fromX, float toX, double seconds) {
    const float y = 300;
    world.FingerDown(0, {fromX, y});
    world.Step();
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 1; i <= frames; ++i) {
      world.FingerMove(0, {fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(frames), y});
      world.Step();
    }
    world.FingerUp(0);
    world.Advance(1.0, 0.05);
  }

  TestWorld world;
};

TEST_F(GarageTest, FreshGarageShowsTheFirstVehicleAndTheFourthsPrice) {
  Open();
  EXPECT_EQ(ItemsSlider::ActiveItemNo(), 1);
  EXPECT_EQ(world.Find("Canvas/btnPreviousCar"), nullptr);  // hidden at the first vehicle
  EXPECT_NE(world.Find("Canvas/btnNextCar"), nullptr);
  EXPECT_EQ(Text(world, "Canvas/txtStarsHolder/txtStars"), "0");
  EXPECT_EQ(CurrentText(), "");
  EXPECT_FALSE(CurrentLocked());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(hubtest::Tap(world, "Canvas/btnNextCar"));
    world.Advance(0.6, 0.05);
  }
  EXPECT_EQ(ItemsSlider::ActiveItemNo(), 4);
  EXPECT_EQ(CurrentText(), "0/60");
  EXPECT_TRUE(CurrentLocked());
  // The panel rests at the centre again after the snap.
  EXPECT_NEAR(CurrentPanel()->transform()->position().x, 0.0f, 1e-3f);
}

TEST_F(GarageTest, ArrowsStopAtTheEndsOfTheRow) {
  Open(3000);
  GameData::Current()->ActiveItemNo = 21;
  world.LoadScene("SelectCar");
  world.Advance(1.2, 0.05);
  ASSERT_TRUE(hubtest::Tap(world, "Canvas/btnNextCar"));
  world.Advance(0.6, 0.05);
  EXPECT_EQ(ItemsSlider::ActiveItemNo(), 22);
  EXPECT_EQ(world.Find("Canvas/btnNextCar"), nullptr);
  EXPECT_EQ(CurrentText(), "");  // 3000 stars unlock the last vehicle too
}

TEST_F(GarageTest, SwipesChangeTheVehicleOrSpringBackAtTheEnds) {
  Open();
  // Towards the right at the first vehicle: nothing before it, the panel springs back.
  Swipe(300, 700, 0.3);
  EXPECT_EQ(ItemsSlider::ActiveItemNo(), 1);
  EXPECT_NEAR(CurrentPanel()->transform()->position().x, 0.0f, 1e-3f);
  // A long swipe to the left shows the next vehicle.
  Swipe(800, 200, 0.3);
  EXPECT_EQ(ItemsSlider::ActiveItemNo(), 2);
  EXPECT_NEAR(CurrentPanel()->transform()->position().x, 0.0f, 1e-3f);
  // A short drag (past the drag threshold, not past the change threshold) snaps back to the
  // same vehicle and starts no wash.
  Swipe(480, 440, 0.3);
  EXPECT_EQ(ItemsSlider::ActiveItemNo(), 2);
  EXPECT_NEAR(CurrentPanel()->transform()->position().x, 0.0f, 1e-3f);
  EXPECT_EQ(hubtest::ActiveScene(), "SelectCar");
}

TEST_F(GarageTest, TapsStartTheWashOnlyForUnlockedVehicles) {
  Open();
  ASSERT_TRUE(hubtest::Tap(world, "Canvas/btnNextCar"));
  world.Advance(0.6, 0.05);
  ASSERT_TRUE(hubtest::Tap(world, "Canvas/btnNextCar"));
  world.Advance(0.6, 0.05);
  ASSERT_TRUE(hubtest::Tap(world, "Canvas/btnNextCar"));
  world.Advance(0.6, 0.05);
  world.TapScreen({480, 300});  // the locked fire truck
  world.Advance(2.0, 0.05);
  EXPECT_EQ(hubtest::ActiveScene(), "SelectCar");
  ASSERT_TRUE(hubtest::Tap(world, "Canvas/btnPreviousCar"));
  world.Advance(0.6, 0.05);
  world.TapScreen({480, 300});  // the tractor
  hubtest::StepUntilScene(world, "Gameplay", 4.0, 1.0 / 30);
  EXPECT_EQ(hubtest::ActiveScene(), "Gameplay");
  EXPECT_EQ(GameData::Current()->ActiveItemNo, 3);
}

// The event system lives as long as the program: the garage's threshold for its carousel must
// not become the wash tools' one (it changed how far a tool lags behind the finger).
TEST_F(GarageTest, TheCarouselsDragThresholdStaysInTheGarage) {
  engine::EventSystem* es = engine::EventSystem::current();
  ASSERT_NE(es, nullptr);
  const int before = es->pixelDragThreshold;
  Open();
  EXPECT_NE(es->pixelDragThreshold, before);
  world.TapScreen({480, 300});
  hubtest::StepUntilScene(world, "Gameplay", 4.0, 1.0 / 30);
  ASSERT_EQ(hubtest::ActiveScene(), "Gameplay");
  EXPECT_EQ(es->pixelDragThreshold, before);
}

TEST_F(GarageTest, WithoutTheCurtainATapLoadsTheWashDirectly) {
  Open();
  if (LevelTransition* t = LevelTransition::Instance()) engine::DestroyImmediate(t->gameObject());
  ASSERT_EQ(LevelTransition::Instance(), nullptr);
  world.TapScreen({480, 300});
  world.Step();
  world.Step();
  EXPECT_EQ(hubtest::ActiveScene(), "Gameplay");
}

TEST_F(GarageTest, AfterAWashTheCongratulationCountsTheLabelUp) {
  Open(85, 25);
  // The label starts at the total before the wash.
  EXPECT_EQ(Text(world, "Canvas/txtStarsHolder/txtStars"), "60");
  world.Advance(0.2, 0.05);  // 1 s after the start the pop-up opens
  EXPECT_EQ(MenuManager::state().activeMenu, "PopUpCongrats");
  EXPECT_EQ(Text(world, "Canvas/PopUps/PopUpCongrats/AnimationHolder/Body/TextCollectedStars"), "YOU HAVE WON\n25 STARS!");
  EXPECT_EQ(EscapeButtonManager::PeekEscapeButonFunction(), "ClosePopUpMenuEsc*PopUpCongrats");
  world.Advance(4.0, 0.05);
  EXPECT_EQ(Text(world, "Canvas/txtStarsHolder/txtStars"), "85");
  EXPECT_EQ(GameData::Current()->CollectedStars, 0);
  // Back closes it, and the back-key stack is empty again.
  world.Key(engine::KeyCode::Escape);
  world.Advance(1.0, 0.05);
  EXPECT_TRUE(MenuManager::state().activeMenu.empty());
  EXPECT_TRUE(EscapeButtonManager::state().EscapeButonFunctionStack.empty());
  // The same vehicle comes back after a visit home.
  ASSERT_TRUE(hubtest::Tap(world, "Canvas/btnNextCar"));
  world.Advance(0.6, 0.05);
  ASSERT_TRUE(hubtest::Tap(world, "Canvas/btnBack"));
  world.Step();
  world.Step();
  EXPECT_EQ(hubtest::ActiveScene(), "MainScene");
  world.LoadScene("SelectCar");
  world.Advance(1.2, 0.05);
  EXPECT_EQ(ItemsSlider::ActiveItemNo(), 2);
}

TEST_F(GarageTest, AWashThatDrivesOutComesBackToTheCongratulation) {
  Open(40);
  world.TapScreen({480, 300});  // the first vehicle
  hubtest::StepUntilScene(world, "Gameplay", 4.0, 1.0 / 30);
  ASSERT_EQ(hubtest::ActiveScene(), "Gameplay");
  world.Advance(4.5, 0.05);
  Gameplay* gp = Gameplay::Instance();
  gp->starsCleanDirt = 5;
  gp->starsBubbles = 4;
  gp->StartCoroutine(gp->DriveCar());  // the vehicle drives out with the wash's 9 stars
  world.Advance(1.0, 0.05);
  EXPECT_EQ(GameData::Current()->TotalStars, 49);
  gp->btnHomeClicked();
  hubtest::StepUntilScene(world, "SelectCar", 4.0, 1.0 / 30);
  ASSERT_EQ(hubtest::ActiveScene(), "SelectCar");
  EXPECT_EQ(Text(world, "Canvas/txtStarsHolder/txtStars"), "40");
  world.Advance(1.2, 0.05);
  EXPECT_EQ(Text(world, "Canvas/PopUps/PopUpCongrats/AnimationHolder/Body/TextCollectedStars"), "YOU HAVE WON\n9 STARS!");
  world.Advance(3.0, 0.05);
  EXPECT_EQ(Text(world, "Canvas/txtStarsHolder/txtStars"), "49");
}

TEST_F(GarageTest, TheHelpHandWaitsLongerOnceTheFirstWashIsOver) {
  struct Case {
    int tutorialShown;
    double quietBefore;  // seconds with no hint
    double hintBy;       // seconds by which a hint showed
  };
  for (const Case c : {Case{0, 0.8, 1.5}, Case{1, 7.5, 8.5}}) {
    SCOPED_TRACE(c.tutorialShown);
    Open(0, 0, c.tutorialShown);
    world.LoadScene("SelectCar");
    engine::Log::Capture log;
    world.Advance(c.quietBefore, 0.05);
    EXPECT_EQ(log.Count("help hand: points"), 0u);
    world.Advance(c.hintBy - c.quietBefore, 0.05);
    EXPECT_EQ(log.Count("help hand: points"), 1u);
  }
}

TEST_F(GarageTest, TheHelpHandRestsOnALockedVehicleAndUnderAPopUp) {
  Open(0, 0, 0);
  ASSERT_TRUE(hubtest::Tap(world, "Canvas/btnSettings"));
  {
    engine::Log::Capture log;
    world.Advance(3.0, 0.05);
    EXPECT_EQ(log.Count("help hand: points"), 0u);
  }
  world.Key(engine::KeyCode::Escape);
  world.Advance(1.0, 0.05);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(hubtest::Tap(world, "Canvas/btnNextCar"));
    world.Advance(0.6, 0.05);
  }
  ASSERT_TRUE(GameData::Current()->tutorial.bPause);  // the fire truck is locked
  engine::Log::Capture log;
  world.Advance(3.0, 0.05);
  EXPECT_EQ(log.Count("help hand: points"), 0u);
}

TEST(DragThreshold, NeverBelowTheEnginesMinimum) {
  struct Case {
    float cm, dpi;
    int pixels;
  };
  const int minimum = engine::EventSystem::kMinimumDragThreshold;
  for (const Case c : {Case{0.5f, 160, 31}, Case{0.5f, 0, minimum}, Case{0.5f, -20, minimum}, Case{0.01f, 160, minimum},
                       Case{0.5f, std::numeric_limits<float>::quiet_NaN(), minimum}, Case{1.0f, 254, 100}}) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(ItemsSlider::DragThresholdPixels(c.cm, c.dpi), c.pixels);
  }
}

}  // namespace
}  // namespace bramblet
