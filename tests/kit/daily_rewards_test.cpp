// The daily stars on the real pop-up: the streak over calendar days, the stored values that
// cannot be trusted, one collect a day paid and saved together, the counter that ends on its
// target, and the reminders with the parents' switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/host/launch_settings.h"
#include "engine/ui/image.h"
#include "engine/core/wall_clock.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "kit/daily_rewards.h"
#include "kit/escape_button_manager.h"
#include "kit/menu_manager.h"
#include "kit/notifications_manager.h"
#include "kit/star_account.h"
#include "tests/kit/gate_steps.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::GameObject;
using engine::Settings;
using engine::test::TestWorld;

// The car wash's stars as the shell sees them, kept in the store like the real account (one key).
class FakeAccount : public StarAccount {
 public:
  int stars = 0;
  int Stars() const override { return stars; }
  // Writes the new total into the store but asks for no save, so the stars reach the disk only
  // when the reward code saves. SavedFile can then show whether the payment was part of that save.
  void DepositWithoutSaving(int add) override {
    stars += add;
    Settings::SetInt("TestStars", stars);
  }
};

// The pop-up starts inactive under "PopUps", and tests show it through ShowDailyReward. Its object
// name matters: it is part of the paths used below and becomes the parameter of its back-key
// entry, "ClosePopUpMenuEsc*DailyReward".
constexpr const char* kHub = R"({"version": 1, "kind": "scene", "objects": [
  {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}, {"type": "MenuManager"}],
   "children": [
    {"name": "PopUps", "rect": {"stretch": true}, "children": [
      {"prefab": "prefabs/PopUpDailyReward", "name": "DailyReward", "active": false}]},
    {"name": "BlockAll", "rect": {"stretch": true}, "components": [{"type": "Image", "color": [0, 0, 0, 0]},
                                                                   {"type": "CanvasGroup", "blocksRaycasts": false}]}]}]})";

// The hub scene places a real prefab, so the world has to run on the real content.
engine::test::TestWorldOptions Real() {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  // Small: drawing the pop-up every frame is most of a frame's cost.
  o.screenWidth = 480;
  o.screenHeight = 270;
  return o;
}

class DailyRewardsTest : public ::testing::Test {
 protected:
  // The account is registered by address before any scene loads, so the pop-up finds it from its
  // first frame. The destructor must unregister it, since the account dies with the fixture.
  DailyRewardsTest() : world(Real()) {
    StarAccount::Register(&account);
    world.WriteContent("scenes/RewardHub.json", kHub);
  }
  ~DailyRewardsTest() override { StarAccount::Unregister(&account); }
  // Sets the engine's clock, with no wait and no frames run. The parse result is dereferenced
  // unchecked, so `when` has to be a date the parser accepts.
  void At(const char* when) { world.engine().clock().Set(*engine::DateTime::Parse(when)); }
  // Loads the hub afresh, as a new start of the app would, so what carries over from an earlier
  // day comes from the store or from static state. The pop-up is inactive, so it is reached
  // through the canvas's FindChild. Take a new pointer after each load, because the old one
  // belongs to the scene that was replaced.
  DailyRewards* Rewards() {
    world.LoadScene("RewardHub");
    world.Step();
    return world.Find("Canvas")->FindChild("PopUps/DailyReward")->GetComponent<DailyRewards>();
  }
  // Reads the text shown on the pop-up, not the account, so a counter that stops short of the real
  // total is noticed.
  std::string Counter() {
    return world.Find("Canvas")->FindChild("PopUps/DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")->GetComponent<engine::Text>()->text;
  }
  // One start of the app on that day: due or not, and when due the collect.
  bool PlayOn(const char* when) {
    // The clock is set before the scene loads, so everything that starts with the scene already
    // sees the new day.
    At(when);
    DailyRewards* r = Rewards();
    if (!r->TestDailyRewards()) return false;
    r->ShowDailyReward();
    // Half a second lets the pop-up open before the collect, and the two seconds after it let the
    // payment and the closing finish before the next day's load.
    world.Advance(0.5, 0.05);
    r->Collect();
    world.Advance(2.0, 0.05);
    return true;
  }
  // Reads the settings file itself and not the Settings object, which would also show values that
  // were set but not saved. A file that cannot be opened gives an empty string, so the searches in
  // it fail.
  std::string SavedFile() {
    std::ifstream f(world.settingsFile());
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  FakeAccount account;
  TestWorld world;
};

TEST_F(DailyRewardsTest, ConsecutiveDaysPayMoreAndAMissedDayStartsAgain) {
  struct Day {
    const char* when;
    bool due;
    int total;  // stars after the day
  };
  // The rows build on each other through the same store and account, so their order matters. The
  // payments behind the totals are 10, 20, 30, 40, 50 and 60, then 10 again. Days are calendar
  // days: 23:59 on the 3rd and 00:01 on the 4th are two minutes apart, yet both pay. The refused
  // second start on the 1st must not break the streak, because the 2nd still pays 20.
  const Day days[] = {
      {"2026-03-01 09:00:00", true, 10},   {"2026-03-01 18:00:00", false, 10},  // twice on one day
      {"2026-03-02 08:00:00", true, 30},   {"2026-03-03 23:59:00", true, 60},
      {"2026-03-04 00:01:00", true, 100},  {"2026-03-05 12:00:00", true, 150},
      {"2026-03-06 12:00:00", true, 210},  {"2026-03-07 12:00:00", true, 220},  // day 7 is day 1 again
      {"2026-03-09 12:00:00", true, 230},                                       // a missed day
      {"2026-03-10 07:00:00", true, 250},
  };
  for (const Day& d : days) {
    SCOPED_TRACE(d.when);
    EXPECT_EQ(PlayOn(d.when), d.due);
    EXPECT_EQ(account.stars, d.total);
  }
}

TEST_F(DailyRewardsTest, StoredValuesThatCannotBeTrusted) {
  struct Case {
    const char* stored;  // "VremeIzlaska"
    int level;           // "LevelReward"
    const char* now;
    bool due;
    int day;  // the streak day computed
  };
  // With a readable time from the day before, the result is the stored level plus one, so level 2
  // gives day 3. Level 9 is cut to 6 and the next day wraps to 1, while -4 counts as 0 and also
  // gives 1. An unreadable time makes the stored level worthless, so level 2 gives day 1 there.
  for (const Case c : {
           Case{"2026-05-09 20:00:00", 9, "2026-05-10 10:00:00", true, 1},     // past day 6: clamped, wraps to 1
           Case{"2026-05-09 20:00:00", -4, "2026-05-10 10:00:00", true, 1},    // below 0: read as 0
           Case{"05/09/26 20:00:00", 2, "2026-05-10 10:00:00", true, 3},       // the old locale form still reads
           Case{"Saturday 9 May 2026", 2, "2026-05-10 10:00:00", true, 1},     // unreadable: as if never played
           Case{"2026-02-30 10:00:00", 2, "2026-05-10 10:00:00", true, 1},     // an impossible date
           Case{"2026-05-12 10:00:00", 3, "2026-05-10 10:00:00", false, 0},    // the clock went back
       }) {
    SCOPED_TRACE(c.stored);
    // Both keys are written before the scene loads, so the component meets them as leftovers of an
    // earlier run. Each case overwrites both, so nothing leaks from the case before.
    Settings::SetString(DailyRewards::kQuitTimeKey, c.stored);
    Settings::SetInt(DailyRewards::kLevelRewardKey, c.level);
    At(c.now);
    DailyRewards* r = Rewards();
    EXPECT_EQ(r->TestDailyRewards(), c.due);
    EXPECT_EQ(DailyRewards::state().LevelReward, c.day);
    // A stored time ahead of the clock is replaced by the present time and the streak goes back to
    // 0, so the stored date no longer lies in the future. The default of -1 tells a stored 0 from
    // a missing key.
    if (!c.due) {
      EXPECT_EQ(Settings::GetInt(DailyRewards::kLevelRewardKey, -1), 0);
      EXPECT_EQ(Settings::GetString(DailyRewards::kQuitTimeKey), "2026-05-10 10:00:00");
    }
  }
}

TEST_F(DailyRewardsTest, CollectPaysOnceAndTheCounterEndsOnItsTarget) {
  // Level 2 was stored one day earlier, so this is day 3, which pays 30: 95 becomes 125.
  account.stars = 95;
  Settings::SetString(DailyRewards::kQuitTimeKey, "2026-06-01 10:00:00");
  Settings::SetInt(DailyRewards::kLevelRewardKey, 2);
  At("2026-06-02 10:00:00");
  DailyRewards* r = Rewards();
  ASSERT_TRUE(r->TestDailyRewards());
  r->ShowDailyReward();
  world.Advance(0.5, 0.05);
  // The pop-up opens on the total before the payment; the count up to 125 starts with the collect.
  EXPECT_EQ(Counter(), "95");
  EXPECT_EQ(EscapeButtonManager::PeekEscapeButonFunction(), "ClosePopUpMenuEsc*DailyReward");
  GameObject* collect = world.Find("Canvas")->FindChild("PopUps/DailyReward/AnimationHolder/Body/ButtonCollect");
  // Four presses 0.1 s apart, all while the pop-up is still busy with the first. Were each one to
  // pay, the account would end at 215 and not 125.
  for (int i = 0; i < 4; ++i) {
    collect->GetComponent<engine::Button>()->Press();
    world.Advance(0.1, 0.05);
  }
  EXPECT_FALSE(collect->GetComponent<engine::Button>()->interactable);
  world.Advance(3.0, 0.05);
  EXPECT_EQ(account.stars, 125);  // day 3 pays 30, once
  EXPECT_EQ(Counter(), "125");
  // The collect also closes the pop-up: no menu is left active and its back-key entry is gone.
  EXPECT_TRUE(MenuManager::state().activeMenu.empty());
  EXPECT_TRUE(EscapeButtonManager::state().EscapeButonFunctionStack.empty());
  // The stars, the day and the time reached the disk together.
  const std::string saved = SavedFile();
  EXPECT_NE(saved.find("\"TestStars\""), std::string::npos);
  // Compared only to the minute, so seconds that pass while the frames run do not matter.
  EXPECT_NE(saved.find("2026-06-02 10:00"), std::string::npos);
  EXPECT_EQ(Settings::GetInt(DailyRewards::kLevelRewardKey), 3);
  // A second start that day offers nothing.
  EXPECT_FALSE(Rewards()->TestDailyRewards());
}

TEST_F(DailyRewardsTest, ClosingTheRewardKeepsTheHubsExitEntry) {
  At("2026-06-02 10:00:00");
  DailyRewards* r = Rewards();
  // Added after Rewards(), because a scene load empties the stack. With the entry added on the
  // next lines, the order is "ExitGame", the reward, "Other".
  EscapeButtonManager::AddEscapeButonFunction("ExitGame");
  ASSERT_TRUE(r->TestDailyRewards());
  r->ShowDailyReward();
  EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "Other");  // opened above it
  world.Advance(0.5, 0.05);
  r->Collect();
  world.Advance(3.0, 0.05);
  // The reward's entry lies in the middle when it closes, so it has to be removed by its name.
  // Taking the newest entry would drop "Other" and leave one for a pop-up that is already closed.
  EXPECT_EQ(EscapeButtonManager::state().EscapeButonFunctionStack,
            (std::vector<std::string>{"ExitGame", "ClosePopUpMenuEsc*Other"}));
}

TEST_F(DailyRewardsTest, RemindersFollowTheirStartsAndTheParentsSwitch) {
  // One start of the app: the host's record is cleared first, so the returned calls belong to this
  // start alone. They are returned by value, so the next run's Clear does not touch them.
  auto run = [&] {
    world.host().Clear();
    world.WriteContent("scenes/Reminders.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Notifications", "components": [{"type": "NotificationsManager"}]}]})");
    world.LoadScene("Reminders");
    world.Step();
    return world.host().Calls();
  };
  using engine::HostCall;
  const std::vector<HostCall> first = run();
  ASSERT_EQ(first.size(), 1u);
  // The first start has nothing to cancel and asks for a reminder after 86400 s, one day, with a
  // fixed message.
  EXPECT_EQ(first[0], (HostCall{"SendNotification", {std::string("86400"), std::string("Please, help me clean my car"), 11223380}}));
  EXPECT_TRUE(Settings::HasKey(NotificationsManager::kLastTimeKey));
  const std::vector<HostCall> later = run();
  ASSERT_EQ(later.size(), 2u);
  // Later starts cancel the pending reminder before sending the next one, under the same id. The
  // new delay is 172800 s, two days.
  EXPECT_EQ(later[0], (HostCall{"CancelNotification", {11223380}}));
  EXPECT_EQ(later[1].method, "SendNotification");
  EXPECT_EQ(std::get<std::string>(later[1].args[0]), "172800");
  const std::string message = std::get<std::string>(later[1].args[1]);
  // The message may be any entry of the list, so the test checks that it belongs there and not
  // which one it is.
  EXPECT_NE(std::find(NotificationsManager::kMessages.begin(), NotificationsManager::kMessages.end(), message),
            NotificationsManager::kMessages.end());
  // With the switch off, the start still cancels a reminder left from before but sends no new one.
  Settings::SetInt("RewardsOn", 0);
  const std::vector<HostCall> off = run();
  EXPECT_EQ(off, (std::vector<HostCall>{HostCall{"CancelNotification", {11223380}}}));
}

TEST_F(DailyRewardsTest, TheParentsSwitchWaitsBehindTheGateAndOffCancelsTheReminder) {
  engine::LaunchSettings::Current().parentalGate = true;
  world.WriteContent("scenes/Settings.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Settings", "rect": {"stretch": true}, "components": [{"type": "Canvas"}],
     "children": [{"prefab": "prefabs/PopUpSettings", "active": true}]}]})");
  world.LoadScene("Settings");
  world.Step();
  const std::string row = "Settings/PopUpSettings/AnimationHolder/Body/ContentHolder/TextBG/RewardsSwitch";
  // The marker is the picture for "off": its image is enabled when the rewards are switched off
  // and disabled when they are on.
  auto marker = [&] { return world.Find(row + "/RewardsOnOff")->GetComponent<engine::Image>()->enabled(); };
  EXPECT_FALSE(marker());
  world.host().Clear();
  world.TapScreen(gatetest::ScreenPoint(world, row));
  gatetest::Wait(world, 0.3);
  ASSERT_TRUE(gatetest::GateShown());
  EXPECT_TRUE(DailyRewards::RewardsOn()) << "nothing changes before the gate is passed";
  gatetest::PassGate(world);
  // Gives the gate time to go away, so that the second tap below lands on the row and not on the
  // overlay.
  gatetest::Wait(world, 0.5);
  EXPECT_FALSE(DailyRewards::RewardsOn());
  EXPECT_FALSE(DailyRewards::Offered());
  EXPECT_TRUE(marker());
  // The host's record was cleared just before the tap, so this cancel comes from the switch itself
  // and not from a later start.
  EXPECT_EQ(world.host().Calls(), (std::vector<engine::HostCall>{engine::HostCall{"CancelNotification", {11223380}}}));
  EXPECT_NE(SavedFile().find("\"RewardsOn\""), std::string::npos) << "saved at once";
  // Passed once, the switch is free until the pop-up closes.
  world.TapScreen(gatetest::ScreenPoint(world, row));
  gatetest::Wait(world, 0.3);
  EXPECT_FALSE(gatetest::GateShown());
  EXPECT_TRUE(DailyRewards::RewardsOn());
  EXPECT_FALSE(marker());
}

}  // namespace
}  // namespace bramblet
