#pragma once
// GasPump (tool "11", "Tools/GasPump"): the fuel nozzle. It chases the finger; when its tip
// ("NozzleMask/NozzleTip") passes within 0.3 of the vehicle's "FuelTank" it docks, slides the
// nozzle into the tank and tanks: one star a second, five at most over the wash. Dragging the
// docked pump pulls the nozzle out (the count is kept; docking again goes on from it). Logs
// "Insert", "Remove" and "RemoveEnd". The pump's own units are picture pixels (it is drawn at
// 0.01 world units a pixel), so the nozzle slides 48 px.

#include "engine/core/routine.h"
#include "engine/ui/event_handlers.h"
#include "games/carwash/hand_tool.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace bramblet {

class GasPump : public HandTool,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
 public:
  static constexpr int kMaxFuel = 5;
  static constexpr float kReach = 0.3f;    // world units, nozzle tip to the tank
  static constexpr float kFollow = 5.0f;   // lerp rate towards the finger, per second
  bool bTanking = false;
  engine::Handle<engine::GameObject> NozzleTip, FuelTank, NozzleEnd;
  engine::Handle<engine::GameObject> NozzleMask, Nozzle;
  int fuel = 0;

  void OnEnable() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  engine::Routine Insert();
  engine::Routine CountTime();
  engine::Routine Remove();
  void DisableGasPump();

 private:
  void Slide(int k);  // the nozzle k px into the tank
  bool fetched_ = false;
};

}  // namespace bramblet
