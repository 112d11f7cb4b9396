#pragma once
// The drag design every hand-held tool of the wash shares.
//
// A tool is out (shown by the wash controller at its place) and idle, or being dragged. A drag
// begins only while bEnableDrag; it pauses the help hand, remembers the grab offset (tool
// position minus the pointer's world point), sets the tool's working animation flag, starts its
// sound and its repeated test. Every move places the tool by its own rule and clamps it to its
// bounds; the end of a drag places it once more, stops the sound, clears the flag and lets the
// help hand come back after its period. A test finds at most one target per run; a part is done
// after its hits, earns one star through the wash controller and leaves `LeftToBeCleaned`.
//
// HandTool holds the shared fields and steps; each tool's class supplies its movement, bounds,
// test and stars.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/ui/raycast_result.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class PointerEventData;
}  // namespace engine

namespace bramblet {

class SoundManager;
struct TutorialFlags;

// The run's player of one of the sound service's tool sounds (null without the service).
engine::AudioSource* ToolSound(engine::Handle<engine::AudioSource> SoundManager::*player);

class HandTool : public engine::Component {
 public:
  bool bEnableDrag = true;
  bool bDrag = false;
  engine::Handle<engine::Animator> anim;
  float x = 0, y = 0;            // last pointer position on the screen, pixels
  engine::Vector3 diffPos{};     // grab offset, z = 0
  std::string LeftToBeCleaned;   // the parts still to do, each followed by ","

  // The pointer's world point at `depth` in front of the main camera (orthographic: depth only
  // sets z).
  static engine::Vector3 PointerWorld(engine::Vector2 screen, float depth);
  // Clamps y to [yMin, yMax], then x to [xMin, xMax] when given.
  static engine::Vector3 Clamp(engine::Vector3 p, float yMin, float yMax, float xMin = -1e9f, float xMax = 1e9f);
  // Removes every occurrence of `name` + "," from LeftToBeCleaned.
  void MarkDone(const std::string& name);

  // The first user-interface element under the last pointer position (x, y) whose name starts
  // with `prefix`; null when there is none.
  engine::GameObject* FirstUnderPointer(std::string_view prefix);

 protected:
  // The help hand waits while the child works, and comes back a period after the gesture.
  static void PauseHelp();
  static void ResumeHelp();
  // Asks the help hand to hide at once (the tool docked where the hand points).
  static void HideHelpPointer();
  void BeginDragCommon(const engine::PointerEventData& e, const char* flag, engine::AudioSource* sound);
  void EndDragCommon(const char* flag, engine::AudioSource* sound);
  void SetFlag(const char* flag, bool on);
  static TutorialFlags* Help();

 private:
  std::vector<engine::RaycastResult> hits_;
};

}  // namespace bramblet
