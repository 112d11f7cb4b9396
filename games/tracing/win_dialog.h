#pragma once
// Letterwood.WinDialog: the dialog of a traced shape. Its animator ("Running") brings it in and
// its animation then calls FadeStars, which lights the earned stars one by one (each with its
// sound and a burst of sparkles from the star's child "Effect").

#include <memory>

#include "engine/core/run_state.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "games/tracing/progress.h"

namespace engine {
class Animator;
class AudioClip;
class Text;
}  // namespace engine

namespace Letterwood {

class Timer;

class WinDialog : public engine::Component {
 public:
  StarsNumber starsNumber = StarsNumber::THREE;
  std::shared_ptr<engine::AudioClip> starSoundEffect;
  engine::Handle<engine::Animator> WinDialogAnimator;  // this object's when unset
  engine::Handle<engine::Animator> firstStarFading, secondStarFading, thirdStarFading;
  engine::Handle<engine::Text> levelTitle;
  engine::Handle<Timer> timer;

  void Show();
  void Hide();
  void FadeStars();
  void SetLevelTitle(const std::string& title);

  void Awake() override;

 private:
  engine::Routine FadeStarsRoutine();
  engine::Routine ShowEffect(engine::Handle<engine::Animator> star);
};

// Letterwood.Dialog: a confirmation dialog (the reset and exit questions) over the dimming
// "WhiteArea": "On" brings it in, "Off" takes it away.
class Dialog : public engine::Component {
 public:
  engine::Handle<engine::Animator> animator;  // this object's when unset
  bool visible = false;
  engine::Handle<engine::Animator> whiteAreaAnimator;  // the scene's "WhiteArea" when unset

  void Show();
  void Hide();
  void Awake() override;
};

// Letterwood.Area: the veil behind the win dialog. The first Area made is the one Show and
// Hide drive.
class Area : public engine::Component {
 public:
  static void Show();
  static void Hide();
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  struct AreaAnimatorSlot {
    engine::Handle<engine::Animator> handle;
  };
  // The area animator of the dialogs (one for this run) (engine/core/run_state.h)
  static engine::Handle<engine::Animator>& areaAnimator_() { return engine::RunState<AreaAnimatorSlot>().handle; }
};

}  // namespace Letterwood
