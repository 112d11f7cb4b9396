/*
 * Takes one answer from the rate pop-up, stores it and closes the pop-up. OnEnable darkens the
 * stars and clears answered_; RateClicked or NoThanks then claims the answer by setting it. A star
 * answer goes on in the ActivateStars routine, which times the stars, the store page and the
 * closing, while a decline closes at once.
 */
#include "kit/rate.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "kit/config.h"
#include "kit/host_bridge.h"
#include "kit/pop_up_closing.h"
#include "kit/sound_manager.h"

namespace bramblet {

namespace {
constexpr const char* kStarsPath = "AnimationHolder/Body/ContentHolder/StarsHolder/StarBG";
constexpr int kStarCount = 5;
constexpr float kStarPopSeconds = 0.2f;
// Star five waits 4 * 0.075 = 0.3 s and pops for 0.2 s, which ends exactly at kCloseDelay (0.5 s);
// change these values together.
constexpr float kStarStagger = 0.075f;  // seconds between two stars lighting
}  // namespace

void Rate::Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}

// Overwrites whatever was set in the registered rateURL field before the start.
void Rate::Start() { rateURL = rateUrlAndroid; }

// Looks from this object upwards first, itself included, so the pop-up around this component wins
// over another of the same name; the search by name serves a component placed outside it.
engine::GameObject* Rate::PopUp() const {
  for (engine::Transform* t = transform(); t; t = t->parent())
    if (t->gameObject()->name() == kPopUpName) return t->gameObject();
  return engine::GameObject::Find(kPopUpName);
}

engine::Image* Rate::StarImage(int index) const {
  engine::GameObject* popUp = PopUp();
  if (!popUp || index < 1 || index > kStarCount) return nullptr;
  const std::string i = std::to_string(index);
  // Counted from 1: index 3 gives a path ending in "StarBG3/Star3".
  engine::GameObject* star = popUp->FindChild(kStarsPath + i + "/Star" + i);
  return star ? star->GetComponent<engine::Image>() : nullptr;
}

void Rate::ShowRateMenu() {
  engine::GameObject* popUp = PopUp();
  if (engine::Animator* a = popUp ? popUp->GetComponent<engine::Animator>() : nullptr) a->Play("Open", -1, 0);
}

void Rate::OnEnable() {
  // Each showing starts with dark stars and takes one answer.
  answered_ = false;
  for (int i = 1; i <= kStarCount; ++i)
    if (engine::Image* star = StarImage(i)) star->SetEnabled(false);
}

void Rate::RateClicked(int number) {
  // A second tap while the first answer closes the pop-up would close it twice and pop a
  // back-key entry that belongs to the scene.
  if (answered_) return;
  answered_ = true;
  Click();
  // Written for low ratings too, while SetRated needs four or five stars. Both are saved before
  // the routine starts, so the answer is stored without waiting for the routine's own Save.
  engine::Settings::SetInt("alreadyRated", 1);
  if (number >= kGoodRating && number <= kStarCount) Config::sharedConfig().SetRated(true);
  engine::Settings::Save();
  StartCoroutine(ActivateStars(number));
}

void Rate::NoThanks() {
  if (answered_) return;
  answered_ = true;
  Click();
  // A decline leaves "alreadyRated" unwritten, unlike a star answer.
  engine::Settings::Save();
  HideRateMenu(PopUp());
}

void Rate::HideRateMenu(engine::GameObject* menu) { ClosePopUp(menu); }

engine::Routine Rate::ActivateStars(int number) {
  for (int i = 1; i <= number && i <= kStarCount; ++i) {
    engine::Image* star = StarImage(i);
    if (!star) continue;
    star->SetEnabled(true);
    // Each lit star pops in (with a little overshoot) a moment after the one before it; the
    // fifth has finished as the pop-up starts to close.
    engine::Transform* t = star->transform();
    // The image is enabled at once but its tween may still be waiting; without the zero scale star
    // five would stand at full size for 0.3 s before popping.
    t->SetLocalScale({0, 0, 1});
    engine::Tween::Scale(t, {1, 1, 1}, kStarPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kStarStagger * static_cast<float>(i - 1));
  }
  if (number >= 1 && number < kGoodRating) {
    co_await engine::WaitForSeconds{kCloseDelay};
    HideRateMenu(PopUp());
    co_await engine::NextFrame{};
    engine::Settings::Save();
  } else if (number >= kGoodRating && number <= kStarCount) {
    engine::Log::Info("Rate: ", number, " stars; opening the store page");
    HostActivity::GoRate();
    co_await engine::WaitForSeconds{kCloseDelay};
    HideRateMenu(PopUp());
    co_await engine::WaitForSeconds{kCloseDelay};
    co_await engine::NextFrame{};
    engine::Settings::Save();
  }
}

BRAMBLET_REGISTER(Rate, "Rate", engine::Component) {
  t.Field("rateURL", &Rate::rateURL);
  t.Field("rateUrlAndroid", &Rate::rateUrlAndroid);
  t.Field("rateUrlIOS", &Rate::rateUrlIOS);
  t.Field("rateUrlWinPhone", &Rate::rateUrlWinPhone);
  t.Field("rateUrlWinStore", &Rate::rateUrlWinStore);
  t.Field("rateUrlMAC", &Rate::rateUrlMAC);
  t.Method("ShowRateMenu", &Rate::ShowRateMenu);
  t.Method("RateClicked", &Rate::RateClicked);
  t.Method("NoThanks", &Rate::NoThanks);
  t.Method("HideRateMenu", &Rate::HideRateMenu);
  t.Method("ActivateStars", &Rate::ActivateStars);
}

}  // namespace bramblet
