#pragma once
// WaterHose (tool "03", on "Tools2/WaterHose/Nozzle"): the nozzle on a hanging hose of jointed
// physics segments. Pressed on the nozzle and dragged, it trails the finger at 5 to 9 units a
// second; its jet washes the five dirt patches "CAR/Mask/Dirt/Dirt1" … "Dirt5" (four hits each:
// the first shows nothing, the next two fade the patch, the fourth removes it and earns a star)
// while a sheet of water runs down the body ("CAR/MaskWater/Water", 72 ticks of spraying per
// wash).
//
// The hose: segments "Seg4" … "Seg33" are copies of StartSegment, each hinged and distance-joined
// to the previous one; EndSegment (which carries the nozzle) hangs from the last. The nozzle's
// body is kinematic and moved by the drag, the first segment is fixed; the joints keep the chain
// whole at any speed the drag and the time scale allow.

#include <array>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/core/routine.h"
#include "engine/ui/event_handlers.h"
#include "games/carwash/hand_tool.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Rigidbody2D;
class Renderer;
class Graphic;
}  // namespace engine

namespace bramblet {

class WaterTool : public HandTool,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IDragHandler {
 public:
  engine::Handle<engine::Rigidbody2D> StartSegment, EndSegment;
  int startSegmentNo = 3;
  int segmentCount = 30;
  engine::Vector3 offset{0.08f, 0, 0};
  // The pictures of the rig (tag "T2" for the hose, "T1" for the gun); the first tells whether
  // the tool is out.
  std::vector<engine::Handle<engine::Graphic>> spritesCompressor;
  engine::Vector3 destinationPos{}, difVelocity{};
  float maxSpeed = 9, minSpeed = 5;

  void SetVisible(bool visible);
  // True when the rig's first picture exists and is drawn.
  bool IsOut() const;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;

  // The segment copies, first to last (for tests and the benchmark).
  const std::vector<engine::Handle<engine::Rigidbody2D>>& Segments() const { return segments_; }

  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  // How far the nozzle may be from the reel: the links end to end.
  float Reach() const;

 protected:
  void KeepLinksTogether();
  std::vector<engine::Vector3> linkScratch_;
  // Builds the hose once. `massOf(i)` is copy i's mass; `tag` collects the rig's pictures.
  void BuildHose(float (*massOf)(int i, int count), bool enableDistanceJoints, const char* tag);
  engine::GameObject* Rig() const;  // the parent that is shown and hidden
  void Smooth();
  bool built_ = false;
  std::vector<engine::Handle<engine::Rigidbody2D>> segments_;
};

class WaterHose : public WaterTool {
 public:
  static inline const engine::Vector3 kRest{3, -0.5f, 0};
  static constexpr float kHideSeconds = 5.1f;
  static constexpr float kTestPeriod = 0.3f;
  static constexpr float kWashPeriod = 0.02f;
  static constexpr int kHitsPerPatch = 4;

  float washedPercent = 0;
  engine::Handle<engine::GameObject> testPos;
  std::array<int, 5> dirtStatus{};  // dirt1Status … dirt5Status
  engine::Handle<engine::Image> Water;
  engine::Handle<engine::RectTransform> WaterTR;

  WaterHose();
  void Activate() override;
  void Deactivate() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  void TestClean();
  void WashWithWater();
  engine::Routine CleanDirt(std::string name);
  engine::Routine HideWater();
  engine::Routine DeactivateWaterHose();

  void OnEnable() override;

 private:
  void SetWaterAlpha(float a);
  // The trickle of the water sheet ("Sounds/WaterRun"), heard while the sheet runs.
  void SetWaterSound(bool on);
  void Place(engine::Vector2 screen);
  bool setUp_ = false;
};

class WaterGun : public WaterTool {
 public:
  static constexpr float kHideSeconds = 1.0f;
  static constexpr float kTestPeriod = 0.5f;
  float distance = 0.5f;
  engine::Handle<engine::GameObject> splash2;
  std::array<engine::Handle<engine::GameObject>, 5> stains{};
  std::array<bool, 5> stainHit{};  // bStain1 … bStain5

  WaterGun();
  void Activate() override;
  void Deactivate() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  void TestClean();
  engine::Routine HideStain(int index);
  engine::Routine DeactivateWaterHose();

  void OnEnable() override;

 private:
  bool setUp_ = false;
  bool hasStains_ = false;
};

// Sponge (tool "06", "Tools/Sponge"): dragged over the vehicle it lays foam; the foam spots and
// their stars are the wash controller's (it reads bDrag and the sponge's position).
class Sponge : public HandTool,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler {
 public:
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void Awake() override;

 private:
  void Place(engine::Vector2 screen, bool turn);
};

// SegmentDistanceScale: stretches a hose link's picture along x to bridge the gap to the link
// it hangs from (3 times at 0.3 units or more, unstretched at 0.1 or less).
class SegmentDistanceScale : public engine::Component {
 public:
  void Update() override;
};

// LimitRotation: keeps a link near the reel turned between 160 and 200 degrees and on its pin
// (put back when pulled more than 0.1 units off it); used by the hose's first links.
class LimitRotation : public engine::Component {
 public:
  void FixedUpdate() override;
};

}  // namespace bramblet
