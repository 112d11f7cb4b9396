#pragma once
// TirePump (tool "10", "Tools/TirePump"): brought to a flat tyre it docks on the valve and pumps
// the tyre up in eight pumps (0.83 s each), reporting each pump to the wash controller; the
// wheel's picture rises in its mask and the flat bulge shrinks. Dragging the docked pump (after
// its first second) pulls it off; a full tyre lets it go by itself. For wheel 1 its tip must come
// within 0.75 of the valve "Wheel1/Valwe", for wheels 2 and 3 within 0.75 of the wheel itself.

#include <array>

#include "engine/core/routine.h"
#include "engine/ui/event_handlers.h"
#include "games/carwash/hand_tool.h"

namespace engine {
class GameObject;
}

namespace bramblet {

class TirePump : public HandTool,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  static constexpr int kWheels = 3;
  static constexpr int kFull = 8;         // pumps to fill a tyre
  static constexpr float kReach = 0.75f;  // world units, tip to the valve (or wheel)
  bool bPumping = false;
  engine::Handle<engine::GameObject> PumpTip;
  std::array<engine::Handle<engine::GameObject>, kWheels> valves{};  // Wheel1 … Wheel3 of the text
  std::array<int, kWheels> wheelInflated{};
  float wheelOffsetYScale = 0.5f;  // rise of the wheel picture per pump, its parent's units

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  engine::Routine StartP(int wheelNo);
  engine::Routine InflateTyre(int wheelNo);
  engine::Routine Remove();
  void PlayTireSound();
  void DisableTirePump();

 private:
  void Place(engine::Vector2 screen);
  engine::GameObject* Wheel(int wheelNo) const;  // the valve's parent
  bool fetched_ = false;
};

}  // namespace bramblet
