/*
 * Adds stars to the run's GameData and plays the count-up on the texts. An award first changes and
 * stores the total, then leaves its start and size in StarsToAddStart and StarsToAdd, from which a
 * coroutine counts; the plain value count-up does the same with StartVal and ValToAdd and leaves
 * the stars alone. Each coroutine draws its steps from CountStep and writes the final value
 * separately after its loop.
 */
#include "kit/shop.h"

#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "kit/sound_manager.h"
#include "kit/wash_random.h"

namespace bramblet {

BRAMBLET_REGISTER(Shop, "Shop", engine::Component) {
  t.Field("bShopWatchVideo", &Shop::bShopWatchVideo);
  t.Field("txtDispalyStars", &Shop::txtDispalyStars);
  t.Field("txtFields", &Shop::txtFields);
  t.Method("WatchVideo", &Shop::WatchVideo);
  t.Method("FinishWatchingVideo", &Shop::FinishWatchingVideo);
}

// The pointer leads into the Shop itself, so it is good only while that Shop lives; callers must
// expect null when there is none.
GameData* GameData::Current() {
  Shop* shop = Shop::Instance();
  return shop ? &shop->gameData : nullptr;
}

void Shop::Awake() {
  if (!ClaimInstance()) {
    // A copy: the service that was first keeps the role (its data is already loaded).
    return;
  }
  // Loading comes before registering, so that whoever finds this account already sees the loaded
  // stars.
  gameData.Init();
  StarAccount::Register(this);
}

void Shop::OnDestroy() { StarAccount::Unregister(this); }

// Changes the total without sound or count-up; displays are not refreshed here.
void Shop::DepositWithoutSaving(int stars) {
  gameData.AddStars(stars);
  gameData.WriteStars();
}

int Shop::CountStep(int lowerBound, int upperBound) {
  const int step = WashRandom::RangeInclusive(lowerBound, upperBound);
  // Small awards round both bounds down to 0 (an award of 3, for instance). A step of 0 would
  // leave p where it is and the counting loop would never end.
  return step < 1 ? 1 : step;
}

void Shop::RestartCoinsSound() {
  if (SoundManager* s = SoundManager::Instance()) {
    s->Stop_Sound(s->Coins.Get());
    s->Play_Sound(s->Coins.Get());
  }
}

void Shop::WatchVideo() { engine::Log::Info("WATCH VIDEO"); }

void Shop::FinishWatchingVideo(bool bVideoOdgledan) {
  if (bShopWatchVideo) {
    // Cleared before paying, so one setting of the flag pays one reward. The null text below
    // selects the count on all star displays.
    bShopWatchVideo = false;
    AnimiranjeDodavanjaZvezdica(kVideoReward, nullptr, "");
  } else if (engine::Camera* cam = engine::Camera::main()) {
    // Nobody in this system listens; a missing receiver is fine.
    cam->gameObject()->SendMessage("EndWatchingVideo", bVideoOdgledan);
  }
  RestartCoinsSound();
}

void Shop::AnimiranjeDodavanjaZvezdica(int starsToAdd, engine::Text* txtStars, const std::string& message) {
  RestartCoinsSound();
  // Must be read before AddStars. If an award of 50 only lifts the total from 980 to 1000, the
  // difference makes the count run over 20.
  StarsToAddStart = gameData.TotalStars;
  gameData.AddStars(starsToAdd);
  StarsToAdd = gameData.TotalStars - StarsToAddStart;  // what was really added (the ceiling)
  gameData.SetStarsToPP();
  if (txtStars) StartCoroutine(animShopCoins(engine::Handle<engine::Text>(txtStars), message));
  else StartCoroutine(animShopStarsAllTextFilds());
}

void Shop::AnimiranjeDodavanjaVrednosti(int start, int add, const std::string& message) {
  RestartCoinsSound();
  StartVal = start;
  ValToAdd = add;
  if (!txtFields.empty()) StartCoroutine(animValue(message));
}

// The text is held by handle and looked up again after each wait, since it may be destroyed
// meanwhile; the message is taken by value because a reference could dangle once the caller
// returns.
engine::Routine Shop::animShopCoins(engine::Handle<engine::Text> txtStars, std::string message) {
  const int n = StarsToAdd;
  const int upper = static_cast<int>(std::floor(0.175 * n));
  const int lower = static_cast<int>(std::floor(0.19 * n));
  int p = 0, step = 0;
  // The first pass shows the starting value. The loop stops before a step would reach n: with n =
  // 3 and steps of 1 it shows +0, +1 and +2, and the line after the loop writes the total.
  while (std::abs(p) + std::abs(step) < std::abs(n)) {
    p += step;
    if (engine::Text* t = txtStars.Get()) t->SetText(message + std::to_string(StarsToAddStart + p));
    co_await engine::WaitForSeconds{kCountStepSeconds};
    step = CountStep(lower, upper);
  }
  if (engine::Text* t = txtStars.Get()) t->SetText(message + std::to_string(gameData.TotalStars));
}

namespace {

// A display such as "120/540" keeps its "/540"; the part between the first and second "/".
void ShowOnDisplay(engine::Text* t, int value) {
  const std::size_t slash = t->text.find('/');
  if (slash == std::string::npos) {
    t->SetText(std::to_string(value));
    return;
  }
  // Showing 130 on "120/540" gives "130/540"; on "120/540/9" it also gives "130/540", as anything
  // from the second slash on is dropped.
  const std::size_t next = t->text.find('/', slash + 1);
  const std::string tail = t->text.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
  t->SetText(std::to_string(value) + "/" + tail);
}

}  // namespace

engine::Routine Shop::animShopStarsAllTextFilds() {
  const int n = StarsToAdd;
  const int upper = static_cast<int>(std::floor(0.175 * n));
  const int lower = static_cast<int>(std::floor(0.22 * n));
  if (txtDispalyStars.empty()) co_return;
  int p = 0, step = 0;
  while (std::abs(p) + std::abs(step) < std::abs(n)) {
    p += step;
    for (auto& h : txtDispalyStars)
      if (engine::Text* t = h.Get(); t && !t->text.empty()) ShowOnDisplay(t, StarsToAddStart + p);
    co_await engine::WaitForSeconds{kCountStepSeconds};
    step = CountStep(lower, upper);
  }
  for (auto& h : txtDispalyStars) {
    engine::Text* t = h.Get();
    // A display with empty text is left empty, here as in the loop above.
    if (!t || t->text.empty()) continue;
    if (t->text.find('/') != std::string::npos) ShowOnDisplay(t, StarsToAddStart + n);
    else t->SetText(std::to_string(gameData.TotalStars));
  }
}

engine::Routine Shop::animValue(std::string message) {
  const int n = ValToAdd;
  int upper = static_cast<int>(std::floor(0.175 * n));
  int lower = static_cast<int>(std::floor(0.22 * n));
  // Adding 5 gives bounds of 0 and 1; raising the 0 makes every step exactly 1, so the texts run
  // from +0 to +4 before the last line writes +5.
  if (upper == 0) upper = 1;
  if (lower == 0) lower = 1;
  if (txtFields.empty()) co_return;
  int p = 0, step = 0;
  while (std::abs(p) + std::abs(step) < std::abs(n)) {
    p += step;
    for (auto& h : txtFields)
      if (engine::Text* t = h.Get()) t->SetText(message + std::to_string(StartVal + p));
    co_await engine::WaitForSeconds{kCountStepSeconds};
    step = CountStep(lower, upper);
  }
  for (auto& h : txtFields)
    if (engine::Text* t = h.Get()) t->SetText(message + std::to_string(StartVal + ValToAdd));
}

}  // namespace bramblet
