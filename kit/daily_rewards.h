#pragma once
// DailyRewards: the home hub's daily reward pop-up ("PopUps/DailyReward"). Playing on
// consecutive calendar days pays 10, 20, 30, 40, 50 and 60 stars into the car wash's stars,
// then the streak starts again at day 1; a missed day starts it again too. One collect a day:
// the Collect button goes off at the first tap, the coin counter counts from the shown total to
// exactly the new one, and the pop-up closes.
//
// Stored keys:
//   "LevelReward"  the streak day paid last (0 none, 1 … 6); a stored value outside that range
//                  is read as the nearest end of it.
//   "VremeIzlaska" the last play time (collected, paused or quit), local, "YYYY-MM-DD HH:MM:SS".
//                  Older builds wrote the C locale's "MM/DD/YY HH:MM:SS"; that form is still read,
//                  anything else counts as missing.
// Days are compared by calendar date, never by elapsed seconds (a day with a clock change is
// still one day). A clock set back before the last play pays nothing and restarts the streak.
//
// Collect pays, then writes the day and the time beside the new star total and saves once: a
// crash before the save loses neither the stars nor the day, a crash after keeps both.
//
// The hub offers it once the child has played the car wash (whose stars it pays); the parents'
// switch (RewardSettings, "RewardsOn") turns the offer off.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/wall_clock.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace bramblet {

class DailyRewards : public engine::Component {
 public:
  static constexpr std::array<int, 6> DailyRewardAmount{10, 20, 30, 40, 50, 60};
  static constexpr const char* kLevelRewardKey = "LevelReward";
  static constexpr const char* kQuitTimeKey = "VremeIzlaska";
  static constexpr float kCountStepSeconds = 0.07f;
  static constexpr float kCloseDelaySeconds = 0.2f;

  // The streak day of this run (0 = none yet, 1 … 6).
  struct State {
    int LevelReward = 0;
  };
  static State& state();

  engine::Handle<engine::Text> moneyText;   // the pop-up's coin counter
  engine::Handle<engine::Button> collectButton;
  engine::DateTime quitTime;                // the date part of the last stored play time
  std::string lastPlayDate, timeQuitString; // the stored play time as read and as written

  // Computes the streak and says whether today's reward is due (and so the pop-up should show).
  bool TestDailyRewards();
  // Opens the pop-up on its day tiles and amounts, through the scene's pop-up manager.
  void ShowDailyReward();
  // The Collect button: once per showing. Pays, stores the day and the time, saves.
  void Collect();
  // Pays today's amount into the star account and starts the counter; false when nothing was
  // paid (no star account in this run).
  bool TakeReward();
  // Lights the tile of that day (1 … 6).
  void SetActiveDay(int dayNumber);
  // Counts the shown number from `from` to exactly `to`, then closes the pop-up.
  engine::Routine moneyCounter(int from, int to);

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // ---- the rules, for tests ----
  // The amount of a streak day (clamped to 1 … 6).
  static int AmountForDay(int day);
  // A stored play time: the fixed form, or the old C-locale form; nullopt otherwise.
  static std::optional<engine::DateTime> ParsePlayTime(std::string_view text);
  // Days since 1970-01-01 of a date's calendar day.
  static long long DayNumber(const engine::DateTime& t);
  // Whether parents left the reward pop-up and the reminders on ("RewardsOn", default on).
  static bool RewardsOn();
  // Whether the home hub offers the pop-up at all: the parents' switch is on and the child has
  // been in the car wash once ("TUTORIAL" 1), the game the stars are for.
  static bool Offered();

 private:
  // The counter and the button under the pop-up, when the scene did not set them (the pop-up is
  // asked before it was ever shown, so before it woke).
  void FindParts();
  void StoreQuitTime();
  void SetCollectable(bool on);
  bool collected_ = false;
};

}  // namespace bramblet
