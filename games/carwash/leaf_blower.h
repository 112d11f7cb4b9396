#pragma once
// LeafBlower (tool "01", "Tools/LeafBlower"): dragged over the vehicle it blows the five frozen
// leaf piles "CAR/Leaves/Leaves1" … "Leaves5" away. Every 0.3 s of dragging, the first pile still
// there whose centre lies within 1.3 units (in x and y) of the blower's mouth ("Target") lets its
// leaves fly, earns a star and is gone 1.5 s later. The air stream ("Air") shows while dragging.
// A pile missing from the vehicle is simply never there to blow.

#include <array>

#include "engine/core/routine.h"
#include "engine/ui/event_handlers.h"
#include "games/carwash/hand_tool.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace engine

namespace bramblet {

class LeafBlower : public HandTool,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  static constexpr int kPiles = 5;
  static constexpr float kReach = 1.3f;       // world units, mouth to a pile's centre
  static constexpr float kTestPeriod = 0.3f;  // seconds between tests while dragging
  static constexpr float kPileLife = 1.5f;    // seconds a blown pile's leaves fly before it goes

  std::array<engine::Handle<engine::ParticleSystem>, kPiles> psLeaves{};
  // The pile is still on the vehicle (the help hand reads them by name, through the registry).
  bool bLeaves1 = true, bLeaves2 = true, bLeaves3 = true, bLeaves4 = true, bLeaves5 = true;
  // bLeaves1 … bLeaves5 by pile index 0 … 4.
  static bool LeafBlower::*PileFlag(int i);
  bool& Pile(int i) { return this->*PileFlag(i); }
  bool Pile(int i) const { return this->*PileFlag(i); }
  engine::Handle<engine::Image> Air;
  engine::Handle<engine::GameObject> target;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  void TestClean();
  // The first pile still on the vehicle (for the help hand); -1 when all are blown.
  int FirstPileLeft() const;

 private:
  void Place(engine::Vector2 screen);
  void ShowAir(bool on);
  bool fetched_ = false;
};

}  // namespace bramblet
