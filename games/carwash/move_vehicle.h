#pragma once
// MoveVehicle: puts the chosen vehicle into the wash bay and moves it through the wash: it makes
// the vehicle from its template, chooses which tools this wash uses (and strips the layers of the
// others), drives it in, takes it down the lift from the first bay to the second when row 1 is
// done, and after the wash runs the test drive: a gas pedal raises the game's time scale (the
// road and the engine's pitch follow, the needle shows it) until the drive ends and the garage
// comes back. ScrollBackground and Bush scroll the road scenery.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class SpriteRenderer;
class Sprite;
}  // namespace engine

namespace bramblet {

class MoveVehicle : public engine::Component, public engine::Singleton<MoveVehicle> {
 public:
  static constexpr int kVehicleCount = 22;
  static constexpr float kMaxTimeScale = 3.0f;

  // The scene's vehicle mover (null outside a wash scene).
  static MoveVehicle* Instance() { return engine::Singleton<MoveVehicle>::Instance(); }

  // Read and written by the wash controller and the tools.
  bool bMoveDown = false;   // run the lift once
  bool bTestDrive = false;  // run the test drive
  int wheelsCount = 2;      // wheels of the current vehicle
  float MoveDownTime = 3.0f;

  // ---- set in the scene ----
  engine::Handle<engine::GameObject> NextLevelPlatform, CAR, SalonBG, SalonFG, GarargeBG, GarargeBGTop, GarargeBarMask,
      GarargeDoor, IndicatorArrow, TestDriveBG;
  std::vector<std::string> VEHICLES;  // the 22 vehicle templates (prefab paths), garage order
  std::vector<engine::Handle<engine::GameObject>> buttons;  // the eleven tool buttons, code i + 1 at i
  float drivingTime = 30.0f;
  std::vector<float> VehicleScale{1.0f, 1.2f, 0.85f, 1.0f, 1.05f, 1.1f, 1.1f, 1.25f, 1.2f, 1.2f, 1.25f,
                                  1.1f, 1.1f, 1.2f, 1.1f, 1.1f, 1.1f, 1.2f, 1.35f, 1.15f, 1.3f, 1.3f};
  std::vector<int> VehicleWheelsCount = std::vector<int>(22, 2);

  // ---- state ----
  int SelectedVehicle = 0;
  engine::Handle<engine::GameObject> newVehicle;
  engine::Handle<engine::Animator> newVehicleAnim;
  engine::Vector3 startPos{}, carPos{}, carDownPos{}, carUpPos{}, exitGaragePos{}, drivePos{}, platformStartPos{},
      platformDownPos{}, platformUpPos{};
  float timeA = -0.5f, timeDown = 0, timeTestDrive = 0;
  bool bShowHide = false, bSpeedUpTime = false, bSlowDown = false;

  // Leaves out three row-1 tools and one row-2 pair (the hose is always kept; sponge and rotating
  // brush go together) and strips their layers from the vehicle.
  void SetGameTools();
  void btnGasPedalPressed();
  void btnGasPedalReleased();
  void Accelerate();
  void Decelerate();
  // z angle of the needle for a time scale: 60 degrees at 1, -80 at 3.
  static float SpeedAngle(float timeScale) { return 130.0f - 70.0f * timeScale; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HideLayer(const char* path);
  void EaseNeedle();
  void DriveIn();
  void Lift();
  void TestDrive();
  engine::Transform* Holder() const;
  bool enabledOnce_ = false;
};

class ScrollBackground : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> BG;  // the four road panels, in order
  std::vector<std::string> spritesTestDriveBG;         // road pictures (content paths)
  float speed = 5.0f;
  engine::Vector3 leftLimit{}, offset{}, move{};

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool enabledOnce_ = false;
};

class Bush : public engine::Component {
 public:
  float speed = 7.0f;
  engine::Vector3 move{};
  void OnEnable() override;
  void Update() override;
};

}  // namespace bramblet
