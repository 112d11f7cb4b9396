// The home hub with its real scene: every entry tapped through the event dispatch, with its
// click, delay and host call; the puzzle and cake choice; the first-load block; the curtain
// on a scene that is not built yet; the settings pop-up with the back key; the ads of the hub;
// the rate pop-up offer; and the sound switch surviving a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "games/hubs/home_scene.h"
#include "kit/level_transition.h"
#include "kit/tessera_audio_sources.h"
#include "tests/games/hubs/hub_test_support.h"
#include "tests/kit/gate_steps.h"

namespace bramblet {
namespace {

using engine::GameObject;
using engine::HostCall;
using engine::HostValue;
using engine::Settings;
using engine::test::TestWorld;
using hubtest::ActiveScene;
using hubtest::Tap;

// Serves both as the pop-up's own path and as the prefix of the sound switch's path, so a move of
// the pop-up in the scene is followed here once for both.
constexpr const char* kPopUp = "Canvas/PopUps/PopUpSettings";

// GoogleTest builds a new fixture object for each test, so each one gets its own world at 960 by
// 540. Taps are worked out from the objects' corners at that size, not from fixed pixels.
class HubTest : public ::testing::Test {
 protected:
  // 16:9 at half size: the layout of the reference screen, at a quarter of the drawing.
  HubTest() : world(hubtest::RealContent(960, 540)) {}

  // The hub as the splash leaves it, with the first-load block over.
  void Open(bool waitForBlock = true) {
    // The step after the load lets the hub run its start code before a test looks at the result.
    world.LoadScene("MainScene");
    world.Step();
    // 1.2 s outlasts the 1.1 s first-load block. Tests that measure the block itself, or count
    // time from the hub's first frame, pass false.
    if (waitForBlock) world.Advance(1.2);
    // Forgets the host calls of the start, such as the banner and the native ad, so that Calls
    // counts from here. A test of the start's own calls has to load the scene itself.
    world.host().Clear();
  }
  // Looked up anew on each call, because a scene load replaces the objects. The result of the find
  // is used unchecked, so MainScene has to be the active scene.
  HomeScene* Hub() { return world.Find("Main Camera")->GetComponent<HomeScene>(); }
  engine::CanvasGroup* Blocker() { return world.Find("Canvas/BlockAll")->GetComponent<engine::CanvasGroup>(); }
  // Counts the calls recorded since the host was last cleared, not since the last tap.
  std::size_t Calls(const char* method) { return world.host().CallsTo(method).size(); }
  // Gives null when there is no object of that name under SoundManager.
  static engine::AudioSource* Player(const char* name) {
    GameObject* go = GameObject::Find(std::string("SoundManager/") + name);
    return go ? go->GetComponent<engine::AudioSource>() : nullptr;
  }
  // Returns a copy, so a value taken earlier does not change with later steps. The last element is
  // the top, the entry the back key runs next.
  static std::vector<std::string> BackStack() { return EscapeButtonManager::state().EscapeButonFunctionStack; }

  TestWorld world;
};

TEST_F(HubTest, StartsWithTheBackKeyArmedTheAdsPlacedAndOneFingerOnly) {
  // Switched on first, so that the false found below has to come from the hub's start.
  engine::Input::SetMultiTouchEnabled(true);
  world.LoadScene("MainScene");
  world.Step();
  EXPECT_EQ(BackStack(), std::vector<std::string>{"ExitGame"});
  // Comparing the whole list checks three things at once: the call was made, it was made once, and
  // its argument was 1.
  EXPECT_EQ(world.host().CallsTo("AddBannerAds"), (std::vector<HostCall>{{"AddBannerAds", {HostValue{1}}}}));
  EXPECT_EQ(world.host().CallsTo("InitNativeAd"), (std::vector<HostCall>{{"InitNativeAd", {HostValue{1}}}}));
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  EXPECT_TRUE(Settings::HasKey("DayAction")) << "the hub records the first-run date when the splash did not";
  EXPECT_TRUE(Player("gameplayMusic")->isPlaying()) << "the hub's song";
}

TEST_F(HubTest, ASwitchedOffBannerIsNotShownButTheNativeAdIsPrepared) {
  // Has to be set before the load, since the hub places its banner while it starts.
  AdsManager::state().showBanner = false;
  world.LoadScene("MainScene");
  world.Step();
  EXPECT_EQ(Calls("AddBannerAds"), 0u);
  EXPECT_EQ(Calls("InitNativeAd"), 1u);
}

TEST_F(HubTest, TheFirstShowingSwallowsTapsForOnePointOneSecondsOnlyOnce) {
  // Without the wait the clock starts at the hub's first frame, inside the block.
  Open(false);
  world.Advance(0.5);
  // Tap returns true whenever the object is found, even if the blocker swallows the touch. The
  // block therefore shows in the missing host call, not in this result.
  ASSERT_TRUE(Tap(world, "Canvas/btnPrivacy"));
  EXPECT_EQ(Calls("GoPrivacy"), 0u) << "blocked while the hub first appears";
  EXPECT_EQ(Blocker()->blocksRaycasts, true);
  // 0.5 s and 0.6 s make the 1.1 s after which the block has to be gone.
  world.Advance(0.6);
  EXPECT_FALSE(Blocker()->blocksRaycasts);
  ASSERT_TRUE(Tap(world, "Canvas/btnPrivacy"));
  EXPECT_EQ(Calls("GoPrivacy"), 1u);

  // Back from the kids menu in the same run: no block at all.
  world.LoadScene("menu");
  world.Step();
  // Still the same world, so the run remembers that the hub was already shown. The blocker has to
  // be open after a single step, with no waiting.
  world.LoadScene("MainScene");
  world.Step();
  EXPECT_FALSE(Blocker()->blocksRaycasts);
  ASSERT_TRUE(Tap(world, "Canvas/btnPrivacy"));
  // The host was not cleared in between: one call from the tap after the block and one from this
  // tap.
  EXPECT_EQ(Calls("GoPrivacy"), 2u);
}

// ---- every entry --------------------------------------------------------------------------

struct EntryCase {
  // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  // The path handed to Tap, which needs the object to be active.
  const char* button;
  const char* scene;           // the scene shown at the end ("MainScene": none opens)
  double delay;                // seconds from the tap to the load (the scene is not there earlier)
  bool click;                  // the click sound plays at the tap
  // Checked right after the tap, before the delay runs: true expects the door to be gone by then,
  // false expects it still there.
  bool destroysGarageDoor;
  const char* hostCall;        // a host call made once on the way, or null
  int gameMode;                // Tessera::Config's GameMode afterwards (-1: not looked at)
};

// HubTest is already a test class, so only the parameter interface is added. TestWithParam would
// bring in a second test base.
class HubEntries : public HubTest, public ::testing::WithParamInterface<EntryCase> {};

// Taps one button, looks at what has to happen at once, then looks just before and just after the
// delay, and last at the host call and the mode.
TEST_P(HubEntries, DoWhatTheirTableSays) {
  const EntryCase& c = GetParam();
  // One-object scenes for the targets, written before the hub opens so that the loads find them.
  // The kids menu is not in the list, because its real scene is loaded.
  for (const char* s : {"SelectCar", "SelectAlbum", "ThemeSelect", "ThemeSelectClassic", "CakePage"})
    hubtest::WriteStandIn(world, s);
  Open();
  ASSERT_TRUE(Tap(world, c.button)) << c.button << " is not on the screen";
  // A false here would leave the sound unchecked; it would not demand silence.
  if (c.click) {
    EXPECT_TRUE(Player("ButtonClick")->isPlaying());
  }
  EXPECT_EQ(world.Find("GarageDoor") == nullptr, c.destroysGarageDoor);
  // Looks 0.05 s before the load is due: at 0.35 s for a delay of 0.4, at 1.25 s for 1.3. Rows
  // with no delay have no such moment and skip it.
  if (c.delay > 0.05) {
    world.Advance(c.delay - 0.05);
    EXPECT_EQ(ActiveScene(), "MainScene") << "not before its delay";
  }
  // Ends about 0.15 s past the delay. The stepping that follows allows up to one more second for
  // the scene to arrive, and returns at once for rows that stay on MainScene.
  world.Advance(0.2);
  hubtest::StepUntilScene(world, c.scene, 1.0, 1.0 / 60);
  EXPECT_EQ(ActiveScene(), c.scene);
  if (c.hostCall) {
    EXPECT_EQ(Calls(c.hostCall), 1u) << c.hostCall;
  }
  if (c.gameMode >= 0) {
    EXPECT_EQ(static_cast<int>(Tessera::Config::sharedConfig().GameMode), c.gameMode);
  }
}

// Odd puzzles end in mode 0 and even ones in mode 1, each mode with its own theme scene; the cake
// is mode 2. Rows that stay on MainScene are told apart by their host call. The lambda at the end
// turns the row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Buttons, HubEntries,
    ::testing::Values(
        // The car wash goes behind the curtain: 0.3 s, then the curtain's 1.0 s.
        EntryCase{"CarWash", "Canvas/btnPlay", "SelectCar", 1.3, true, false, "ShowNativeAd", -1},
        EntryCase{"Garage", "Canvas/GarageDoor", "SelectCar", 1.3, true, false, "ShowNativeAd", -1},
        EntryCase{"KidsMenu", "Canvas/btnKidsMenu", "menu", 0, true, false, nullptr, -1},
        EntryCase{"Colouring", "Canvas/btnPaint", "SelectAlbum", 0.4, true, true, nullptr, -1},
        EntryCase{"Puzzle1", "Canvas/btnPuzzle1", "ThemeSelectClassic", 0.4, true, true, nullptr, 0},
        EntryCase{"Puzzle2", "Canvas/btnPuzzle2", "ThemeSelect", 0.4, true, true, nullptr, 1},
        EntryCase{"Puzzle3", "Canvas/btnPuzzle3", "ThemeSelectClassic", 0.4, true, true, nullptr, 0},
        EntryCase{"Puzzle4", "Canvas/btnPuzzle4", "ThemeSelect", 0.4, true, true, nullptr, 1},
        EntryCase{"Cake", "Canvas/btnCake", "CakePage", 0.4, true, true, nullptr, 2},
        EntryCase{"Privacy", "Canvas/btnPrivacy", "MainScene", 0, true, false, "GoPrivacy", -1},
        EntryCase{"Exit", "Canvas/btnExit", "MainScene", 0, true, false, "DoExit", -1}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(HubTest, ExitPutsExitGameBackOnTheStackBeforeAskingTheHost) {
  Open();
  std::size_t depthAtExit = 0;
  // Reads the depth at the very moment of the host call. The final stack alone could not tell
  // whether the entry was added before or after it.
  world.host().SetHook("DoExit", [&](const HostCall&) { depthAtExit = BackStack().size(); });
  // Called directly, not through the back key, so the entry armed at the start is not used up and
  // the stack grows to two. Through the key one entry is taken and one put back, which leaves one.
  Hub()->ExitGame();
  EXPECT_EQ(depthAtExit, 2u);
  EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame", "ExitGame"}));
}

// ---- the puzzle and cake choice -----------------------------------------------------------

struct ChoiceCase {
  int before;  // GameMode set before the choice
  // The number passed to ChoseNextScene. 1 to 5 pick a mode; other numbers keep the one already
  // set.
  int play;
  int mode;    // GameMode after
  // The scene active 0.45 s after the choice; MainScene means that nothing was opened.
  const char* scene;
};

class HubChoice : public HubTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(HubChoice, MapsTheChoiceToAModeAndOpensThatModesScene) {
  const ChoiceCase& c = GetParam();
  for (const char* s : {"ThemeSelect", "ThemeSelectClassic", "CakePage"}) hubtest::WriteStandIn(world, s);
  Open();
  // Set after the hub has opened and directly before the choice, so that the mode found afterwards
  // depends on these two steps alone.
  Tessera::Config::sharedConfig().GameMode = static_cast<Tessera::GameMode>(c.before);
  Hub()->ChoseNextScene(c.play);
  EXPECT_EQ(static_cast<int>(Tessera::Config::sharedConfig().GameMode), c.mode);
  // 0.35 s falls just before the 0.4 s delay, and the 0.1 s added below ends just after it.
  world.Advance(0.35);
  EXPECT_EQ(ActiveScene(), "MainScene");
  world.Advance(0.1);
  EXPECT_EQ(ActiveScene(), c.scene);
}

// The rows for 1 to 5 start from a mode other than the one they expect, so a mode left untouched
// would fail. With mode 1 and choice 0 the mode stays 1 and ThemeSelect opens; with mode 3 and
// choice 7 the hub stays.
INSTANTIATE_TEST_SUITE_P(Choices, HubChoice,
                         ::testing::Values(ChoiceCase{1, 1, 0, "ThemeSelectClassic"}, ChoiceCase{0, 2, 1, "ThemeSelect"},
                                           ChoiceCase{1, 3, 0, "ThemeSelectClassic"}, ChoiceCase{0, 4, 1, "ThemeSelect"},
                                           ChoiceCase{0, 5, 2, "CakePage"},
                                           // Outside 1 to 5: the mode stays and opens its scene.
                                           ChoiceCase{1, 0, 1, "ThemeSelect"}, ChoiceCase{0, 6, 0, "ThemeSelectClassic"},
                                           ChoiceCase{2, -1, 2, "CakePage"},
                                           // Sticker and Tangram open nothing.
                                           ChoiceCase{3, 7, 3, "MainScene"}));

TEST_F(HubTest, TheCakeIsThemeEightAtLevelOneOrTwoWithTheKidsMusicPaused) {
  hubtest::WriteStandIn(world, "CakePage");
  // Collects the level of every run. Comparing the set at the end demands that both 1 and 2 came
  // up and nothing else did.
  std::set<int> levels;
  // The level varies between runs, so one run proves little. If both levels are equally likely, 24
  // runs show just one of them about once in eight million tries.
  for (int run = 0; run < 24; ++run) {
    world.LoadScene("MainScene");
    world.Step();
    auto prefab = engine::Assets::Load<engine::Prefab>("prefabs/TesseraAudio");
    ASSERT_TRUE(prefab);
    // Made only when no instance is alive, so that the loop does not pile up music players over
    // its runs.
    if (!Tessera::AudioSources::Instance()) engine::Instantiate(prefab->root());
    world.Step();
    engine::AudioSource* music = Tessera::AudioSources::Instance()->MusicAudioSource();
    // The music has to be playing first, or finding it silent at the end would say nothing about
    // the choice.
    music->Play();
    // Put back to 1 in every run; otherwise the 8 left by the run before would satisfy the check
    // below.
    Tessera::Config::sharedConfig().CurrentTheme = 1;
    Hub()->ChoseNextScene(5);
    world.Advance(0.45);
    ASSERT_EQ(ActiveScene(), "CakePage");
    EXPECT_EQ(Tessera::Config::sharedConfig().CurrentTheme, 8);
    levels.insert(Tessera::Config::sharedConfig().CurrentLevel);
    EXPECT_FALSE(music->isPlaying()) << "run " << run;
  }
  EXPECT_EQ(levels, (std::set<int>{1, 2}));
}

// ---- the curtain to the garage ------------------------------------------------------------------

TEST_F(HubTest, ADoubleTapOnTheCarWashStartsOneTransitionToTheGarage) {
  Open();
  ASSERT_TRUE(Tap(world, "Canvas/btnPlay"));
  // The blocker is up straight after the first tap, and this is what swallows the second one 0.1 s
  // later.
  EXPECT_TRUE(Blocker()->blocksRaycasts);
  EXPECT_FLOAT_EQ(Blocker()->alpha, 1);
  world.Advance(0.1);
  ASSERT_TRUE(Tap(world, "Canvas/btnPlay"));
  // Goes well past the 1.3 s the garage needs, so a second transition would have had time to show
  // up as another ShowNativeAd.
  world.Advance(2.0);
  EXPECT_EQ(Calls("ShowNativeAd"), 1u) << "one curtain close";
  EXPECT_EQ(ActiveScene(), "SelectCar");
  world.Advance(1.5);
  EXPECT_EQ(LevelTransition::Instance()->anim->GetCurrentStateName(), "Opened") << "the curtain opened over the garage";
}

TEST_F(HubTest, ReachedBehindTheCurtainTheHubOpensItAndGivesInputBackAfterSixSeconds) {
  // A small scene that holds the curtain's prefab, so that the hub can be reached through
  // HideScene as it is from a game.
  world.WriteContent("scenes/Wash.json", R"({"version": 1, "kind": "scene", "objects": [
      {"prefab": "prefabs/LevelTransition"},
      {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}], "children": [
        {"name": "BlockAll", "rect": {"stretch": true}, "components": [
          {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "CanvasGroup", "blocksRaycasts": false}]}]}]})");
  MenuManager::state().bFirstLoadMainScene = false;  // the hub was shown before the car wash
  world.LoadScene("Wash");
  world.Step();
  LevelTransition::Instance()->HideScene("MainScene");
  // Stepping by single frames stops on the frame where the hub arrives, so the six seconds can be
  // counted from there.
  hubtest::StepUntilScene(world, "MainScene", 1.5, 1.0 / 60);
  ASSERT_EQ(ActiveScene(), "MainScene");
  world.Step();
  // Open is the state while the curtain is still moving; Opened is the one it rests in afterwards.
  EXPECT_EQ(LevelTransition::Instance()->anim->GetCurrentStateName(), "Open");
  EXPECT_EQ(Calls("HideNativeAd"), 1u);
  // 5.8 s is still inside the hold, and the 0.3 s below brings it to 6.1 s, just past its end.
  world.Advance(5.8);
  EXPECT_TRUE(Blocker()->blocksRaycasts);
  world.Advance(0.3);
  EXPECT_FALSE(Blocker()->blocksRaycasts);
}

TEST_F(HubTest, FromTheSplashTheOpenCurtainIsLeftAlone) {
  world.LoadScene("MainScene");
  world.Step();
  // The hub hides the native ad when it is reached behind a closed curtain, so no call may appear
  // here.
  EXPECT_EQ(Calls("HideNativeAd"), 0u);
  EXPECT_EQ(LevelTransition::Instance()->anim->GetCurrentStateName(), "Opened");
  world.Advance(1.2);
  EXPECT_FALSE(Blocker()->blocksRaycasts) << "only the first-load block, no six-second hold";
}

TEST_F(HubTest, EntriesToMissingScenesLogTheLoaderAndLeaveTheHubUsable) {
  Open();
  // The puzzles and the cake exist now (their entries are in HubEntries); the car wash does not yet.
  for (const char* button : {"Canvas/btnPaint"}) {
    SCOPED_TRACE(button);
    // Opened before the tap, so that it catches the loader's line when the 0.4 s delay runs out.
    engine::Log::Capture log;
    ASSERT_TRUE(Tap(world, button));
    world.Advance(0.6);
    EXPECT_TRUE(log.Contains("couldn't be loaded")) << log.Text();
    EXPECT_EQ(ActiveScene(), "MainScene");
  }
  world.host().Clear();
  // A tap that still reaches the host shows that the failed load left no blocker up.
  ASSERT_TRUE(Tap(world, "Canvas/btnPrivacy"));
  EXPECT_EQ(Calls("GoPrivacy"), 1u);
}

// ---- the settings pop-up and the back key ----------------------------------------------------

TEST_F(HubTest, SettingsOpensThePopUpThatTheBackKeyClosesBeforeItLeavesTheApp) {
  Open();
  ASSERT_TRUE(Tap(world, "Canvas/btnSettings"));
  GameObject* popUp = world.Find(kPopUp);
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(MenuManager::state().activeMenu, "PopUpSettings");
  // An entry is a method name, with its argument after the star: the back key will call
  // ClosePopUpMenuEsc with PopUpSettings.
  EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame", "ClosePopUpMenuEsc*PopUpSettings"}));
  world.Advance(0.1);
  EXPECT_TRUE(Player("PopUpShow")->isPlaying());
  // Lets the opening animation finish before the back key is pressed.
  world.Advance(1.0);

  // Takes just the top entry, the pop-up's. ExitGame stays below it, so the host is not asked to
  // exit.
  world.Key(engine::KeyCode::Escape);
  // The name and the stack entry go at once, while the object stays until its close animation has
  // ended.
  EXPECT_EQ(MenuManager::state().activeMenu, "");
  EXPECT_EQ(BackStack(), std::vector<std::string>{"ExitGame"});
  EXPECT_EQ(Calls("DoExit"), 0u);
  world.Advance(0.45);
  EXPECT_TRUE(Player("PopUpHide")->isPlaying()) << "the hide sound 0.4 s after the close";
  world.Advance(0.6);
  // Find passes over inactive objects, so null means hidden here, not destroyed.
  EXPECT_EQ(world.Find(kPopUp), nullptr) << "hidden once its close animation ended";
  EXPECT_FALSE(Blocker()->blocksRaycasts);

  // Now ExitGame is on top. The key takes it off and the exit puts it back, so the depth is one
  // again.
  world.Key(engine::KeyCode::Escape);
  EXPECT_EQ(Calls("DoExit"), 1u);
  EXPECT_EQ(BackStack(), std::vector<std::string>{"ExitGame"}) << "re-armed in case the host stays";
}

// A plain test without the fixture, because it needs two worlds one after the other.
TEST(HubRestart, TheSoundSwitchOfTheSettingsPopUpSurvivesARestart) {
  // Lies outside the first world's own files, to carry the settings over to the second world.
  std::filesystem::path kept = std::filesystem::temp_directory_path() / "bramblet-hub-settings.json";
  const std::string soundSwitch = std::string(kPopUp) + "/AnimationHolder/Body/ContentHolder/TextBG/SoundSwitch";
  {
    // The enclosing block ends this world before the next one starts, as closing the app would.
    TestWorld world(hubtest::RealContent(960, 540));
    world.LoadScene("MainScene");
    world.Step();
    world.Advance(1.2);
    ASSERT_TRUE(Tap(world, "Canvas/btnSettings"));
    world.Advance(0.6);
    ASSERT_TRUE(Tap(world, soundSwitch));
    world.Advance(0.3);
    // The tap alone must not change the switch; the value turns to 0 after the gate is passed.
    EXPECT_EQ(SoundManager::switches().soundOn, 1) << "a parents' switch: behind the gate";
    gatetest::PassGate(world);
    EXPECT_EQ(SoundManager::switches().soundOn, 0);
    // The switch has to reach the players too: the click player is muted, not merely left
    // unplayed.
    EXPECT_TRUE(GameObject::Find("SoundManager/ButtonClick")->GetComponent<engine::AudioSource>()->mute);
    // The switch saves at once: the file on disk already holds it.
    std::filesystem::copy_file(world.settingsFile(), kept, std::filesystem::copy_options::overwrite_existing);
  }
  {
    TestWorld world(hubtest::RealContent(960, 540));
    // The copy below needs its target folder; a folder that already exists is no error.
    std::filesystem::create_directories(world.settingsFile().parent_path());
    std::filesystem::copy_file(kept, world.settingsFile(), std::filesystem::copy_options::overwrite_existing);
    // Opened before the scene loads, so that the hub starts with the restored values.
    ASSERT_TRUE(world.settings().Open(world.settingsFile()));
    world.LoadScene("MainScene");
    world.Step();
    EXPECT_EQ(SoundManager::switches().soundOn, 0);
    EXPECT_TRUE(GameObject::Find("SoundManager/ButtonClick")->GetComponent<engine::AudioSource>()->mute);
    world.Advance(1.2);
    ASSERT_TRUE(Tap(world, "Canvas/btnSettings"));
    world.Advance(0.6);
    GameObject* marker = world.Find(soundSwitch + "/SoundOnOff");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->GetComponent<engine::Image>()->enabled()) << "the pop-up shows sound as off";
  }
  std::filesystem::remove(kept);
}

// ---- the rate pop-up offer ------------------------------------------------------------------

struct RateOfferCase {
  const char* name;
  // Stored as appStartedNumber; the offer begins at 3.
  int launches;
  int alreadyRated;  // -1: key missing
  int rated;         // -1: key missing
  bool offered;
};

class HubRateOffer : public HubTest, public ::testing::WithParamInterface<RateOfferCase> {};

// Three conditions have to hold together: at least three starts, no earlier offer and no rating.
// The settings are written before the hub opens, so that its start already finds them.
TEST_P(HubRateOffer, IsMadeOnceFromTheThirdStartUnlessRatedOrOfferedBefore) {
  const RateOfferCase& c = GetParam();
  Settings::SetInt("appStartedNumber", c.launches);
  // A negative value leaves the key unset. A missing key and a stored 0 both have to count as not
  // yet, as ThirdStart and TenthStart show.
  if (c.alreadyRated >= 0) Settings::SetInt("alreadyRated", c.alreadyRated);
  if (c.rated >= 0) Settings::SetInt("Rated", c.rated);
  Open(false);
  // The clock runs from the hub's first frame: nothing at 2.0 s, and the outcome is settled by 2.7
  // s.
  world.Advance(2.0);
  EXPECT_EQ(world.Find("Canvas/PopUps/PopUpRate"), nullptr) << "not at once";
  world.Advance(0.7);
  EXPECT_EQ(world.Find("Canvas/PopUps/PopUpRate") != nullptr, c.offered);
  if (c.offered) {
    EXPECT_EQ(MenuManager::state().activeMenu, "PopUpRate");
    // Making the offer stores this 1, the same value that keeps the OfferedBefore row from getting
    // another.
    EXPECT_EQ(Settings::GetInt("alreadyRated"), 1);
    EXPECT_EQ(BackStack().back(), "ClosePopUpMenuEsc*PopUpRate");
  }
}

// Every refused row breaks exactly one condition: too few starts, offered before, or rated. A
// refusal therefore points to that condition.
INSTANTIATE_TEST_SUITE_P(Offers, HubRateOffer,
                         ::testing::Values(RateOfferCase{"SecondStart", 2, -1, -1, false},
                                           RateOfferCase{"ThirdStart", 3, -1, -1, true},
                                           RateOfferCase{"TenthStart", 10, 0, 0, true},
                                           RateOfferCase{"OfferedBefore", 5, 1, -1, false},
                                           RateOfferCase{"Rated", 5, -1, 1, false}),
                         [](const ::testing::TestParamInfo<RateOfferCase>& info) { return std::string(info.param.name); });

TEST_F(HubTest, TheRateOfferWaitsWhileAnotherPopUpIsOpen) {
  // Four starts and no rating keys would bring the offer, so its absence below is due to the open
  // settings pop-up.
  Settings::SetInt("appStartedNumber", 4);
  Open(false);
  // Waits out the first-load block, or the tap on the settings button would be swallowed.
  world.Advance(1.2);
  ASSERT_TRUE(Tap(world, "Canvas/btnSettings"));
  // Comes to 2.8 s since the hub appeared, later than the 2.7 s at which the offer tests find the
  // pop-up.
  world.Advance(1.6);
  EXPECT_EQ(world.Find("Canvas/PopUps/PopUpRate"), nullptr);
  EXPECT_FALSE(Settings::HasKey("alreadyRated")) << "still to be offered in a later run";
}

}  // namespace
}  // namespace bramblet
