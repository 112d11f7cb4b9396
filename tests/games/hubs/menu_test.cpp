// The kids menu with its real scene: the launchers with their sound, 0.4 s delay and paused
// music; the puzzle choice and selectMode; the two pages; the 16:10 rule for "Next"; the
// version label; the back key on a fresh press only; the way home and the return control.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/host/launch_settings.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "games/hubs/kids_menu.h"
#include "kit/promo/push_controller.h"
#include "kit/tessera_audio_sources.h"
#include "tests/games/hubs/hub_test_support.h"
#include "tests/kit/gate_steps.h"

namespace bramblet {
namespace {

using engine::GameObject;
using engine::HostCall;
using engine::HostValue;
using engine::test::TestWorld;
using hubtest::ActiveScene;
using hubtest::Tap;

class MenuTest : public ::testing::Test {
 protected:
  explicit MenuTest(int width = 960, int height = 540) : world(hubtest::RealContent(width, height)) {}

  void Open() {
    world.LoadScene("menu");
    world.Step();
    world.Step();
  }
  // Looked up anew on each call, so no test holds a component pointer across a scene load.
  menu* Menu() { return world.Find("Controller")->GetComponent<menu>(); }
  static engine::AudioSource* KidsMusic() { return Tessera::AudioSources::Instance()->MusicAudioSource(); }
  static engine::AudioSource* KidsEffects() { return Tessera::AudioSources::Instance()->SFXAudioSource(); }
  float X(const char* path) { return world.Find(path)->transform()->position().x; }
  // Judges by the object's position alone, strictly inside the screen edges, so a button that is
  // half visible with its position outside counts as off the screen. A path that finds no object
  // gives false as well.
  bool OnScreen(const char* path) {
    GameObject* go = world.Find(path);
    if (!go) return false;
    engine::Vector2 p = go->transform()->position();
    return p.x > 0 && p.x < world.engine().screenWidth() && p.y > 0 && p.y < world.engine().screenHeight();
  }

  TestWorld world;
};

// The back entries live in state shared by the whole run, so this check also fails if opening the
// menu pushes an entry of its own.
TEST_F(MenuTest, StartsTheKidsMusicQuietly) {
  Open();
  EXPECT_TRUE(KidsMusic()->isPlaying());
  EXPECT_FLOAT_EQ(KidsMusic()->volume, 0.1f);
  EXPECT_TRUE(EscapeButtonManager::state().EscapeButonFunctionStack.empty()) << "the kids menu keeps no back entries";
}

// One launcher and what its tap must lead to. A case names either a scene or a host call; the
// other one is null and its check is skipped or replaced by a check that the menu stays.
struct LaunchCase {
  const char* name;
  const char* button;
  const char* scene;  // null: no scene change
  bool pausesMusic;
  const char* hostCall;
};

class MenuLaunchers : public MenuTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(MenuLaunchers, PlayTheButtonSoundAndActFourTenthsOfASecondLater) {
  const LaunchCase& c = GetParam();
  for (const char* s : {"SelectAlbum", "FreeDraw/FreeDraw", "piano", "Drum", "Xylophone", "Keyboard", "Tracing/Logo"})
    hubtest::WriteStandIn(world, s);
  Open();
  for (const char* later : {"Page2", "Page3"}) {
    if (std::string(c.button).find(later) != std::string::npos) break;
    if (std::string(c.button).find("Page1") != std::string::npos) break;
    Menu()->NextPage();
    world.Step();
  }
  ASSERT_TRUE(KidsMusic()->isPlaying());
  ASSERT_TRUE(Tap(world, c.button)) << c.button;
  EXPECT_TRUE(KidsEffects()->isPlaying()) << "the kids' button sound";
  // 0.3 s lies inside the 0.4 s delay, so neither the scene, the music nor the host may have
  // changed yet. The further 0.15 s below makes 0.45 s, just past the delay, and then the action
  // must have happened.
  world.Advance(0.3);
  EXPECT_EQ(ActiveScene(), "menu");
  EXPECT_TRUE(KidsMusic()->isPlaying()) << "nothing happens before the delay";
  EXPECT_TRUE(world.host().CallsTo("PlayCartoon").empty());
  world.Advance(0.15);
  if (c.hostCall) {
    // Compares the whole list of calls, so it demands exactly one call with the single argument 1;
    // a repeated call fails as well as a missing one.
    EXPECT_EQ(world.host().CallsTo(c.hostCall), (std::vector<HostCall>{{c.hostCall, {HostValue{1}}}}));
  }
  // An equality and not a plain check for silence: launchers with pausesMusic false must leave the
  // song playing, which a one-sided check would not notice.
  EXPECT_EQ(!KidsMusic()->isPlaying(), c.pausesMusic);
  if (c.scene) {
    hubtest::StepUntilScene(world, c.scene, 1.0, 1.0 / 60);
    EXPECT_EQ(ActiveScene(), c.scene);
  } else {
    // With no scene to wait for, half a second more shows that the launcher does not leave the
    // menu late.
    world.Advance(0.5);
    EXPECT_EQ(ActiveScene(), "menu");
  }
}

// Colouring, the drawing pad and tracing keep the kids music playing; the other five launchers
// pause it. The names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuLaunchers,
    ::testing::Values(LaunchCase{"Colouring", "Canvas/ScrollContent/Page1/btnPaint", "SelectAlbum", false, nullptr},
                      LaunchCase{"DrawingPad", "Canvas/ScrollContent/Page1/btnEasypaint", "FreeDraw/FreeDraw", false, nullptr},
                      LaunchCase{"Piano", "Canvas/ScrollContent/Page1/btnPiano", "piano", true, nullptr},
                      LaunchCase{"Drum", "Canvas/ScrollContent/Page1/btnDrum", "Drum", true, nullptr},
                      LaunchCase{"Xylophone", "Canvas/ScrollContent/Page1/btnXylophone", "Xylophone", true, nullptr},
                      LaunchCase{"Cartoon", "Canvas/ScrollContent/Page1/btnCartoon", nullptr, true, "PlayCartoon"},
                      LaunchCase{"Keyboard", "Canvas/ScrollContent/Page3/btnKeyboard", "Keyboard", true, nullptr},
                      LaunchCase{"Tracing", "Canvas/ScrollContent/Page3/btnTracing", "Tracing/Logo", false, nullptr}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// The promotion tile of the screen before (the colouring book's, the puzzles', the garage's)
// goes when the kids menu opens: it stood over the menu's music button and took its taps. The
// list's tab stays, as on a first visit.
TEST_F(MenuTest, ComingBackFromAScreenWithAPromotionTileShowsNoTile) {
  // Set before the garage loads, so that its promotion content comes from the folder in the source
  // tree. The slash at the end matters because further path parts are appended directly to this
  // value.
  engine::LaunchSettings::Current().promotionServer =
      "file://" + (std::filesystem::path(BRAMBLET_SOURCE_DIR) / "content" / "remote").string() + "/";
  // The launch settings outlive this test. A destructor clears the server even when one of the
  // ASSERT lines below returns early, so later tests do not inherit it.
  struct Restore {
    ~Restore() { engine::LaunchSettings::Current().promotionServer.clear(); }
  } restore;
  world.LoadScene("SelectCar");
  Push::PushController* push = nullptr;
  ASSERT_TRUE(world.StepUntil([&] {
    // Fetched again on each poll, because the controller may not exist in the first frames. The
    // pointer is kept for the checks after the scene change, so the test also depends on the
    // controller outliving the garage scene.
    push = Push::PushController::instance();
    return push && push->itemObj.Get() && push->listObj.Get();
  }, 0.05, 300)) << "the garage places a tile and the list";
  Open();
  world.Advance(1.0);
  EXPECT_EQ(push->itemObj.Get(), nullptr) << "the garage's tile is still over the kids menu";
  EXPECT_NE(push->listObj.Get(), nullptr) << "the list's tab";
}

TEST_F(MenuTest, TwoQuickTapsStartTwoLaunches) {
  Open();
  ASSERT_TRUE(Tap(world, "Canvas/ScrollContent/Page1/btnCartoon"));
  // The second tap comes while the first launch is still waiting out its 0.4 s. Both delays then
  // run side by side, and the 0.5 s below lets the later one finish too.
  world.Advance(0.1);
  ASSERT_TRUE(Tap(world, "Canvas/ScrollContent/Page1/btnCartoon"));
  world.Advance(0.5);
  EXPECT_EQ(world.host().CallsTo("PlayCartoon").size(), 2u) << "nothing blocks input in the kids menu";
}

TEST_F(MenuTest, LaunchersToMissingScenesLeaveTheMenuUsable) {
  // The piano exists; a damaged scene file stands for one that cannot be loaded.
  world.WriteContent("scenes/piano.json", "{ not a scene");
  Open();
  // Capturing starts once the menu is open, so the message found below comes from the launch and
  // not from the opening.
  engine::Log::Capture log;
  ASSERT_TRUE(Tap(world, "Canvas/ScrollContent/Page1/btnPiano"));
  world.Advance(0.6);
  EXPECT_TRUE(log.Contains("Scene 'piano' couldn't be loaded")) << log.Text();
  EXPECT_EQ(ActiveScene(), "menu");
  // A second launcher must still take its tap and run its delay to the end; staying in the menu
  // scene alone would not show that the menu still works after the failed load.
  ASSERT_TRUE(Tap(world, "Canvas/ScrollContent/Page1/btnCartoon"));
  world.Advance(0.5);
  EXPECT_EQ(world.host().CallsTo("PlayCartoon").size(), 1u);
}

// One choice and its results. In the cases below, play 1 and 3 give mode 0, 2 and 4 give mode 1,
// and 5 gives mode 2. For 1 to 5 the mode before differs from the expected one, so a choice that
// sets nothing cannot pass.
struct MenuChoiceCase {
  int before;  // GameMode before
  int play;
  int mode;    // GameMode after
  int selectMode;
  const char* scene;
};

class MenuChoice : public MenuTest, public ::testing::WithParamInterface<MenuChoiceCase> {};

TEST_P(MenuChoice, MapsLikeTheHomeHubAndKeepsTheChoiceInSelectMode) {
  const MenuChoiceCase& c = GetParam();
  for (const char* s : {"ThemeSelect", "ThemeSelectClassic", "CakePage"}) hubtest::WriteStandIn(world, s);
  Open();
  // Set after the menu is open and right before the choice, so that the mode the choice starts
  // from is the one the case names.
  Tessera::Config::sharedConfig().GameMode = static_cast<Tessera::GameMode>(c.before);
  Menu()->ChoseNextScene(c.play);
  // Checked before any frame runs: selectMode must be set by the call itself, while the scene
  // change waits for the delay. The waits of 0.35 s and 0.1 s then bracket the 0.4 s from both
  // sides.
  EXPECT_EQ(menu::state().selectMode, c.selectMode);
  world.Advance(0.35);
  EXPECT_EQ(ActiveScene(), "menu");
  world.Advance(0.1);
  EXPECT_EQ(ActiveScene(), c.scene);
  EXPECT_EQ(static_cast<int>(Tessera::Config::sharedConfig().GameMode), c.mode);
}

// The last two numbers, 9 and 0, lie outside 1 to 5. They leave GameMode as it was, and the scene
// follows that kept mode: 9 with mode 0 opens ThemeSelectClassic, 0 with mode 1 opens ThemeSelect.
// selectMode ends at 1 for both.
INSTANTIATE_TEST_SUITE_P(Choices, MenuChoice,
                         ::testing::Values(MenuChoiceCase{1, 1, 0, 1, "ThemeSelectClassic"}, MenuChoiceCase{0, 2, 1, 2, "ThemeSelect"},
                                           MenuChoiceCase{1, 3, 0, 3, "ThemeSelectClassic"}, MenuChoiceCase{0, 4, 1, 4, "ThemeSelect"},
                                           MenuChoiceCase{0, 5, 2, 5, "CakePage"}, MenuChoiceCase{0, 9, 0, 1, "ThemeSelectClassic"},
                                           MenuChoiceCase{1, 0, 1, 1, "ThemeSelect"}));

TEST_F(MenuTest, TheCakeChoicePausesTheMusicAndPicksThemeEight) {
  hubtest::WriteStandIn(world, "CakePage");
  Open();
  EXPECT_FALSE(OnScreen("Canvas/ScrollContent/Page2/btnCake")) << "page two is off the screen at first";
  Menu()->NextPage();
  world.Step();
  ASSERT_TRUE(Tap(world, "Canvas/ScrollContent/Page2/btnCake"));
  world.Advance(0.45);
  EXPECT_EQ(ActiveScene(), "CakePage");
  EXPECT_FALSE(KidsMusic()->isPlaying());
  EXPECT_EQ(Tessera::Config::sharedConfig().CurrentTheme, 8);
  // Either level is a valid outcome here, so the test pins the range and not one value.
  const int level = Tessera::Config::sharedConfig().CurrentLevel;
  EXPECT_TRUE(level == 1 || level == 2) << level;
}

TEST_F(MenuTest, PagesMoveTheStripOnePageAtATime) {
  Open();
  const float width = static_cast<float>(world.engine().screenWidth());
  EXPECT_TRUE(OnScreen("Canvas/ScrollContent/Page1/btnPaint"));
  EXPECT_FALSE(OnScreen("Canvas/ScrollContent/Page2/btnPuzzle1"));
  // Kept as the reference for the way back: after the last step left, the strip must stand exactly
  // here again, with no drift from the moves in between.
  const float page1 = X("Canvas/ScrollContent");
  EXPECT_FLOAT_EQ(page1, width / 2) << "page one: the strip at the middle of the screen";

  ASSERT_TRUE(Tap(world, "Canvas/ScrollContent/Page1/Next"));
  EXPECT_TRUE(KidsEffects()->isPlaying());
  // At the fixture's 960 pixels the scale is 0.5. The strip starts at x 480, so page two puts it
  // at 480 - 1500 = -1020 and page three at 480 - 3000 = -2520. One strip unit is 100 canvas
  // units, which makes 30 of them 3000.
  const float scale = width / 1920.0f;  // 16:9: one canvas unit is width / 1920 pixels
  // No time is advanced between the tap and this check, so the strip has to be at its new place as
  // soon as Tap returns; a sliding page turn would need a wait here.
  EXPECT_NEAR(X("Canvas/ScrollContent"), width / 2 - 3000 * scale, 0.01) << "page two: 30 strip units to the left";
  EXPECT_TRUE(OnScreen("Canvas/ScrollContent/Page2/btnPuzzle1"));
  EXPECT_TRUE(OnScreen("Canvas/ScrollContent/Page2/Last"));
  EXPECT_FALSE(OnScreen("Canvas/ScrollContent/Page1/btnPaint"));

  ASSERT_TRUE(Tap(world, "Canvas/ScrollContent/Page2/Next"));
  EXPECT_NEAR(X("Canvas/ScrollContent"), width / 2 - 6000 * scale, 0.01) << "page three: 60 strip units to the left";
  EXPECT_TRUE(OnScreen("Canvas/ScrollContent/Page3/btnKeyboard"));
  EXPECT_TRUE(OnScreen("Canvas/ScrollContent/Page3/btnTracing"));
  EXPECT_FALSE(OnScreen("Canvas/ScrollContent/Page2/btnPuzzle1"));

  // Called directly on the component to go past the end: the strip must stay at page three and not
  // move on to an empty place. LastPage at the end of the test does the same for the first page.
  Menu()->NextPage();  // there is no fourth page
  EXPECT_NEAR(X("Canvas/ScrollContent"), width / 2 - 6000 * scale, 0.01);

  ASSERT_TRUE(Tap(world, "Canvas/ScrollContent/Page3/Last"));
  EXPECT_NEAR(X("Canvas/ScrollContent"), width / 2 - 3000 * scale, 0.01) << "back one page, to page two";
  ASSERT_TRUE(Tap(world, "Canvas/ScrollContent/Page2/Last"));
  EXPECT_FLOAT_EQ(X("Canvas/ScrollContent"), page1);
  EXPECT_TRUE(OnScreen("Canvas/ScrollContent/Page1/btnPaint"));
  Menu()->LastPage();  // there is no page before the first
  EXPECT_FLOAT_EQ(X("Canvas/ScrollContent"), page1);
}

// ---- the 16:10 rule ----------------------------------------------------------------------

struct ScreenCase {
  int width;
  int height;
  bool moved;  // "Next" at the music button's x
};

// Not built on MenuTest, because the screen size comes from the case and each case needs a world
// of its own size.
class MenuScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(MenuScreens, NextSitsAtTheMusicButtonsXOnSixteenTenScreens) {
  const ScreenCase& c = GetParam();
  TestWorld world(hubtest::RealContent(c.width, c.height));
  world.LoadScene("menu");
  world.Step();
  world.Step();
  const engine::Vector3 music = world.Find("Canvas/MusicButton")->transform()->position();
  const float stripX = world.Find("Canvas/ScrollContent")->transform()->position().x;
  // Pages one and two are the ones that lead on to a further page. The strip still stands at page
  // one here, so page two's button lies off to the right; taking away the page's own offset from
  // the strip gives the x it will have after the page turn.
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    const std::string pagePath = "Canvas/ScrollContent/Page" + std::to_string(page);
    const engine::Vector3 next = world.Find(pagePath + "/Next")->transform()->position();
    // Where it shows once its page is on the screen.
    const float shownX = next.x - (world.Find(pagePath)->transform()->position().x - stripX);
    if (c.moved) {
      EXPECT_NEAR(shownX, music.x, 0.01) << "lined up under the music button";
    } else {
      EXPECT_GT(std::fabs(shownX - music.x), 1.0f) << "stays where the scene puts it";
    }
    EXPECT_LT(shownX, static_cast<float>(c.width)) << "on the screen";
  }
}

// The ratios are 1.6, 1.6, 1.69, about 1.78, 1.5, about 2.17 and about 1.33. So 1.5 itself is
// outside the rule and 1.69 still inside, while the exact upper limit may lie anywhere between
// 1.69 and 16:9.
INSTANTIATE_TEST_SUITE_P(Screens, MenuScreens,
                         ::testing::Values(ScreenCase{1280, 800, true}, ScreenCase{1680, 1050, true},
                                           ScreenCase{1690, 1000, true},   // 1.69
                                           ScreenCase{1920, 1080, false},  // 16:9
                                           ScreenCase{1500, 1000, false},  // 1.5: just outside
                                           ScreenCase{2340, 1080, false}, ScreenCase{1024, 768, false}));

// ---- label, back key, ways out -----------------------------------------------------------

TEST_F(MenuTest, TheVersionLabelShowsTheChannelAndTheVersion) {
  Open();
  // Compared with AppVersion() and not with a literal, so a new version number does not break the
  // test. Without a channel the prefix is "v"; with one it is the channel and an underscore.
  EXPECT_EQ(world.Find("Canvas/VersionChannel")->GetComponent<engine::Text>()->text, std::string("v") + AppVersion());
  Config fresh;
  fresh.Channel = "huawei";
  // Replaced before the scene loads again, so that the new label is built with the channel already
  // in place.
  Config::Replace(fresh);
  world.LoadScene("menu");
  world.Step();
  EXPECT_EQ(world.Find("Canvas/VersionChannel")->GetComponent<engine::Text>()->text, std::string("huawei_") + AppVersion());
}

// The version label is a small tag in the bottom-right corner: on its own backing (over the
// meadow's flowers it read as stray debug text), on the screen and clear of every control.
class VersionTagScreens : public ::testing::TestWithParam<ScreenCase> {};

// Uses only the width and height of the case; the moved flag plays no part here.
TEST_P(VersionTagScreens, SitsOnItsTagInTheCornerClearOfEveryControl) {
  const ScreenCase& c = GetParam();
  TestWorld world(hubtest::RealContent(c.width, c.height));
  world.LoadScene("menu");
  world.Step();
  world.Step();
  struct Box {
    float minX, minY, maxX, maxY;
  };
  // Starts with the first corner and widens over all four, so the result does not depend on the
  // order of the corners or on a rotation. The cast is unchecked: pass only objects that exist and
  // have a RectTransform.
  auto box = [&](GameObject* go) {
    engine::Vector2 corners[4];
    static_cast<engine::RectTransform*>(go->transform())->GetWorldCorners(corners);
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const engine::Vector2& p : corners) {
      b = {std::min(b.minX, p.x), std::min(b.minY, p.y), std::max(b.maxX, p.x), std::max(b.maxY, p.y)};
    }
    return b;
  };
  GameObject* label = world.Find("Canvas/VersionChannel");
  GameObject* tag = world.Find("Canvas/VersionTag");
  ASSERT_NE(tag, nullptr) << "the label has a tag behind it";
  ASSERT_NE(tag->GetComponent<engine::Image>(), nullptr);
  const Box l = box(label);
  const Box t = box(tag);
  // Half a pixel of slack absorbs rounding in the layout. As the label lies within the tag, the
  // edge checks below hold for the label too, up to that half pixel.
  EXPECT_TRUE(l.minX >= t.minX - 0.5f && l.maxX <= t.maxX + 0.5f && l.minY >= t.minY - 0.5f && l.maxY <= t.maxY + 0.5f);
  EXPECT_GE(t.minX, 0.0f);
  EXPECT_GE(t.minY, 0.0f);
  EXPECT_LE(t.maxX, static_cast<float>(c.width));
  EXPECT_LE(t.maxY, static_cast<float>(c.height));
  EXPECT_GT(t.minX, c.width * 0.5f) << "in the right half, away from the promotion tab";
  // The strip rests at page one, so these are that page's controls near the tag, plus the two that
  // do not belong to the strip.
  for (const char* control : {"Canvas/ScrollContent/Page1/btnDrum", "Canvas/ScrollContent/Page1/btnXylophone",
                              "Canvas/ScrollContent/Page1/btnCartoon", "Canvas/ScrollContent/Page1/Next",
                              "Canvas/btnHome", "Canvas/MusicButton"}) {
    const Box b = box(world.Find(control));
    // Two boxes are apart as soon as there is a gap along one axis, so one true comparison is
    // enough. Edges that just touch count as apart: a control ending at x 1000 beside a tag
    // starting at 1000 passes.
    const bool apart = b.maxX <= t.minX || t.maxX <= b.minX || b.maxY <= t.minY || t.maxY <= b.minY;
    EXPECT_TRUE(apart) << control;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, VersionTagScreens,
                         ::testing::Values(ScreenCase{1280, 800, true}, ScreenCase{1024, 768, false},
                                           ScreenCase{1920, 1080, false}, ScreenCase{2400, 1080, false}));

TEST_F(MenuTest, TheBackKeyAsksToQuitOnAFreshPressOnly) {
  world.LoadScene("MainScene");
  world.Step();
  // Held down from the home hub across the load of the kids menu.
  engine::Input::Push({engine::InputEvent::Kind::KeyDown, static_cast<int>(engine::KeyCode::Escape)});
  world.Step();
  world.LoadScene("menu");
  // The key is still down during these ten frames. A menu that asked whether the key is held, and
  // not whether it was just pressed, would react here.
  for (int i = 0; i < 10; ++i) world.Step();
  EXPECT_FALSE(world.engine().quitRequested()) << "a held key is not a new press";
  engine::Input::Push({engine::InputEvent::Kind::KeyUp, static_cast<int>(engine::KeyCode::Escape)});
  world.Step();
  EXPECT_FALSE(world.engine().quitRequested());
  EXPECT_FALSE(gatetest::QuestionShown()) << "a held key is not a new press";
  engine::Input::Push({engine::InputEvent::Kind::KeyDown, static_cast<int>(engine::KeyCode::Escape)});
  world.Step();
  world.Step();
  EXPECT_TRUE(gatetest::QuestionShown()) << "a fresh press asks first";
  EXPECT_FALSE(world.engine().quitRequested());
  world.Advance(0.3);
  // Only the answer Yes may end the run. In the kids menu that shows as a quit request on the
  // engine.
  world.TapScreen(gatetest::ScreenPoint(world, "QuitQuestion/Body/Yes"));
  EXPECT_TRUE(world.engine().quitRequested());
}

TEST_F(MenuTest, HomeLeadsBackToTheHubWhereTheCarWashSongReplacesTheKidsOne) {
  world.LoadScene("MainScene");
  world.Step();
  // The pointer is used across several scene loads below, which works only as long as the sound
  // object survives them.
  engine::AudioSource* carWash = GameObject::Find("SoundManager/gameplayMusic")->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(carWash->isPlaying());
  world.LoadScene("menu");
  // Leaves time for the fade; the car wash song need not be silent in the first frame of the menu.
  world.Advance(0.5);
  EXPECT_FALSE(carWash->isPlaying()) << "faded out in the kids menu";
  EXPECT_TRUE(KidsMusic()->isPlaying());

  ASSERT_TRUE(Tap(world, "Canvas/btnHome"));
  world.Advance(0.3);
  EXPECT_EQ(ActiveScene(), "menu");
  hubtest::StepUntilScene(world, "MainScene", 1.0, 1.0 / 60);
  ASSERT_EQ(ActiveScene(), "MainScene");
  world.Step();
  EXPECT_TRUE(carWash->isPlaying());
  EXPECT_FALSE(KidsMusic()->isPlaying());

  world.LoadScene("menu");
  world.Step();
  world.Step();
  EXPECT_TRUE(KidsMusic()->isPlaying()) << "back in the kids menu its song goes on";
}

TEST_F(MenuTest, TheReturnControlResumesTheMusicAndLoadsTheMenu) {
  hubtest::WriteStandIn(world, "piano");
  Open();
  ASSERT_TRUE(Tap(world, "Canvas/ScrollContent/Page1/btnPiano"));
  hubtest::StepUntilScene(world, "piano", 1.5, 1.0 / 60);
  ASSERT_EQ(ActiveScene(), "piano");
  ASSERT_FALSE(KidsMusic()->isPlaying());
  const float pausedAt = KidsMusic()->time();
  GameObject* control = GameObject::Create("Back");
  control->AddComponent<back>()->LoadMenuScene();
  EXPECT_TRUE(KidsMusic()->isPlaying());
  EXPECT_GE(KidsMusic()->time(), pausedAt) << "resumed, not restarted";
  world.Step();
  EXPECT_EQ(ActiveScene(), "menu");

  KidsMusic()->mute = true;
  // Paused again first, so that the music is known to be stopped. If the control resumed it
  // without looking at mute, isPlaying would turn true below.
  KidsMusic()->Pause();
  GameObject::Create("Back")->AddComponent<back>()->LoadMenuScene();
  EXPECT_FALSE(KidsMusic()->isPlaying()) << "muted music stays silent";
}

}  // namespace
}  // namespace bramblet
