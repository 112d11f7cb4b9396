#pragma once
// Animated properties: what a clip curve or a tween drives on a game object, named the way
// content names it, and bound once to the live object so that writing a frame's value costs a
// handle lookup and a setter call, without allocation.
//
// Property names:
//   "position" / "localPosition"     local position (x, y, z); ".x" ".y" ".z" for one axis
//   "scale" / "localScale"           local scale, same axes
//   "rotation" / "localRotation"     local rotation in degrees (also "rotation.z")
//   "anchoredPosition", "sizeDelta"  of a RectTransform (x, y)
//   "active"                         the object's own active flag (a step: > 0.5 is shown)
//   a component field                {componentType, field}: float, int, bool, enum, Vector2,
//                                    Vector3, Color fields through their typed setter;
//                                    "color.a" (or .r .g .b, .x .y .z) drives one channel;
//                                    asset fields (a sprite) and string fields take discrete
//                                    values, written through the field's content reader.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/object.h"

namespace engine {

class Component;
class GameObject;
struct FieldInfo;

enum class PropertyKind : unsigned char { LocalPosition, LocalScale, LocalRotation, AnchoredPosition, SizeDelta, Active, Field };

// How a bound field's value is carried.
enum class FieldValueKind : unsigned char { None, Float, Int, Bool, Vector2, Vector3, Color, Discrete };

struct PropertyPath {
  PropertyKind kind = PropertyKind::LocalPosition;
  int firstChannel = 0;  // ".y" of a vector property starts at channel 1
  int channelCount = 0;  // 0: every channel of the property
  std::string componentType;  // Field only: the registered type name ("Image")
  std::string field;          // Field only: the field name without a channel suffix

  // Parses a transform property name ("position.x", "rotation", "active" ...).
  static bool ParseTransform(std::string_view property, PropertyPath& out, std::string& error);
  // A component field, with an optional channel suffix ("color.a").
  static bool ParseField(std::string_view componentType, std::string_view field, PropertyPath& out, std::string& error);
  // "position.x", or "Image.color.a" style text for messages.
  std::string Describe() const;
};

class PropertyTarget {
 public:
  // Binds the path on `go`. False with a message when the object has no such component,
  // field or transform kind (anchoredPosition needs a RectTransform).
  bool Bind(GameObject* go, const PropertyPath& path, std::string& error);
  // Binds a field path on this very component (path.componentType is not looked at).
  bool Bind(Component* component, const PropertyPath& path, std::string& error);
  void Reset();

  // True while the bound object (and component) is alive.
  bool alive() const;
  // Number of float channels this target takes (after the path's channel selection); 0 for
  // discrete fields.
  int channels() const { return count_; }
  bool discrete() const { return valueKind_ == FieldValueKind::Discrete; }
  PropertyKind kind() const { return kind_; }
  const FieldInfo* field() const { return field_; }
  Component* component() const;
  GameObject* object() const;

  // Writes `channels()` values. Does nothing when the target died.
  void Write(const float* values) const;
  // Reads the current `channels()` values into out. False when the target died.
  bool Read(float* out) const;
  // Writes a discrete value (a content path for an asset field, a text for a string field).
  void WriteDiscrete(const nlohmann::json& value) const;

 private:
  bool BindField(Component* c, const PropertyPath& path, std::string& error);
  bool SelectChannels(const PropertyPath& path, std::string& error);

  PropertyKind kind_ = PropertyKind::LocalPosition;
  FieldValueKind valueKind_ = FieldValueKind::None;
  Handle<GameObject> object_;
  Handle<Component> component_;  // the transform, or the component owning the field
  const FieldInfo* field_ = nullptr;
  int first_ = 0;   // first channel of the property written
  int count_ = 0;   // channels written
  int total_ = 0;   // channels of the whole property
};

}  // namespace engine
