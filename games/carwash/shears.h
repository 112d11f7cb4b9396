#pragma once
// Shears (tool "02", "Tools/Shears", shown mirrored): they trail the finger and cut the five
// branches "branch1" … "branch5" off the vehicle. When their trigger touches an uncut branch
// while being dragged they glide onto it (ten physics steps), close, and after 0.2 s the branch
// falls, a star is earned and the branch leaves BranchesToCut; 0.3 s later the shears follow the
// finger again. Anything else they touch (a foam spot, the hose's nozzle, a branch already
// falling) is not a branch and is left alone.

#include <string>

#include "engine/core/routine.h"
#include "engine/ui/event_handlers.h"
#include "games/carwash/hand_tool.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace bramblet {

class Branch;

class Shears : public HandTool,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler {
 public:
  static constexpr float kFollow = 5.0f;  // lerp rate towards the finger, per second
  bool bEnableCut = true;
  std::string BranchesToCut = "branch1,branch2,branch3,branch4,branch5,";
  engine::Vector3 offPos{1, 0.6f, 0};     // the shears sit this far below-left of the finger
  engine::Vector3 offPos2{-0.5f, 0.5f, 0};  // where on a branch the blades close

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnTriggerStay2D(engine::Collider2D* other) override;

  engine::Routine CutBranch(engine::Handle<engine::GameObject> branch);

 private:
  engine::Handle<engine::GameObject> pendingCut_;
};

// Branch: one branch on the vehicle ("CAR/Branches/branchN"). Once cut it jumps up and falls
// under its own gravity, in canvas units per physics step, and is gone below -500.
class Branch : public engine::Component {
 public:
  static constexpr float kGone = -500;  // anchored y below which a falling branch is destroyed
  bool bCut = false;
  float speedx = 1, speedy = 1;
  float gravity = -0.2f;

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  bool enabledOnce_ = false;
  bool drawn_ = false;
};

}  // namespace bramblet
