// The "for parents" rows of the settings pop-up: each off on a fresh install, a tap that waits
// for the parental gate, one passing per showing shared with the sound switches, the stored and
// saved choice, and a row outside a pop-up that asks every time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "kit/parent_switch.h"
#include "kit/sound_manager.h"
#include "kit/sound_settings.h"
#include "tests/kit/gate_steps.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::Settings;
using engine::test::TestWorld;
using gatetest::GateShown;

// Ends with a slash, so a row's object name can be added directly.
constexpr const char* kRows = "Canvas/PopUpSettings/AnimationHolder/Body/ContentHolder/ParentSwitches/";

// Pairs the row's object name in the prefab with its key in the store. The two can differ:
// "PadConfirmClear" stores "DrawPadConfirmClear".
struct Row {
  const char* name;
  const char* key;
};
// The rows a parent sees and the keys the games read (games/drawpad, games/music).
constexpr Row kParentRows[] = {
    {"PadConfirmClear", "DrawPadConfirmClear"},
    {"PianoHint", "PianoHint"},
    {"PianoToddler", "PianoToddler"},
    {"PianoCelebrate", "PianoCelebrate"},
};

class ParentSwitchTest : public ::testing::Test {
 public:
  // The sound switches are static and outlive a test, so they are set here and again in the
  // destructor. The scene holds the real pop-up and "Loose", a row with its own key that has no
  // pop-up above it.
  ParentSwitchTest() : world(Options()) {
    SoundManager::switches().soundOn = 1;
    SoundManager::switches().musicOn = 1;
    world.WriteContent("scenes/Floor.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}],
       "children": [{"prefab": "prefabs/PopUpSettings", "active": true},
                    {"name": "Loose", "rect": {"sizeDelta": [200, 100]},
                     "components": [{"type": "Image"},
                                    {"type": "ParentSwitch", "key": "LooseKey",
                                     "onSprite": "picture/shell/parents/switch_on",
                                     "offSprite": "picture/shell/parents/switch_off"}]}]}]})");
    world.LoadScene("Floor");
    world.Step();
  }
  ~ParentSwitchTest() override {
    SoundManager::switches().soundOn = 1;
    SoundManager::switches().musicOn = 1;
  }
  static engine::test::TestWorldOptions Options() {
    engine::test::TestWorldOptions o;
    o.useRealContent = true;
    o.screenWidth = 640;
    o.screenHeight = 480;
    return o;
  }
  // Gives null for a row that is missing or not shown, so callers check the result before using
  // it.
  ParentSwitch* Switch(const char* row) {
    engine::GameObject* go = world.Find(std::string(kRows) + row);
    return go ? go->GetComponent<ParentSwitch>() : nullptr;
  }
  // What the row's switch picture shows: true for the "on" picture.
  bool ShowsOn(const char* row) {
    ParentSwitch* s = Switch(row);
    engine::Image* image = s ? s->image.Get() : nullptr;
    EXPECT_NE(image, nullptr) << row << " shows no switch";
    return image && image->sprite == s->onSprite;
  }
  // The wait after the tap gives the gate time to pop in, so GateShown can be asked right away.
  void TapRow(const char* row) {
    world.TapScreen(gatetest::ScreenPoint(world, std::string(kRows) + row));
    gatetest::Wait(world, 0.3);
  }
  SoundSettings* PopUp() {
    engine::GameObject* go = world.Find("Canvas/PopUpSettings");
    return go ? go->GetComponent<SoundSettings>() : nullptr;
  }
  // Hiding and showing starts a new showing: an earlier passing of the gate no longer counts, and
  // the rows read their stored state again. The pointer is taken before the hiding.
  void ShowPopUpAgain() {
    engine::GameObject* popUp = PopUp()->gameObject();  // Find sees only shown objects
    popUp->SetActive(false);
    popUp->SetActive(true);
    world.Step();
  }

  TestWorld world;
};

TEST_F(ParentSwitchTest, EveryRowIsOffOnAFreshInstallAndShowsItsOffPicture) {
  for (const Row& row : kParentRows) {
    SCOPED_TRACE(row.name);
    ParentSwitch* s = Switch(row.name);
    ASSERT_NE(s, nullptr) << "the pop-up has the row";
    EXPECT_EQ(s->key, row.key);
    EXPECT_FALSE(s->isOn());
    // A missing key and a stored 0 both read as off, so only HasKey tells whether showing the row
    // wrote anything.
    EXPECT_FALSE(Settings::HasKey(row.key)) << "showing the pop-up stores nothing";
    ASSERT_NE(s->onSprite, nullptr);
    ASSERT_NE(s->offSprite, nullptr);
    // ShowsOn tells the states apart by sprite, so with one sprite for both an off row would read
    // as on.
    EXPECT_NE(s->onSprite, s->offSprite);
    EXPECT_FALSE(ShowsOn(row.name));
  }
}

TEST_F(ParentSwitchTest, ATapWaitsForTheGateAndThePassedGateTurnsTheRowOnAndSavesIt) {
  for (const Row& row : kParentRows) {
    SCOPED_TRACE(row.name);
    // Each row starts as on a fresh install. The store is emptied first and the pop-up shown again
    // after it, since the passing from the row before would otherwise let this tap through without
    // the gate.
    Settings::DeleteAll();
    ShowPopUpAgain();
    TapRow(row.name);
    ASSERT_TRUE(GateShown()) << "a tap alone asks the gate";
    EXPECT_FALSE(Settings::HasKey(row.key)) << "nothing changes before the gate is passed";
    EXPECT_FALSE(ShowsOn(row.name));
    gatetest::PassGate(world);
    // The default of -1 keeps a missing key apart from a stored 0, so both this check and the one
    // for 0 below prove a real write.
    EXPECT_EQ(Settings::GetInt(row.key, -1), 1);
    EXPECT_TRUE(ShowsOn(row.name));
    // Lets the passed gate leave the screen before the next tap on the row.
    gatetest::Wait(world, 0.4);
    // Passed for this showing: the same row goes back off at once.
    TapRow(row.name);
    EXPECT_FALSE(GateShown());
    EXPECT_EQ(Settings::GetInt(row.key, -1), 0);
    EXPECT_FALSE(ShowsOn(row.name));
  }
  ASSERT_NE(Settings::Current(), nullptr);
  EXPECT_FALSE(Settings::Current()->IsDirty()) << "each change is saved at once";
}

TEST_F(ParentSwitchTest, OnePassingPerShowingIsSharedWithTheSoundSwitchesAndACancelChangesNothing) {
  // Calls the sound switch directly instead of tapping it. The passing it earns belongs to the
  // pop-up, so the parent rows below can use it too.
  PopUp()->SoundOnOff();
  gatetest::Wait(world, 0.3);
  ASSERT_TRUE(GateShown());
  gatetest::PassGate(world);
  EXPECT_EQ(SoundManager::switches().soundOn, 0);
  gatetest::Wait(world, 0.4);
  TapRow("PianoHint");
  EXPECT_FALSE(GateShown()) << "the sound switch's passing holds for the rows";
  EXPECT_EQ(Settings::GetInt("PianoHint", 0), 1);

  // Ends the showing in which the gate was passed. "PianoHint" was stored as 1 by then and must
  // come back from the store as on.
  ShowPopUpAgain();
  TapRow("PianoToddler");
  ASSERT_TRUE(GateShown()) << "shown again, the pop-up asks again";
  // The back key cancels the gate, and the waiting change is dropped with it.
  world.Key(engine::KeyCode::Escape);
  gatetest::Wait(world, 0.4);
  EXPECT_FALSE(Settings::HasKey("PianoToddler")) << "a cancelled gate changes nothing";
  EXPECT_TRUE(ShowsOn("PianoHint")) << "the stored state is shown again";
  EXPECT_FALSE(ShowsOn("PianoToddler"));
}

TEST_F(ParentSwitchTest, ARowOutsideAPopUpAsksEveryTime) {
  auto* loose = world.Find("Canvas/Loose")->GetComponent<ParentSwitch>();
  // The first round turns the row on and the second turns it off. With no pop-up to remember the
  // passing, both rounds must meet the gate.
  for (int expected : {1, 0}) {
    loose->Toggle();
    gatetest::Wait(world, 0.3);
    ASSERT_TRUE(GateShown());
    // Before the gate is passed the old value still stands: unset, read as 0, in the first round
    // and 1 in the second.
    EXPECT_NE(Settings::GetInt("LooseKey", 0), expected);
    gatetest::PassGate(world);
    EXPECT_EQ(Settings::GetInt("LooseKey", -1), expected);
    gatetest::Wait(world, 0.4);
  }
}

}  // namespace
}  // namespace bramblet
