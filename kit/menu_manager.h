#pragma once
// MenuManager: the pop-up manager of a car-wash scene ("MainScene", "SelectCar", "Gameplay"),
// on the scene's "Canvas" object. It opens and closes the scene's pop-ups (each with a Menu)
// with their sounds, remembers the open one in activeMenu so that other controls can ignore
// taps meanwhile, and registers each open pop-up with the back key. When its scene starts it
// fits a few backgrounds to very wide screens, blocks input during the home hub's first
// showing, opens the curtain over "SelectCar" (and over the home hub when it was reached behind
// the closed curtain), and places the ads for its scene.
//
// The home hub also offers the daily reward pop-up (each time it starts, when due) and the rate pop-up from here (the only place that opens it): once,
// from the third start on, a little after the hub first appears in a run, unless the app was
// rated or the offer was made before ("alreadyRated" = 1).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class AsyncOperation;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace bramblet {

class Menu;

class MenuManager : public engine::Component {
 public:
  // One record per run (engine/core/run_state.h).
  struct State {
    // Object name of the pop-up opened last; empty while none is open. Cleared at every
    // car-wash scene start, so a pop-up left open never blocks another scene.
    std::string activeMenu;
    // True until the home hub has been shown once in this run.
    bool bFirstLoadMainScene = true;
  };
  static State& state();

  engine::Handle<Menu> currentPopUpMenu;                   // the Menu of the pop-up opened last
  std::vector<engine::Handle<engine::GameObject>> disabledObjects;  // hidden at scene start
  engine::Handle<engine::GameObject> ratePopUp;            // the rate pop-up
  engine::Handle<engine::GameObject> dailyaReward;         // "PopUps/DailyReward" in the home hub
  engine::Handle<engine::CanvasGroup> BlockAll;            // the input blocker

  // Rate pop-up offer in the home hub: from this launch count on, this many seconds after the
  // first showing of the hub in a run.
  int rateOfferFromStart = 3;
  float rateOfferDelay = 2.5f;

  // Seconds the home hub swallows taps when it is first shown in a run.
  static constexpr float kFirstLoadBlockSeconds = 1.1f;
  // Seconds after the home hub's start at which the daily reward is asked for.
  static constexpr float kDailyRewardDelay = 1.2f;

  // Shows the pop-up, opens its Menu, sets activeMenu to its name, plays the pop-up sound in
  // 0.05 s and pushes "ClosePopUpMenuEsc*<name>" on the back-key stack.
  void ShowPopUpMenu(engine::GameObject* menu);
  // Closes the pop-up's Menu, clears activeMenu when it names this pop-up, plays the hide sound
  // in 0.4 s and takes its own back-key entry ("ClosePopUpMenuEsc*<name>") off the stack,
  // leaving every other entry (the home hub's "ExitGame", a pop-up opened above it) in place.
  void ClosePopUpMenu(engine::GameObject* menu);
  // The back key's message: closes the active object of that name, if there is one.
  void ClosePopUpMenuEsc(std::string menuName);
  // Routine: one frame later closes the pop-up's Menu (no sound, no bookkeeping).
  engine::Routine HidePopUp(engine::GameObject* menu);

  // The message pop-up "PopUps/PopUpMessage": title and text set, then opened.
  void ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText);
  void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText);
  // The title only; nothing opens.
  void ShowPopUpMessageTitleText(std::string messageTitleText);
  void ShowPopUpDialogTitleText(std::string dialogTitleText);
  // The message text, then the pop-up opens.
  void ShowPopUpMessageCustomMessageText(std::string messageText);
  void ShowPopUpDialogCustomMessageText(std::string dialogMessageText);
  // Logs the message only.
  void ShowMessage(std::string message);

  // Loads a scene at once or in the background. An empty name logs "Can't load scene: Level
  // name to set"; a scene the loader cannot load logs "Can't load scene: " and the reason.
  void LoadScene(std::string levelName);
  void LoadSceneAsync(std::string levelName);

  // Shows / hides an object when it is not already in that state.
  void EnableObject(engine::GameObject* object);
  void DisableObject(engine::GameObject* object);
  // The click sound.
  void btnClicked_PlaySound();

  // Routines.
  engine::Routine DelayStartMainScene();
  engine::Routine OfferRatePopUp();
  // The home hub's daily reward (kit/daily_rewards.h): asked once the hub's first-load block
  // is over, shown when today's reward is due and no other pop-up is open.
  engine::Routine OfferDailyReward();

  void Start() override;

 private:
  void FitWideScreen(const std::string& sceneName, float ratio);
  void SetPopUpMessageText(const char* childPath, const std::string& text);
  engine::CanvasGroup* Blocker();
  engine::Routine WatchAsyncLoad(std::string levelName, std::shared_ptr<engine::AsyncOperation> operation);
};

}  // namespace bramblet
