#pragma once
// TutorialFlags: what the wash and the help hand tell each other. The wash (Gameplay and its
// tools) writes them; the help hand of the garage and the wash reads them and shows or hides
// itself. They live with the car wash's data so that the garage reads them without including
// any wash controller.

#include <string>

namespace bramblet {

struct TutorialFlags {
  std::string tutorialState;        // the tool the hand demonstrates ("clean_dirt"); empty: none
  bool bPause = true;               // no help while set (the child is busy or nothing is to do)
  float timeWaitToShowHelp = 10.0f; // seconds of idling until the hand shows
  float PeriodToShowHelp = 10.0f;   // the idle wait that a finished gesture restores
  int hideRequests = 0;             // bumped whenever the wash asks the hand to hide at once
};

}  // namespace bramblet
