#pragma once
// Tutorial: the help hand of the garage and the wash, on the scene object "Tutorial". After the
// child has done nothing for a while it shows once what to do next and hides again; whatever the
// child does (a drag, a tap, a pop-up) hides it and restarts the wait.
//
//   garage ("SelectCar"): taps just below the middle of the view, inviting a tap on the vehicle
//     on show; wait and period 1 s on a fresh install, else 8 s; paused while the vehicle shown
//     is locked and while a pop-up is open.
//   wash ("Gameplay"): while no tool is out it taps the button that glows next (once per
//     putting-away of the tools); while a tool is out and idle it drags from the tool's start
//     marker "TutPosStart_<state>" to a part still to do. First wash of a fresh install: 5 s,
//     then every 2.5 s; else every 10 s.
//
// The shared flags (state, pause, help timer) live in the car wash's data (TutorialFlags), so
// the wash, its tools and the garage steer the hand without holding it. A wash request to hide
// at once (TutorialFlags::hideRequests) hides it on the next tick. Positions are world units;
// the hand itself may sit on an interface canvas above the buttons and is placed there by the
// camera's conversion.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace bramblet {

struct TutorialFlags;

class Tutorial : public engine::Component {
 public:
  static constexpr float kTick = 0.1f;
  static constexpr float kShowSeconds = 5.0f;
  static constexpr float kGarageFresh = 1.0f, kGarage = 8.0f;
  static constexpr float kWashFreshWait = 5.0f, kWashFreshPeriod = 2.5f, kWash = 10.0f;

  std::string tutorialStateOld;
  engine::Handle<engine::Animator> animTutorial;
  engine::Vector3 startPos, endPos;
  bool bHidden = true;

  // The run's shared flags (the car wash's data; a scene-own set without it).
  TutorialFlags& Flags();

  void HidePointer();
  void StartPointing();
  void LiftPointer();
  void SwitchTutorialState();
  void TestHelpPointerSelectCar();
  void TestHelpPointerGameplay();
  engine::Routine StartPointingAndHide();
  engine::Routine MovePoinnter();
  engine::Routine MovePoinnter_Bubbles();

  // Splits a to-do list at "," keeping empty entries ("a,b," has three: "a", "b", "").
  static std::vector<std::string> SplitList(const std::string& list);
  // The hand's world position (converted back from its canvas when it sits on one).
  engine::Vector3 HandWorld() const;

  void Start() override;

 private:
  void PlaceHand(engine::Vector3 world);
  // The wash's request to hide: the hand goes and its motion stops, but the help timer is the
  // requester's (the wash shortens it right after asking during the first wash).
  void HideAtOnce();
  void RestartTimer();
  void Trigger(const char* name);
  // A random part of the named tool's to-do list: its world position, or false.
  bool RandomPart(const char* toolPath, const char* field, engine::Vector3& out, const char* suffix = "");
  bool HideRequested();
  int seenHideRequests_ = 0;
  std::string scene_;
  // Without car-wash data (a bare test scene) the hand keeps its own flags.
  std::unique_ptr<TutorialFlags> ownFlags_;
};

}  // namespace bramblet
