// The pop-up manager and Menu on small scenes: opening and closing with the blocker, the
// back-key entry and activeMenu; a pop-up without an animation; the message pop-up's texts;
// the loading calls and their log lines; and the garage and wash screens fitted to wide screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "kit/menu.h"
#include "kit/menu_manager.h"
#include "kit/promo/push_controller.h"
#include "tests/games/hubs/hub_test_support.h"

namespace bramblet {
namespace {

using engine::GameObject;
using engine::test::TestWorld;

// A car-wash-like scene: the manager on "Canvas", a pop-up with the real pop-up animation, one
// without any, the message pop-up's texts, and the blocker last.
constexpr const char* kPopUps = R"({"version": 1, "kind": "scene", "objects": [
  {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}, {"type": "MenuManager",
     "disabledObjects": ["Canvas/Hint"]}],
   "children": [
    {"name": "Hint", "rect": {"stretch": true}},
    {"name": "PopUps", "rect": {"stretch": true}, "children": [
      {"name": "Animated", "active": false, "rect": {"anchoredPosition": [40, 40], "sizeDelta": [300, 200]},
       "components": [{"type": "Animator", "controller": "anim/shell/popups/PopUp"}, {"type": "Menu"}],
       "children": [{"name": "Shade", "rect": {"stretch": true}, "components": [{"type": "Image", "color": [0, 0, 0, 0]}]},
                    {"name": "AnimationHolder", "rect": {"stretch": true}, "components": [{"type": "CanvasGroup"}]}]},
      {"name": "Plain", "active": false, "rect": {"stretch": true}, "components": [{"type": "Menu"}]},
      {"name": "PopUpMessage", "active": false, "rect": {"stretch": true}, "components": [{"type": "Menu"}], "children": [
        {"name": "AnimationHolder", "rect": {"stretch": true}, "children": [{"name": "Body", "rect": {"stretch": true}, "children": [
          {"name": "HeaderHolder", "rect": {"stretch": true}, "children": [
            {"name": "TextHeader", "rect": {"stretch": true}, "components": [{"type": "Text"}]}]},
          {"name": "ContentHolder", "rect": {"stretch": true}, "children": [
            {"name": "TextBG", "rect": {"stretch": true}, "children": [
              {"name": "TextMessage", "rect": {"stretch": true}, "components": [{"type": "Text"}]}]}]}]}]}]}]},
    {"name": "BlockAll", "rect": {"stretch": true}, "components": [{"type": "Image", "color": [0, 0, 0, 0]},
                                                                   {"type": "CanvasGroup", "blocksRaycasts": false}]}]}]})";

// Loads the small pop-up scene into a fresh world for each test, so the manager's start has
// already run when the test body begins. The helpers look objects up anew, because some tests load
// the scene a second time.
class MenuManagerTest : public ::testing::Test {
 protected:
  // The comma operator runs ResetRun first and drops its result, so the statics are clean before
  // the world is built. A reset in the constructor's body would come after that.
  MenuManagerTest() : world((hubtest::ResetRun(), hubtest::RealContent(480, 270))) {
    world.WriteContent("scenes/PopUps.json", kPopUps);
    world.LoadScene("PopUps");
    world.Step();
  }
  MenuManager* Manager() { return world.Find("Canvas")->GetComponent<MenuManager>(); }
  // Goes through FindChild from the canvas, because the pop-ups start inactive and the world's
  // Find passes over inactive objects. The name may be a longer path below PopUps.
  GameObject* PopUp(const char* name) { return world.Find("Canvas")->FindChild(std::string("PopUps/") + name); }
  // Reads the invisible full-screen group that lies last on the canvas. While it blocks raycasts,
  // no tap gets to what is under it.
  bool Blocked() { return world.Find("Canvas/BlockAll")->GetComponent<engine::CanvasGroup>()->blocksRaycasts; }
  // A copy, so it has to be read again after each open or close.
  static std::vector<std::string> Stack() { return EscapeButtonManager::EscapeButonFunctionStack; }

  TestWorld world;
};

TEST_F(MenuManagerTest, StartHidesTheDisabledObjectsAndClearsActiveMenu) {
  // Hint is active in the scene's text and listed in disabledObjects, so the manager's start has
  // to be what switched it off.
  EXPECT_FALSE(world.Find("Canvas")->FindChild("Hint")->activeSelf());
  // Planted after the first start, so it is the second load that has to clear it.
  MenuManager::activeMenu = "Left over";
  world.LoadScene("PopUps");
  world.Step();
  EXPECT_EQ(MenuManager::activeMenu, "");
}

TEST_F(MenuManagerTest, APopUpBlocksInputWhileItAnimatesAndRegistersWithTheBackKey) {
  // This pop-up has the real animator, so opening and closing both take time, and the blocker
  // covers that time.
  GameObject* popUp = PopUp("Animated");
  Manager()->ShowPopUpMenu(popUp);
  EXPECT_TRUE(popUp->activeSelf());
  EXPECT_EQ(MenuManager::activeMenu, "Animated");
  EXPECT_EQ(Stack(), std::vector<std::string>{"ClosePopUpMenuEsc*Animated"});
  EXPECT_TRUE(Blocked()) << "taps are swallowed while it opens";
  // The manager remembers the pop-up's Menu component, not its object.
  EXPECT_EQ(Manager()->currentPopUpMenu.Get(), popUp->GetComponent<Menu>());
  const engine::RectTransform* rt = popUp->rectTransform();
  // The scene gives it an offset of 40, 40 and a size of 300 by 200. Anchors from 0 to 1 with a
  // size of 0 show that opening replaced them.
  EXPECT_EQ(rt->anchorMin, (engine::Vector2{0, 0}));
  EXPECT_EQ(rt->anchorMax, (engine::Vector2{1, 1}));
  EXPECT_EQ(rt->sizeDelta, (engine::Vector2{0, 0})) << "stretched over its parent";
  // Long enough for the opening animation, whose end lifts the blocker. The same wait serves for
  // closing below.
  world.Advance(0.5);
  EXPECT_FALSE(Blocked()) << "the open animation's end lets input through";

  Manager()->ClosePopUpMenu(popUp);
  // Closing clears the name and the back key's entry first. The object stays active until the
  // animation is over, so a second back key press in that time does not find this pop-up's entry.
  EXPECT_EQ(MenuManager::activeMenu, "");
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(Blocked());
  EXPECT_TRUE(popUp->activeSelf()) << "still closing";
  world.Advance(0.5);
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_FALSE(Blocked());
}

// The promotion's canvas draws above every scene's: an open pop-up covers it, so its list and
// tile neither show over the pop-up nor open store pages from under it.
TEST_F(MenuManagerTest, AnOpenPopUpCoversThePromotion) {
  // Fetched before the first pop-up opens, so that the uncovered state can be checked as the
  // starting point.
  Push::PushController* push = Push::PushController::Ensure();
  ASSERT_NE(push, nullptr);
  // Covered needs both halves: alpha 0 so that nothing shows, and no raycasts so that nothing can
  // be tapped. A missing group counts as uncovered.
  auto covered = [&] {
    const engine::CanvasGroup* g = push->itemParent.Get()->GetComponent<engine::CanvasGroup>();
    return g && g->alpha == 0.0f && !g->blocksRaycasts;
  };
  EXPECT_FALSE(covered());
  Manager()->ShowPopUpMenu(PopUp("Plain"));
  EXPECT_TRUE(covered());
  // Opens a second pop-up over the first and then closes the first. One is still open, so a cover
  // that simply came off with any close would fail here.
  Manager()->ShowPopUpMenu(PopUp("Animated"));
  Manager()->ClosePopUpMenu(PopUp("Plain"));
  EXPECT_TRUE(covered()) << "another pop-up is still open";
  // No time passes before the check, so the cover comes off with the close call, although this
  // pop-up is still playing its animation.
  Manager()->ClosePopUpMenu(PopUp("Animated"));
  EXPECT_FALSE(covered());
  Manager()->ShowPopUpMenu(PopUp("Plain"));
  // Loads the scene anew with a pop-up still open. No close call comes to lift the cover, so the
  // change of scene has to do it.
  world.LoadScene("PopUps");
  world.Step();
  EXPECT_FALSE(covered()) << "a new scene starts uncovered";
}

TEST_F(MenuManagerTest, APopUpWithoutAnimationOpensAndClosesAtOnce) {
  GameObject* popUp = PopUp("Plain");
  // Plain has a Menu but no Animator. No animation end will come to lift the blocker, so it must
  // not stay up after the call.
  Manager()->ShowPopUpMenu(popUp);
  EXPECT_TRUE(popUp->activeSelf());
  EXPECT_FALSE(Blocked()) << "nothing to wait for, so nothing stays blocked";
  Manager()->ClosePopUpMenu(popUp);
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_FALSE(Blocked());
}

TEST_F(MenuManagerTest, TheBackKeysMessageClosesOnlyAnActivePopUpOfThatName) {
  GameObject* popUp = PopUp("Plain");
  Manager()->ShowPopUpMenu(popUp);
  // A name that matches no pop-up changes nothing: the open one stays, and so does its entry on
  // the stack.
  Manager()->ClosePopUpMenuEsc("NoSuchPopUp");
  EXPECT_TRUE(popUp->activeSelf());
  EXPECT_EQ(Stack().size(), 1u);
  // Called directly, without the back key taking the entry first, so the close itself has to
  // remove it.
  Manager()->ClosePopUpMenuEsc("Plain");
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(MenuManager::activeMenu, "");
}

TEST_F(MenuManagerTest, HidePopUpClosesOneFrameLaterWithoutBookkeeping) {
  GameObject* popUp = PopUp("Plain");
  Manager()->ShowPopUpMenu(popUp);
  // HidePopUp is a coroutine and runs through the manager. Starting it leaves the pop-up active;
  // the next frame switches it off.
  Manager()->StartCoroutine(Manager()->HidePopUp(popUp));
  EXPECT_TRUE(popUp->activeSelf());
  world.Step();
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_EQ(MenuManager::activeMenu, "Plain") << "only ClosePopUpMenu clears it";
  // The back key's entry stays as well. Code that hides a pop-up this way has to clear the name
  // and the entry by other means.
  EXPECT_EQ(Stack().size(), 1u);
}

TEST_F(MenuManagerTest, TheMessagePopUpShowsItsTitleAndText) {
  // Works on inactive objects too, since PopUp searches from the canvas downwards.
  auto text = [&](const char* path) { return PopUp(path)->GetComponent<engine::Text>()->text; };
  Manager()->ShowPopUpMessageTitleText("Title only");
  EXPECT_FALSE(PopUp("PopUpMessage")->activeSelf()) << "the title alone opens nothing";
  // Sets both texts and opens the pop-up in one call, and the new title replaces the one set
  // before.
  Manager()->ShowPopUpMessage("Well done", "You washed the car");
  EXPECT_TRUE(PopUp("PopUpMessage")->activeSelf());
  EXPECT_EQ(text("PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader"), "Well done");
  EXPECT_EQ(text("PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"), "You washed the car");
  EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
}

TEST_F(MenuManagerTest, LoadingNamesTheFaultInTheLog) {
  // The one target here that can be loaded. It proves at the end that the two failed calls did not
  // stop later loads.
  hubtest::WriteStandIn(world, "Next");
  engine::Log::Capture log;
  // An empty name is refused with its own message, different from the one for a scene that cannot
  // be found.
  Manager()->LoadScene("");
  EXPECT_TRUE(log.Contains("Can't load scene: Level name to set"));
  Manager()->LoadSceneAsync("NotBuiltYet");
  EXPECT_TRUE(log.Contains("Can't load scene: Scene 'NotBuiltYet' couldn't be loaded"));
  // Gives a load that was queued in spite of the error the chance to happen, before the scene is
  // checked.
  world.Step();
  EXPECT_EQ(hubtest::ActiveScene(), "PopUps");
  Manager()->LoadScene("Next");
  world.Step();
  EXPECT_EQ(hubtest::ActiveScene(), "Next");
}

TEST_F(MenuManagerTest, EnableAndDisableObjectSwitchOnlyWhatNeedsIt) {
  GameObject* hint = world.Find("Canvas")->FindChild("Hint");
  // Hint was switched off by the manager's start, so this call has something to change.
  Manager()->EnableObject(hint);
  EXPECT_TRUE(hint->activeSelf());
  Manager()->DisableObject(hint);
  EXPECT_FALSE(hint->activeSelf());
  // A null object has to be accepted quietly; getting past this line is the whole check.
  Manager()->DisableObject(nullptr);
}

// ---- wide screens ------------------------------------------------------------------------

constexpr const char* kGarage = R"({"version": 1, "kind": "scene", "objects": [
  {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}, {"type": "MenuManager"}], "children": [
    {"name": "BGImage", "rect": {"stretch": true}},
    {"name": "GarageDoor", "rect": {"sizeDelta": [400, 300]}},
    {"name": "Panel01", "rect": {"anchoredPosition": [-700, 20]}},
    {"name": "Panel03", "rect": {"anchoredPosition": [700, 20]}},
    {"name": "btnNextCar", "rect": {"anchoredPosition": [800, 0]}},
    {"name": "btnPreviousCar", "rect": {"anchoredPosition": [-800, 0]}}]}]})";

// Two separate limits are tested, so a screen can be wide enough for the scaling and still keep
// its arrows.
struct WideCase {
  int width;
  int height;
  // Covers the scale of the background and the door as well as the outward move of the side
  // panels.
  bool scaled;
  // Whether the next and previous arrows come 40 units closer to the middle.
  bool arrowsMoved;
};

// Does not build on MenuManagerTest, whose world has a fixed size. Here the size comes from the
// row, so the world is made inside the test.
class MenuManagerWide : public ::testing::TestWithParam<WideCase> {};

TEST_P(MenuManagerWide, TheGarageWidensItsBackgroundsAndPullsInItsArrowsOnVeryWideScreens) {
  const WideCase& c = GetParam();
  // Has to come before the world is built, in the same order as in the fixture above.
  hubtest::ResetRun();
  TestWorld world(hubtest::RealContent(c.width, c.height));
  // Written under the garage's scene name, with just the objects that the checks below read.
  world.WriteContent("scenes/SelectCar.json", kGarage);
  world.LoadScene("SelectCar");
  world.Step();
  auto scale = [&](const char* n) { return world.Find(std::string("Canvas/") + n)->transform()->localScale(); };
  auto anchoredX = [&](const char* n) { return world.Find(std::string("Canvas/") + n)->rectTransform()->anchoredPosition.x; };
  // The panels are checked by their local position, the arrows by their anchored one.
  auto localX = [&](const char* n) { return world.Find(std::string("Canvas/") + n)->transform()->localPosition().x; };
  if (c.scaled) {
    EXPECT_EQ(scale("BGImage"), (engine::Vector3{1.1f, 1, 1}));
    // The door grows in height too, by 1.1, while the background is stretched in width alone.
    EXPECT_EQ(scale("GarageDoor"), (engine::Vector3{1.2f, 1.1f, 1}));
    // The panels move out by 300 units, from 700 to 1000 on either side.
    EXPECT_FLOAT_EQ(localX("Panel01"), -1000);
    EXPECT_FLOAT_EQ(localX("Panel03"), 1000);
  } else {
    EXPECT_EQ(scale("BGImage"), (engine::Vector3{1, 1, 1}));
    EXPECT_FLOAT_EQ(localX("Panel01"), -700);
  }
  // 800 less 40 gives 760, and the left arrow mirrors it. At 2160 by 1080 the backgrounds are
  // scaled but the arrows stay at 800.
  EXPECT_FLOAT_EQ(anchoredX("btnNextCar"), c.arrowsMoved ? 760 : 800);
  EXPECT_FLOAT_EQ(anchoredX("btnPreviousCar"), c.arrowsMoved ? -760 : -800);
  // Holds for all three sizes, so removing the banner does not depend on the width.
  EXPECT_EQ(world.host().CallsTo("DestoryAds").size(), 1u) << "the garage removes the banner";
}

// The ratios are about 2.17, 2.0 and 1.78. The scaling therefore starts somewhere above 1.78 and
// at 2.0 at the latest, and the arrows move somewhere above 2.0.
INSTANTIATE_TEST_SUITE_P(Screens, MenuManagerWide,
                         ::testing::Values(WideCase{2340, 1080, true, true}, WideCase{2160, 1080, true, false},
                                           WideCase{1920, 1080, false, false}));

}  // namespace
}  // namespace bramblet
