#pragma once
// ItemsSlider: the garage's carousel of the 22 car-wash vehicles. Three panels are recycled
// (previous, current, next); only those three vehicles exist at any time. The child swipes the
// current panel or steps with the arrow buttons; a released swipe coasts (speed x 0.8 per
// physics step) and either snaps back or, past nextItemTresholdX from the centre, changes the
// vehicle. A tap on an unlocked vehicle starts its wash ("Gameplay"); a locked one shows a lock
// and "stars owned/price" and answers a tap with the error sound.
//
// Units: panel positions and thresholds in world units; pointer positions in screen pixels.
// The chosen vehicle (1-based, ActiveItemNo of the car wash's data) outlives the scene.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace bramblet {

class GameData;

class ItemsSlider : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerClickHandler {
 public:
  static constexpr float kSnapStep = 0.06f;
  static constexpr float kCoastDecay = 0.8f;
  static constexpr float kCoastStop = 0.05f;
  static constexpr float kArrowBlock = 0.4f;
  static constexpr float kPictureScale = 0.6f;

  // ---- set in the scene ----
  std::vector<engine::Handle<engine::GameObject>> ItemPanels;  // previous, current, next
  std::vector<std::string> ItemPrefabs;                        // one picture template per vehicle
  engine::Handle<engine::GameObject> Next, Prev;
  engine::Handle<engine::CanvasGroup> BlockAll;
  float dragThresholdCM = 0.5f;
  bool bEnableDrag = true;
  float speedLimit = 2.0f;
  float nextItemTresholdX = 1.0f;

  // ---- state ----
  bool bDrag = false, bInertia = false;
  float x = 0, y = 0;
  float speedX = 0;
  float prevX = 0;
  engine::Vector3 diffPos, startPos, ActiveItemPosition, dist1, dist3;
  float itemDistanceX = 0;

  // The current vehicle, 1-based (the run's car-wash data; 1 without it).
  static int ActiveItemNo();
  static void SetActiveItemNo(int number);
  int VehicleCount() const { return static_cast<int>(ItemPrefabs.size()); }

  void btnNextCar();
  void btnPreviousCar();
  void SetCarPanels();
  void ChangeNextCar();
  void ChangePreviousCar();
  void ChangeCar();
  void SwitchPlace();
  engine::Routine SnapToPosition();
  // The pixel drag threshold the carousel gives the event system for a screen of `dpi`: the
  // centimetres converted, never below the engine's minimum (a screen that reports no density
  // would otherwise turn every tap into a drag).
  static int DragThresholdPixels(float centimetres, float dpi);

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::GameObject* Panel(int i) const;
  void FillPanel(int panel, int vehicle);
  void EmptyPanelText(int panel);
  void ClearPicture(int panel);
  void MovePanels(engine::PointerEventData& eventData);
  void PlaceNeighbours();
  void UpdateHelpFromCurrent();
  void ResetHelpTimer();
  bool PopUpOpen() const;
  bool Blocking() const;
  bool VehicleUnlocked(int index) const;
  int VehiclePrice(int index) const;
  int Stars() const;
  engine::Routine ReleaseBlock(float seconds);
  bool snapping_ = false;
};

}  // namespace bramblet
