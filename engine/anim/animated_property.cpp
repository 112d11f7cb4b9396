/*
 * Turns property names from content into paths, binds a path to a live object or component, then
 * moves values between the caller and that property. The order is ParseTransform or ParseField,
 * then Bind, then Read, Write or WriteDiscrete. Bind resolves the component, field and channel
 * range once and keeps handles, so a later write looks up no names and does nothing once its
 * target is gone. Numeric properties share one form, up to four floats, which the helpers convert
 * to and from the reflected Value. Asset and string fields bypass that form and take JSON.
 */
#include "engine/anim/animated_property.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"

namespace engine {
namespace {

// ".x" → 0 ... ".w"/".a" → 3; -1 when the text is not a channel name.
int ChannelIndex(std::string_view s) {
  if (s == "x" || s == "r") return 0;
  if (s == "y" || s == "g") return 1;
  if (s == "z" || s == "b") return 2;
  if (s == "w" || s == "a") return 3;
  return -1;
}

// Zero for Field means the kind alone does not tell the count; KindOfField supplies it at binding.
// These counts bound the indices into the axis arrays in Read and Write, so a new kind needs its
// count here.
int TransformChannels(PropertyKind k) {
  switch (k) {
    case PropertyKind::LocalPosition:
    case PropertyKind::LocalScale: return 3;
    case PropertyKind::AnchoredPosition:
    case PropertyKind::SizeDelta: return 2;
    case PropertyKind::LocalRotation:
    case PropertyKind::Active: return 1;
    case PropertyKind::Field: return 0;
  }
  return 0;
}

// An asset field is Discrete even without a setter, because WriteDiscrete hands it to the field's
// own reader, whereas a string field is written through set and must have one. Numeric kinds need
// both set and get, since writing one channel starts from the current value.
FieldValueKind KindOfField(const FieldInfo& f, int& channels) {
  const std::string& t = f.typeName;
  channels = 1;
  if (t == "asset" || (t == "string" && f.set)) {
    channels = 0;
    return FieldValueKind::Discrete;
  }
  if (!f.set || !f.get) return FieldValueKind::None;
  if (t == "float") return FieldValueKind::Float;
  if (t == "int" || t == "enum") return FieldValueKind::Int;
  if (t == "bool") return FieldValueKind::Bool;
  if (t == "Vector2") { channels = 2; return FieldValueKind::Vector2; }
  if (t == "Vector3") { channels = 3; return FieldValueKind::Vector3; }
  if (t == "Color") { channels = 4; return FieldValueKind::Color; }
  return FieldValueKind::None;
}

// The channels of a field value as floats; false when the value is of another type.
bool ToFloats(const Value& v, float* out) {
  if (auto* f = std::get_if<float>(&v)) { out[0] = *f; return true; }
  if (auto* i = std::get_if<int>(&v)) { out[0] = static_cast<float>(*i); return true; }
  if (auto* b = std::get_if<bool>(&v)) { out[0] = *b ? 1.0f : 0.0f; return true; }
  if (auto* p = std::get_if<Vector2>(&v)) { out[0] = p->x; out[1] = p->y; return true; }
  if (auto* p = std::get_if<Vector3>(&v)) { out[0] = p->x; out[1] = p->y; out[2] = p->z; return true; }
  if (auto* c = std::get_if<Color>(&v)) { out[0] = c->r; out[1] = c->g; out[2] = c->b; out[3] = c->a; return true; }
  return false;
}

// Inverse of ToFloats for the kind found at binding. Blended values are forced back into the
// field's type: 2.6 becomes 3 for an int, and a bool is true only above 0.5.
Value FromFloats(FieldValueKind k, const float* v) {
  switch (k) {
    case FieldValueKind::Float: return v[0];
    case FieldValueKind::Int: return static_cast<int>(std::lround(v[0]));
    case FieldValueKind::Bool: return v[0] > 0.5f;
    case FieldValueKind::Vector2: return Vector2{v[0], v[1]};
    case FieldValueKind::Vector3: return Vector3{v[0], v[1], v[2]};
    case FieldValueKind::Color: return Color{v[0], v[1], v[2], v[3]};
    default: return {};
  }
}

}  // namespace

// Splits at the last dot, so "position.y" gives firstChannel 1 and channelCount 1. Without a
// suffix channelCount stays 0, meaning the whole property. On failure out has already been
// overwritten.
bool PropertyPath::ParseTransform(std::string_view property, PropertyPath& out, std::string& error) {
  std::string_view base = property, suffix;
  if (auto dot = property.rfind('.'); dot != std::string_view::npos) {
    base = property.substr(0, dot);
    suffix = property.substr(dot + 1);
  }
  out = PropertyPath{};
  if (base == "position" || base == "localPosition") out.kind = PropertyKind::LocalPosition;
  else if (base == "scale" || base == "localScale") out.kind = PropertyKind::LocalScale;
  else if (base == "rotation" || base == "localRotation" || base == "localEulerAngles") out.kind = PropertyKind::LocalRotation;
  else if (base == "anchoredPosition") out.kind = PropertyKind::AnchoredPosition;
  else if (base == "sizeDelta") out.kind = PropertyKind::SizeDelta;
  else if (base == "active" && suffix.empty()) out.kind = PropertyKind::Active;
  else {
    error = "unknown property '" + std::string(property) + "'";
    return false;
  }
  if (!suffix.empty()) {
    int c = ChannelIndex(suffix);
    // Rotation has one channel, at index 0, yet its suffix "z" maps to 2 in ChannelIndex. It is
    // handled before the range check, which would refuse 2 against a count of 1, and the path
    // stays the same as for plain "rotation".
    if (out.kind == PropertyKind::LocalRotation) {
      if (suffix != "z") {
        error = "rotation turns about z only ('" + std::string(property) + "')";
        return false;
      }
      return true;
    }
    if (c < 0 || c >= TransformChannels(out.kind)) {
      error = "no channel '" + std::string(suffix) + "' in '" + std::string(property) + "'";
      return false;
    }
    out.firstChannel = c;
    out.channelCount = 1;
  }
  return true;
}

bool PropertyPath::ParseField(std::string_view componentType, std::string_view field, PropertyPath& out,
                              std::string& error) {
  out = PropertyPath{};
  out.kind = PropertyKind::Field;
  out.componentType = std::string(componentType);
  std::string_view name = field;
  if (auto dot = field.find('.'); dot != std::string_view::npos) {
    name = field.substr(0, dot);
    // The field's type is not known yet, so ".a" on a Vector2 field still parses, with
    // firstChannel 3, and is refused by SelectChannels when the path is bound.
    int c = ChannelIndex(field.substr(dot + 1));
    if (c < 0) {
      error = "no channel '" + std::string(field.substr(dot + 1)) + "' in field '" + std::string(field) + "'";
      return false;
    }
    out.firstChannel = c;
    out.channelCount = 1;
  }
  if (componentType.empty() || name.empty()) {
    error = "a field property needs a component type and a field name";
    return false;
  }
  out.field = std::string(name);
  return true;
}

std::string PropertyPath::Describe() const {
  // Indexed by the enum value, so the order must follow PropertyKind up to Active.
  static const char* const names[] = {"position", "scale", "rotation", "anchoredPosition", "sizeDelta", "active"};
  static const char* const axes[] = {".x", ".y", ".z", ".w"};
  std::string s = kind == PropertyKind::Field ? componentType + "." + field : names[static_cast<int>(kind)];
  if (channelCount == 1 && kind != PropertyKind::LocalRotation && kind != PropertyKind::Active) s += axes[firstChannel];
  return s;
}

void PropertyTarget::Reset() { *this = PropertyTarget{}; }

// Each failure leaves the target reset, so a failed Bind also drops the earlier binding and
// alive() is false afterwards.
bool PropertyTarget::Bind(GameObject* go, const PropertyPath& path, std::string& error) {
  Reset();
  if (!go) {
    error = "no object";
    return false;
  }
  kind_ = path.kind;
  object_ = go;
  if (path.kind == PropertyKind::Field) {
    Component* c = go->GetComponent(path.componentType);
    if (!c) {
      error = "object '" + go->name() + "' has no component '" + path.componentType + "'";
      Reset();
      return false;
    }
    return BindField(c, path, error);
  }
  // Read and Write cast the transform to RectTransform for these two kinds without a check of
  // their own; this test is what makes the cast valid.
  if (path.kind == PropertyKind::AnchoredPosition || path.kind == PropertyKind::SizeDelta) {
    if (!go->rectTransform()) {
      error = "object '" + go->name() + "' has no RectTransform for " + path.Describe();
      Reset();
      return false;
    }
  }
  component_ = static_cast<Component*>(go->transform());
  total_ = TransformChannels(path.kind);
  return SelectChannels(path, error);
}

bool PropertyTarget::Bind(Component* c, const PropertyPath& path, std::string& error) {
  Reset();
  if (!c || path.kind != PropertyKind::Field) {
    error = c ? "a component binding needs a field" : "no component";
    return false;
  }
  kind_ = path.kind;
  object_ = c->gameObject();
  return BindField(c, path, error);
}

// Needs total_ to be set first. "color.a" gives first 3, count 1 and total 4, which fits; ".z" on
// a Vector2 field gives 2 + 1 against 2 and fails.
bool PropertyTarget::SelectChannels(const PropertyPath& path, std::string& error) {
  first_ = path.firstChannel;
  count_ = path.channelCount > 0 ? path.channelCount : total_ - first_;
  if (first_ + count_ > total_) {
    error = path.Describe() + " has only " + std::to_string(total_) + " channel(s)";
    Reset();
    return false;
  }
  return true;
}

bool PropertyTarget::BindField(Component* c, const PropertyPath& path, std::string& error) {
  {
    const FieldInfo* f = c->Type().FindField(path.field);
    if (!f) {
      error = "component '" + c->Type().name + "' has no field '" + path.field + "'";
      Reset();
      return false;
    }
    int channels = 0;
    valueKind_ = KindOfField(*f, channels);
    if (valueKind_ == FieldValueKind::None) {
      error = "field '" + path.field + "' of '" + c->Type().name + "' (" + f->typeName + ") cannot be animated";
      Reset();
      return false;
    }
    // A discrete target keeps count_ and total_ at 0 and so returns before SelectChannels. A path
    // with a channel count is refused, including a count that a clip filled in from numeric keys.
    if (valueKind_ == FieldValueKind::Discrete) {
      if (path.channelCount != 0) {
        error = "field '" + path.field + "' has no channels";
        Reset();
        return false;
      }
      component_ = c;
      field_ = f;
      return true;
    }
    component_ = c;
    field_ = f;
    total_ = channels;
  }
  return SelectChannels(path, error);
}

// Active is written through the object alone. The other kinds also need their component, which can
// be destroyed while its object lives on.
bool PropertyTarget::alive() const {
  if (!object_) return false;
  return kind_ == PropertyKind::Active || static_cast<bool>(component_);
}

Component* PropertyTarget::component() const { return component_.Get(); }

GameObject* PropertyTarget::object() const { return object_.Get(); }

bool PropertyTarget::Read(float* out) const {
  float all[4] = {0, 0, 0, 0};
  switch (kind_) {
    case PropertyKind::Active: {
      GameObject* go = object_.Get();
      if (!go) return false;
      out[0] = go->activeSelf() ? 1.0f : 0.0f;
      return true;
    }
    case PropertyKind::Field: {
      Component* c = component_.Get();
      if (!c || valueKind_ == FieldValueKind::Discrete || !ToFloats(field_->get(c), all)) return false;
      break;
    }
    default: {
      auto* t = static_cast<Transform*>(component_.Get());
      if (!t) return false;
      if (kind_ == PropertyKind::LocalPosition) {
        Vector3 p = t->localPosition();
        all[0] = p.x; all[1] = p.y; all[2] = p.z;
      } else if (kind_ == PropertyKind::LocalScale) {
        Vector3 s = t->localScale();
        all[0] = s.x; all[1] = s.y; all[2] = s.z;
      } else if (kind_ == PropertyKind::LocalRotation) {
        all[0] = t->localRotation();
      } else {
        auto* r = static_cast<RectTransform*>(t);
        Vector2 v = kind_ == PropertyKind::AnchoredPosition ? r->anchoredPosition : r->sizeDelta;
        all[0] = v.x; all[1] = v.y;
      }
    }
  }
  // SelectChannels has ensured that first_ + count_ is at most total_, which is 4 or less, so the
  // index stays inside all.
  for (int i = 0; i < count_; ++i) out[i] = all[first_ + i];
  return true;
}

void PropertyTarget::Write(const float* values) const {
  switch (kind_) {
    case PropertyKind::Active: {
      if (GameObject* go = object_.Get()) go->SetActive(values[0] > 0.5f);
      return;
    }
    case PropertyKind::Field: {
      Component* c = component_.Get();
      if (!c || valueKind_ == FieldValueKind::Discrete) return;
      float all[4] = {0, 0, 0, 0};
      // A partial write loads the current value first so that the other channels survive: an [r,
      // g, b] curve on a Color writes 3 of 4 channels and keeps the alpha. A full write skips the
      // getter.
      if (count_ < total_ && !ToFloats(field_->get(c), all)) return;
      for (int i = 0; i < count_; ++i) all[first_ + i] = values[i];
      field_->set(c, FromFloats(valueKind_, all));
      return;
    }
    default: break;
  }
  auto* t = static_cast<Transform*>(component_.Get());
  if (!t) return;
  switch (kind_) {
    case PropertyKind::LocalPosition: {
      Vector3 p = t->localPosition();
      float* a[3] = {&p.x, &p.y, &p.z};
      for (int i = 0; i < count_; ++i) *a[first_ + i] = values[i];
      t->SetLocalPosition(p);
      break;
    }
    case PropertyKind::LocalScale: {
      Vector3 s = t->localScale();
      float* a[3] = {&s.x, &s.y, &s.z};
      for (int i = 0; i < count_; ++i) *a[first_ + i] = values[i];
      t->SetLocalScale(s);
      break;
    }
    case PropertyKind::LocalRotation: t->SetLocalRotation(values[0]); break;
    case PropertyKind::AnchoredPosition:
    case PropertyKind::SizeDelta: {
      auto* r = static_cast<RectTransform*>(t);
      // These two are plain members changed by reference, with no setter call, unlike position,
      // scale and rotation.
      Vector2& v = kind_ == PropertyKind::AnchoredPosition ? r->anchoredPosition : r->sizeDelta;
      float* a[2] = {&v.x, &v.y};
      for (int i = 0; i < count_; ++i) *a[first_ + i] = values[i];
      break;
    }
    default: break;
  }
}

void PropertyTarget::WriteDiscrete(const nlohmann::json& value) const {
  Component* c = component_.Get();
  if (!c || valueKind_ != FieldValueKind::Discrete) return;
  // A string field ignores whatever is not text, including the null keys a clip may hold. For an
  // asset field null goes on to the reader.
  if (field_->typeName == "string") {
    if (value.is_string()) field_->set(c, value.get<std::string>());
    return;
  }
  LoadContext ctx;
  ctx.file = "animation";
  ctx.objectPath = c->name();
  // A reader that asks for a game object through this hook gets an error in the log, and its
  // callback is dropped without being called.
  ctx.deferObject = [](std::string path, std::function<void(GameObject*)>) {
    Log::Error("animation: object references cannot be animated ('", path, "')");
  };
  if (!field_->read(c, value, ctx)) Log::Error("animation: value ", value.dump(), " does not fit field '", field_->name, "'");
}

}  // namespace engine
