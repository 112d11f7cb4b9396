/*
 * Works out whether a daily reward is due, shows it and pays it. TestDailyRewards compares the
 * stored play date with today and puts the streak day in the run state; ShowDailyReward and
 * TakeReward read it from there, so the test has to run first. The new day stays in memory until
 * Collect has paid, and Collect then stores it with the time. The closing counter runs as a
 * coroutine after the payment, so it affects only what is shown.
 */
#include "kit/daily_rewards.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/run_state.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/menu_manager.h"
#include "kit/pop_up_closing.h"
#include "kit/sound_manager.h"
#include "kit/star_account.h"

namespace bramblet {

using engine::Settings;

DailyRewards::State& DailyRewards::state() { return engine::RunState<State>(); }

int DailyRewards::AmountForDay(int day) {
  // Day 0 is paid like day 1, and anything above 6 like day 6; the clamp also keeps the index
  // inside the table.
  return DailyRewardAmount[static_cast<std::size_t>(std::clamp(day, 1, 6) - 1)];
}

std::optional<engine::DateTime> DailyRewards::ParsePlayTime(std::string_view text) {
  if (auto fixed = engine::DateTime::Parse(text)) return fixed;
  // The C locale's "%x %X": MM/DD/YY HH:MM:SS (a four-digit year is taken as written).
  const std::string s(text);
  int mo = 0, d = 0, y = 0, h = 0, mi = 0, sec = 0;
  // Catches trailing text: "12/23/24 06:15:00x" fills seven fields instead of six and is refused.
  char tail = 0;
  if (std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &mo, &d, &y, &h, &mi, &sec, &tail) != 6) return std::nullopt;
  // Two-digit years land in 2000 to 2099, so "12/23/24 06:15:00" is passed on as "2024-12-23
  // 06:15:00".
  if (y < 100) y += 2000;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, sec);
  return engine::DateTime::Parse(buf);  // rejects impossible dates and times
}

long long DailyRewards::DayNumber(const engine::DateTime& t) {
  engine::DateTime midnight{t.year, t.month, t.day, 0, 0, 0, 0};
  const long long s = midnight.ToSeconds();
  // Integer division rounds toward zero, so negative seconds are shifted first to round down: -1
  // gives day -1, not day 0.
  return s >= 0 ? s / 86400 : (s - 86399) / 86400;
}

bool DailyRewards::RewardsOn() { return Settings::GetInt("RewardsOn", 1) != 0; }

bool DailyRewards::Offered() { return RewardsOn() && Settings::GetInt("TUTORIAL", 0) == 1; }

void DailyRewards::Awake() { FindParts(); }

void DailyRewards::FindParts() {
  if (!moneyText)
    if (engine::GameObject* go = gameObject()->FindChild("AnimationHolder/Body/CoinsHolder/AnimationHolder/Text"))
      moneyText = go->GetComponent<engine::Text>();
  if (!collectButton)
    if (engine::GameObject* go = gameObject()->FindChild("AnimationHolder/Body/ButtonCollect"))
      collectButton = go->GetComponent<engine::Button>();
}

// Writes the setting without saving, so Collect can put the day and the time into the same save.
void DailyRewards::StoreQuitTime() {
  timeQuitString = engine::WallClock::Now().ToString();
  Settings::SetString(kQuitTimeKey, timeQuitString);
}

bool DailyRewards::TestDailyRewards() {
  FindParts();
  StarAccount* account = StarAccount::Current();
  if (engine::Text* t = moneyText.Get()) t->SetText(std::to_string(account ? account->Stars() : 0));
  const engine::DateTime now = engine::WallClock::Now();
  const long long today = DayNumber(now);

  // A reference into the run state: each assignment below is what the pop-up and the payment will
  // read.
  int& level = state().LevelReward;
  if (!Settings::HasKey(kLevelRewardKey)) Settings::SetInt(kLevelRewardKey, 0);
  const int stored = Settings::GetInt(kLevelRewardKey, 0);
  level = std::clamp(stored, 0, 6);
  if (level != stored) engine::Log::Warning("daily reward: stored day ", stored, " read as ", level);

  std::optional<long long> lastDay;
  lastPlayDate = Settings::GetString(kQuitTimeKey, "");
  if (auto parsed = ParsePlayTime(lastPlayDate)) {
    // The time of day is dropped, so 23:59 yesterday and 00:01 today count as neighbouring days.
    quitTime = engine::DateTime{parsed->year, parsed->month, parsed->day, 0, 0, 0, 0};
    lastDay = DayNumber(quitTime);
  } else {
    if (!lastPlayDate.empty()) engine::Log::Warning("daily reward: unreadable play time \"", lastPlayDate, "\" counts as none");
    quitTime = engine::DateTime{1, 1, 1, 0, 0, 0, 0};
    // lastDay stays empty, so this call still offers day 1, while a second call on the same date
    // finds today's date stored and returns false.
    StoreQuitTime();
    Settings::Save();
  }

  if (lastDay && *lastDay + 1 == today) {
    // Stored day 3 becomes 4, and 6 wraps to 1. Only the run state changes here; the stored day
    // waits for Collect.
    level = level + 1 > 6 ? 1 : level + 1;
    engine::Log::Info("daily reward: day ", level, " due");
    return true;
  }
  // No known play date, or at least one day skipped: with last day 100 and today 102, 101 is below
  // 102 and the streak restarts.
  if (!lastDay || *lastDay + 1 < today) {
    level = 1;
    engine::Log::Info("daily reward: day ", level, " due");
    return true;
  }
  // Only today or a later date is left at this point. Today means nothing new is due, and the
  // streak stays as stored.
  if (*lastDay != today) {
    // The clock went back past the last play: the streak restarts and nothing is paid.
    level = 0;
    Settings::SetInt(kLevelRewardKey, 0);
    StoreQuitTime();
    Settings::Save();
    engine::Log::Info("daily reward: the clock went back; streak reset");
  }
  return false;
}

void DailyRewards::SetCollectable(bool on) {
  if (engine::Button* b = collectButton.Get()) b->interactable = on;
}

void DailyRewards::ShowDailyReward() {
  FindParts();
  // Each showing arms the button again; Collect disarms it.
  collected_ = false;
  SetCollectable(true);
  MenuManager* manager = gameObject()->GetComponentInParent<MenuManager>();
  if (manager) manager->ShowPopUpMenu(gameObject());
  else gameObject()->SetActive(true);
  if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetBool("IsOpen", true);
  const int level = state().LevelReward;
  for (int i = 1; i <= 6; ++i) {
    const std::string day = "AnimationHolder/Body/Days/Day" + std::to_string(i);
    // Tiles up to the current day get their picture, while the amounts below are written on all
    // six.
    if (i <= level)
      if (engine::GameObject* go = gameObject()->FindChild(day))
        if (auto* a = go->GetComponent<engine::Animator>()) a->SetTrigger("EnableImage");
    if (engine::GameObject* go = gameObject()->FindChild(day + "/NumberText"))
      if (auto* t = go->GetComponent<engine::Text>()) t->SetText(std::to_string(DailyRewardAmount[static_cast<std::size_t>(i - 1)]));
  }
  // Day 0 has no tile to light.
  if (level >= 1) SetActiveDay(level);
  if (SoundManager* s = SoundManager::Instance()) s->Play_Sound(s->Correct.Get());
}

void DailyRewards::SetActiveDay(int dayNumber) {
  engine::GameObject* go = gameObject()->FindChild("AnimationHolder/Body/Days/Day" + std::to_string(dayNumber) + "/Image");
  if (auto* image = go ? go->GetComponent<engine::Image>() : nullptr) image->color = engine::Color::white();
}

bool DailyRewards::TakeReward() {
  StarAccount* account = StarAccount::Current();
  if (!account) {
    engine::Log::Warning("daily reward: no star account to pay into");
    return false;
  }
  const int reward = AmountForDay(state().LevelReward);
  const int before = account->Stars();
  // This method neither saves nor stores the day; Collect does both once it returns true.
  account->DepositWithoutSaving(reward);
  // Both ends come from the account itself, so the counter finishes on the balance actually held.
  StartCoroutine(moneyCounter(before, account->Stars()));
  if (SoundManager* s = SoundManager::Instance()) {
    s->Stop_Sound(s->Coins.Get());
    s->Play_Sound(s->Coins.Get());
  }
  engine::Log::Info("daily reward: day ", state().LevelReward, " paid ", reward, " stars");
  return true;
}

void DailyRewards::Collect() {
  if (collected_) return;
  collected_ = true;
  SetCollectable(false);
  if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
  // With nothing paid, the pop-up closes before the day and time are written, so the reward isn't
  // recorded as taken.
  if (!TakeReward()) {
    bramblet::ClosePopUp(gameObject());
    return;
  }
  StoreQuitTime();
  Settings::SetInt(kLevelRewardKey, state().LevelReward);
  Settings::Save();
}

engine::Routine DailyRewards::moneyCounter(int from, int to) {
  // A tenth of the difference makes 60 stars count up in ten steps of 6, about 0.7 seconds. The
  // minimum of 1 keeps the loop moving when the difference is below 10.
  const int step = std::max(1, (to - from) / 10);
  int shown = from;
  engine::Text* text = moneyText.Get();
  if (text) text->SetText(std::to_string(shown));
  while (shown < to) {
    // The cap stops an uneven last step from passing the total: a difference of 25 takes twelve
    // steps of 2 and a last one of 1.
    shown = std::min(to, shown + step);
    // Resolved again on each pass, since the text may be destroyed during a wait.
    if ((text = moneyText.Get())) text->SetText(std::to_string(shown));
    co_await engine::WaitForSeconds{kCountStepSeconds};
  }
  co_await engine::WaitForSeconds{kCloseDelaySeconds};
  if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetBool("IsOpen", false);
  bramblet::ClosePopUp(gameObject());
}

void DailyRewards::OnApplicationPause(bool paused) {
  // The call with false is the return from a pause and stores nothing.
  if (!paused) return;
  StoreQuitTime();
  Settings::Save();
}

void DailyRewards::OnApplicationQuit() {
  StoreQuitTime();
  Settings::Save();
}

BRAMBLET_REGISTER(DailyRewards, "DailyRewards", engine::Component) {
  t.Field("moneyText", &DailyRewards::moneyText);
  t.Field("collectButton", &DailyRewards::collectButton);
  t.Method("TestDailyRewards", &DailyRewards::TestDailyRewards);
  t.Method("ShowDailyReward", &DailyRewards::ShowDailyReward);
  t.Method("Collect", &DailyRewards::Collect);
  t.Method("TakeReward", &DailyRewards::TakeReward);
  t.Method("SetActiveDay", &DailyRewards::SetActiveDay);
}

}  // namespace bramblet
