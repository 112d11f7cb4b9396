#pragma once
// WheelBrush (tool "05", "Tools/WheelBrush"): scrubbed over a wheel it takes the wheel's mud
// ("WheelDirt01" … "WheelDirt03", inside each wheel's picture) off in eight hits. While dragged it
// polls every 0.1 s for a wheel's mud under the finger and runs one hit at a time (0.35 s); each
// hit fades the mud by a seventh, raises that wheel's dust and is reported to the wash controller
// with the wheel's count before the hit (0 … 7), which turns the first report and those with 4
// and 7 into stars. The eighth hit removes the mud.
//
// A vehicle without a third wheel (or a second) holds 7 for it and never lists it. Polling stops
// once every wheel present is clean (not when each has seven hits: the eighth would then need the
// finger lifted and put down again while the child is still brushing).

#include <array>
#include <string>

#include "engine/core/routine.h"
#include "engine/ui/event_handlers.h"
#include "games/carwash/hand_tool.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace bramblet {

class WheelBrush : public HandTool,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  static constexpr int kWheels = 3;
  static constexpr int kLastHit = 7;          // the count before the hit that finishes a wheel
  static constexpr float kPollPeriod = 0.1f;  // seconds

  bool bCleaning = false;
  std::array<engine::Handle<engine::ParticleSystem>, kWheels> psDirt{};
  std::array<int, kWheels> dirtWheelStatus{};  // hits so far; 7 for a wheel that is absent

  void OnEnable() override;
  void OnDisable() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  void TestWheel();
  engine::Routine CleanDirt(engine::Handle<engine::GameObject> dirt);
  // True when the wheel (1 … 3) is on this vehicle.
  bool HasWheel(int wheelNo) const;
  // True when every wheel present has had its eight hits.
  bool AllClean() const;

 private:
  void Place(engine::Vector2 screen);
  void StopDust();
  void Dust(int wheelNo);  // 1 … 3; 0 stops all
  bool fetched_ = false;
  std::array<bool, kWheels> present_{};
};

}  // namespace bramblet
