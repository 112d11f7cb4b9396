#pragma once
// Letterwood.Path: one stroke of a letter, digit or word. The object (tagged "Path", named
// "Path-<from>-<to>") shows a grey guide and, in its child tagged "Fill", a filled image whose
// amount is the traced part. Its child "Start" carries the collider (tagged "Start") a finger
// puts down on to begin the stroke; its child "Numbers" holds the stroke-order labels (tagged
// "Number", each an image with an animator bool "Select").
//
// The fill follows the finger: around the path's position for a curved stroke (Radial), along
// the path's rectangle for a straight one (Linear), at once for a dot (Point). The game
// (GameManager) holds the stroke being traced and runs the computations; the path owns its
// two fill routines: AutoFill (up to full once traced) and the release in Reset (down to
// empty). Starting one always stops the other first.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "games/tracing/path_fill.h"

namespace engine {
class Collider2D;
class Image;
}  // namespace engine

namespace Letterwood {

class Shape;

class Path : public engine::Component {
 public:
  static constexpr const char* kTag = "Path";
  // Fill steps of the routines: amount per step and the wait between steps (seconds).
  static constexpr float kFillStep = 0.02f;
  static constexpr float kAutoFillWait = 0.001f;
  static constexpr float kReleaseWait = 0.005f;

  FillMethod fillMethod = FillMethod::Radial;
  ShapeType type = ShapeType::Vertical;
  float offset = 90;            // degrees, subtracted from the rotation to get a linear axis
  bool flip = false;            // a linear fill starts at the other end
  float completeOffset = 0.85f;  // fill amount at which the stroke counts as traced
  bool quarterRestriction = true;
  float radialAngleOffset = 0;  // degrees, subtracted from the radial angle
  bool completed = false;
  engine::Handle<Shape> shape;  // the shape among the parents

  // The child tagged "Fill"'s image (null when the path has none).
  engine::Image* FillImage() const;
  engine::Collider2D* StartCollider() const;
  // The two numbers in the name "Path-<from>-<to>"; false when the name does not hold them.
  static bool ParseName(std::string_view name, int& from, int& to);

  void AutoFill();
  void Reset();
  void SetNumbersStatus(bool status);
  void SetNumbersVisibility(bool visible);
  void EnableStartCollider();
  void DisableStartCollider();

  void Awake() override;

 private:
  engine::Routine AutoFillRoutine();
  engine::Routine ReleaseRoutine();
};

}  // namespace Letterwood
