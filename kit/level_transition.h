#pragma once
// LevelTransition: the curtain that closes over the screen, loads the next scene behind it and
// opens again. One object survives scene loads (a later copy destroys itself); its animator
// ("anim", on the same object) is driven by the triggers "tClose" and "tOpen".
//
// Timeline of a scene change (seconds of game time):
//   0    HideScene(name): native ad shown, blocker on (next frame), curtain closes
//   1.0  the scene is replaced; the new scene's controller calls ShowScene: native ad hidden,
//        blocker on, curtain opens; the blocker is released 1 s later (6 s on "MainScene")
// A scene that cannot be loaded leaves the current one in place: the curtain then opens again
// over it and input comes back 1 s later, instead of staying closed for good.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

namespace bramblet {

class LevelTransition : public engine::Component, public engine::Singleton<LevelTransition> {
 public:
  engine::Handle<engine::Animator> anim;        // the curtain's animator (taken from this object)
  bool bLoadScene = false;                      // from an accepted HideScene until its load
  engine::Handle<engine::CanvasGroup> BlockAll;  // the current scene's blocker, found by name

  // Seconds between HideScene and the load (the curtain is fully closed well before).
  static constexpr float kLoadDelay = 1.0f;
  // Seconds the curtain stays closed in HideAndShowScene before it opens again.
  static constexpr float kHideAndShowDelay = 2.0f;

  // The shared transition: the one that claimed the role, or else the first live one in the
  // loaded scenes (remembered from then on). Null when there is none: callers then load their
  // scene directly.
  static LevelTransition* Instance();

  // Closes the curtain and loads `levelName` kLoadDelay seconds later. Ignored while a load
  // is pending (bLoadScene): the first request wins.
  void HideScene(std::string levelName);
  // Opens the curtain over a freshly loaded scene and releases input 1 s later (6 s on
  // "MainScene"). Called by the new scene's controller when it starts.
  void ShowScene();
  // Closes and reopens the curtain without changing scene: open again after 2 s, input back
  // 1 s after that. Cancels pending blocker releases (and a pending load).
  void HideAndShowScene();

  // Routines (also startable by name).
  engine::Routine LoadScene(std::string levelName);
  engine::Routine WaitHideAndShowScene();
  engine::Routine SetBlockAll(float time, bool blockRays);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FireTrigger(const char* trigger);
  void ResetTrigger(const char* trigger);
  // Opens the curtain again after a load that did not happen.
  void ReopenAfterFailedLoad(const std::string& levelName);
};

}  // namespace bramblet
