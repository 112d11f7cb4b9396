#pragma once
// Rate: the rate pop-up "PopUpRate" of the car-wash scenes: five star buttons and a decline
// button. A choice lights the stars up to the one tapped and closes the pop-up half a second
// later; four or five stars also open the app's store page through the host at once.
//
// One answer per showing: taps after the first (a star or the decline button) are ignored until
// the pop-up is shown again. Every choice plays the click sound.
//
// Stored: "alreadyRated" = 1 once stars are given (the prompt has had its answer) and, for four
// or five stars, Config's Rated; the store is saved on every choice.
//
// The star images are "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG<i>/Star<i>"
// for i = 1 to 5, found below the object named "PopUpRate".

#include <string>

#include "kit/object_names.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace bramblet {

class Rate : public engine::Component {
 public:
  // The URL of a good rating; set at start to rateUrlAndroid. The host opens the store page
  // itself (from the app's own store id), so this address is informational.
  std::string rateURL;
  std::string rateUrlAndroid, rateUrlIOS, rateUrlWinPhone, rateUrlWinStore, rateUrlMAC;

  static constexpr const char* kPopUpName = kit_names::kPopUpRate;
  // Star ratings from this value on open the store page.
  static constexpr int kGoodRating = 4;
  // Seconds between the choice and the pop-up closing.
  static constexpr float kCloseDelay = 0.5f;

  // Plays the pop-up's "Open" animation from its start.
  void ShowRateMenu();
  // A star button (1 to 5): saves the store and starts ActivateStars(number).
  void RateClicked(int number);
  // The decline button: saves the store and closes the pop-up.
  void NoThanks();
  // Closes the pop-up the way the pop-up manager does (see pop_up_closing.h).
  void HideRateMenu(engine::GameObject* menu);

  engine::Routine ActivateStars(int number);

  // The image of star `index` (1 to 5), or null.
  engine::Image* StarImage(int index) const;

  void Start() override;
  void OnEnable() override;

 private:
  engine::GameObject* PopUp() const;
  static void Click();
  bool answered_ = false;  // a choice was made since the pop-up was last shown
};

}  // namespace bramblet
