#pragma once
// ScrollRect: a view that the child drags to move its `content` (a RectTransform under the
// viewport, usually larger than it). Dragging moves the content with the finger; on release it
// coasts with `velocity`, slowing by decelerationRate (the fraction of speed kept after one
// second). Past its edges the content either springs back (Elastic, with `elasticity` seconds
// of smoothing and rubber-band resistance while dragged), stops (Clamped) or moves freely
// (Unrestricted). A wheel over the view scrolls it. Movement runs in LateUpdate on unscaled
// time, so a paused game still scrolls.
//
// Units: the content's anchored position, in canvas units of the viewport; velocity in canvas
// units per second. normalizedPosition: (0, 0) shows the content's bottom-left corner, (1, 1)
// its top-right corner.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/event_binding.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

template <> struct EnumNames<MovementType> {
  static constexpr std::pair<MovementType, const char*> values[] = {
      {MovementType::Unrestricted, "Unrestricted"}, {MovementType::Elastic, "Elastic"}, {MovementType::Clamped, "Clamped"}};
};

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // null: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // speed kept after one second of coasting
  float scrollSensitivity = 40;     // canvas units per wheel step
  EventBinding onValueChanged;      // after the content moved or the view changed
  Vector2 velocity;                 // canvas units per second

  // Stops coasting and springing (the content stays where it is).
  void StopMovement();
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionAxis(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionAxis(value, 1); }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  RectTransform* ViewRect() const;
  void ComputeBounds(Bounds& view, Bounds& contentBounds) const;
  void UpdateBounds() { ComputeBounds(viewBounds_, contentBounds_); }
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPositionAxis(float value, int axis);
  bool ViewLocalPoint(Vector2 screen, Vector2& out) const;

  Bounds viewBounds_, contentBounds_;
  Bounds prevViewBounds_, prevContentBounds_;
  Vector2 prevPosition_;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  bool dragging_ = false;
  bool scrolling_ = false;
};

// The critically damped spring that eases a value toward a target (seconds of smoothing; the
// speed is carried in `velocity` between calls).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace engine
