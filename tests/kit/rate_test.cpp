// The rate pop-up: the stars light up to the one tapped, four or five stars open the store page
// through the host at once, the pop-up closes half a second later through the pop-up manager,
// and one answer is taken per showing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "kit/config.h"
#include "kit/escape_button_manager.h"
#include "kit/menu_manager.h"
#include "kit/rate.h"
#include "kit/sound_manager.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::GameObject;
using engine::Settings;
using engine::test::TestWorld;

// BlockAll starts with blocksRaycasts off and PopUpRate sits under Canvas/PopUps. The tests reach
// these objects by path, so renaming or moving one here breaks the lookups below.
constexpr const char* kScene = R"({"version": 1, "kind": "scene", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}, {"type": "MenuManager"}],
   "children": [
     {"name": "BlockAll", "rect": {"stretch": true},
      "components": [{"type": "Image", "color": [0, 0, 0, 0]}, {"type": "CanvasGroup", "blocksRaycasts": false}]},
     {"name": "PopUps", "rect": {"stretch": true}, "children": [{"prefab": "prefabs/PopUpRate"}]}]},
  {"prefab": "prefabs/EscapeButtonManager"},
  {"prefab": "prefabs/SoundManager"}]})";
// A prefix, not a full path: TapStar appends the star's number, so TapStar(3) presses the button
// on ".../StarBG3".
constexpr const char* kStars = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG";

// Each test starts with the pop-up fully open and two entries on the escape stack: "ExitGame" at
// the bottom and the pop-up's own above it. The tests then act on the pop-up and move the clock by
// hand, reading the animator state, the blocker, the stack and the recorded host calls.
class RateTest : public ::testing::Test {
 protected:
  RateTest() : world(Options()) {
    world.WriteContent("scenes/Hub.json", kScene);
    world.LoadScene("Hub");
    world.Step();
    // Pushed before the pop-up is shown, so that it lies beneath the pop-up's entry. A pop-up that
    // closed twice would take this one off as well, which the stack checks would show.
    EscapeButtonManager::AddEscapeButonFunction("ExitGame");  // the scene's own entry
    popUp = world.Find("Canvas")->FindChild("PopUps/PopUpRate");
    world.Find("Canvas")->GetComponent<MenuManager>()->ShowPopUpMenu(popUp);
    // Half a second is enough for the open animation to reach "Opened", the state the tests start
    // from.
    world.Advance(0.5);
  }
  static engine::test::TestWorldOptions Options() {
    engine::test::TestWorldOptions o;
    o.useRealContent = true;
    return o;
  }
  void TapStar(int i) { world.Find(kStars + std::to_string(i))->GetComponent<engine::Button>()->Press(); }
  // Element 0 is star 1, because StarImage is asked for 1 to 5. After a tap on star 3 the result
  // is true, true, true, false, false.
  std::vector<bool> LitStars() {
    std::vector<bool> lit;
    Rate* rate = popUp->GetComponent<Rate>();
    for (int i = 1; i <= 5; ++i) lit.push_back(rate->StarImage(i)->enabled());
    return lit;
  }
  std::string PopUpState() { return popUp->GetComponent<engine::Animator>()->GetCurrentStateName(); }
  bool Blocked() { return world.Find("Canvas/BlockAll")->GetComponent<engine::CanvasGroup>()->blocksRaycasts; }
  int StoreOpens() { return static_cast<int>(world.host().CallsTo("GoRate").size()); }
  const std::vector<std::string>& stack() { return EscapeButtonManager::state().EscapeButonFunctionStack; }

  TestWorld world;
  GameObject* popUp = nullptr;
};

TEST_F(RateTest, TheStarsLightUpToTheOneTappedAndFourOrFiveOpenTheStore) {
  struct Case {
    int stars;
    std::vector<bool> lit;
    // The expected number of GoRate calls. It also serves as a condition below: 0 skips the check
    // of the call's argument.
    int storeOpens;
    bool rated;
  };
  const Case cases[] = {
      {3, {true, true, true, false, false}, 0, false},
      {5, {true, true, true, true, true}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    // The fixture has already opened the pop-up for the first row. Later rows clear the stored
    // answer and the recorded calls, then show it again. Rows are told apart by their star count,
    // so a second row with 3 stars would skip this reset.
    if (c.stars != cases[0].stars) {  // show the pop-up again for the next case
      Settings::DeleteAll();
      world.host().Clear();
      world.Find("Canvas")->GetComponent<MenuManager>()->ShowPopUpMenu(popUp);
      world.Advance(0.5);
    }
    ASSERT_EQ(PopUpState(), "Opened");
    EXPECT_FALSE(Blocked()) << "the end of the open animation lets input through";
    // In the second round this also proves that showing the pop-up puts out the three stars lit in
    // the first.
    EXPECT_EQ(LitStars(), (std::vector<bool>(5, false)));

    TapStar(c.stars);
    EXPECT_EQ(LitStars(), c.lit);
    EXPECT_EQ(StoreOpens(), c.storeOpens) << "the store page opens at once";
    if (c.storeOpens) {
      EXPECT_EQ(world.host().CallsTo("GoRate")[0].args, (std::vector<engine::HostValue>{1}));
    }
    EXPECT_TRUE(world.Find("SoundManager/ButtonClick")->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(Settings::GetInt("alreadyRated"), 1);
    EXPECT_EQ(Config::sharedConfig().Rated(), c.rated);
    // A separate store opened on the settings file sees what has reached the disk, whereas
    // Settings could answer from memory.
    engine::SettingsStore saved;
    ASSERT_TRUE(saved.Open(world.settingsFile()));
    EXPECT_EQ(saved.GetInt("alreadyRated"), 1) << "saved at the tap";
    // The default of 0 lets a key that was not written count as not rated, as after three stars.
    EXPECT_EQ(saved.GetInt("Rated", 0), c.rated ? 1 : 0);

    // 0.45 s after the tap is just short of the half second, so both stack entries are still
    // there. The next 0.1 s brings the time to 0.55 s, and the closing has begun.
    world.Advance(0.45);
    EXPECT_EQ(PopUpState(), "Opened") << "the pop-up stays half a second";
    EXPECT_EQ(stack().size(), 2u);
    world.Advance(0.1);
    EXPECT_EQ(PopUpState(), "Close");
    EXPECT_EQ(stack(), std::vector<std::string>{"ExitGame"});
    EXPECT_TRUE(MenuManager::state().activeMenu.empty());
    EXPECT_TRUE(Blocked()) << "no taps while the pop-up flies out";
    world.Advance(0.5);
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_FALSE(Blocked()) << "the end of the close animation lets input through";
    // Checked again after the close, so a second store call made by the delayed closing would be
    // noticed.
    EXPECT_EQ(StoreOpens(), c.storeOpens);
  }
}

// After two stars, both a tap on star 5 and NoThanks must change nothing: the lit stars stay at
// two and the store stays shut.
TEST_F(RateTest, OnlyTheFirstAnswerOfAShowingCounts) {
  TapStar(2);
  world.Step();
  TapStar(5);
  popUp->GetComponent<Rate>()->NoThanks();
  EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, false, false, false}));
  // Long enough for the half-second wait and the close animation, and for a second closing to show
  // itself if one had been started.
  world.Advance(1.2);
  EXPECT_EQ(StoreOpens(), 0);
  EXPECT_EQ(stack(), std::vector<std::string>{"ExitGame"}) << "closed once: the scene's entry is still there";
  EXPECT_FALSE(popUp->activeSelf());
}

// Unlike a star tap, this button has no half-second wait: one frame after the press the state is
// already "Close" and the pop-up's stack entry is gone.
TEST_F(RateTest, NoThanksClosesAtOnceWithoutTheStore) {
  world.Find("Canvas/PopUps/PopUpRate/AnimationHolder/Body/ButtonNoThanks")->GetComponent<engine::Button>()->Press();
  world.Step();
  EXPECT_EQ(PopUpState(), "Close");
  EXPECT_EQ(stack(), std::vector<std::string>{"ExitGame"});
  world.Advance(0.5);
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_EQ(StoreOpens(), 0);
  EXPECT_FALSE(Config::sharedConfig().Rated());
}

TEST_F(RateTest, ShowRateMenuPlaysTheOpenAnimationFromItsStart) {
  Rate* rate = popUp->GetComponent<Rate>();
  // The pop-up is already in "Opened" here, so the state must go back to "Open" at time 0 before
  // another frame runs.
  rate->ShowRateMenu();
  EXPECT_EQ(PopUpState(), "Open");
  EXPECT_DOUBLE_EQ(popUp->GetComponent<engine::Animator>()->GetStateTime(), 0.0);
  world.Advance(0.4);
  EXPECT_EQ(PopUpState(), "Opened");
  EXPECT_EQ(rate->rateURL, rate->rateUrlAndroid);
}

}  // namespace
}  // namespace bramblet
