#pragma once
// SelectCar: the garage scene's controller ("SelectCar"), between the home hub and the wash.
// It shows the star total, offers the back button (home hub) and the settings pop-up, and after
// a wash that earned stars opens the congratulation pop-up ("YOU HAVE WON\n" + n + " STARS!")
// and counts the star label up from the pre-wash total to the new one.
//
// The garage and the wash share the car wash's data through kit/ (GameData, Shop); neither
// includes the other, and each reaches the other by scene name only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace bramblet {

class MenuManager;

class SelectCar : public engine::Component {
 public:
  static constexpr float kStartBlock = 1.0f;
  static constexpr float kBackBlock = 2.0f;
  static constexpr float kCongratsDelay = 1.0f;
  static constexpr float kCountDelay = 1.5f;

  engine::Handle<engine::GameObject> PopUpSettings, PopUpCongrats;
  engine::Handle<engine::Text> txtCollectedStars;
  engine::Handle<MenuManager> menuManager;
  std::vector<engine::Handle<engine::Text>> txtDispalyStars;
  engine::Handle<engine::CanvasGroup> BlockAll;

  void btnBackClick();
  void btnSettingsClicked();
  // The congratulation's close button.
  void btnCloseCongrats();
  engine::Routine ShowCongratsPopup();

  void Start() override;

 private:
  engine::Routine ReleaseBlock(float seconds);
};

}  // namespace bramblet
