/*
 * Holds the non-template readers behind the field codecs: number tuples, colours, component lookup
 * and bound events, plus the text form of a Value. The tuple readers share ReadFloats and fill a
 * local array first, so a failed read leaves the caller's value untouched. Bound events are read
 * in two stages: the JSON is checked at once, while targets and methods are looked up in a
 * callback handed to the load context.
 */
#include "engine/reflect/field_codec.h"

#include <cstdio>
#include <typeindex>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Accepts an array of minCount to maxCount numbers, or an object with the given keys, of which the
// first minCount are required. On failure some of out may already be written.
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount,
                const char* const* keys) {
  if (j.is_array()) {
    if (j.size() < minCount || j.size() > maxCount) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    for (std::size_t i = 0; i < maxCount; ++i) {
      auto it = j.find(keys[i]);
      if (it == j.end()) {
        if (i < minCount) return false;
        // A missing optional key keeps the value the caller put in out beforehand, such as alpha 1
        // in ReadColor.
        continue;
      }
      if (!it->is_number()) return false;
      out[i] = it->get<float>();
    }
    return true;
  }
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ReadVector2(const nlohmann::json& j, Vector2& out) {
  static const char* const keys[] = {"x", "y"};
  float v[2] = {out.x, out.y};
  if (!ReadFloats(j, v, 2, 2, keys)) return false;
  out = {v[0], v[1]};
  return true;
}

bool ReadVector3(const nlohmann::json& j, Vector3& out) {
  static const char* const keys[] = {"x", "y", "z"};
  // A z left out becomes 0, not the value out had before.
  float v[3] = {out.x, out.y, 0};
  if (!ReadFloats(j, v, 2, 3, keys)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ReadColor(const nlohmann::json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    // Alpha starts at 255, so the six-digit form gives an opaque colour.
    int bytes[4] = {0, 0, 0, 255};
    // Two digits make one channel. "#ff8000" has 7 characters, so (7 - 1) / 2 = 3 channels are
    // read: 255, 128 and 0.
    for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
      int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
      if (hi < 0 || lo < 0) return false;
      bytes[i] = hi * 16 + lo;
    }
    out = Color::FromBytes(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                           static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3]));
    return true;
  }
  static const char* const keys[] = {"r", "g", "b", "a"};
  float v[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, v, 3, 4, keys)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ReadRect(const nlohmann::json& j, Rect& out) {
  static const char* const keys[] = {"x", "y", "width", "height"};
  float v[4] = {0, 0, 0, 0};
  if (!ReadFloats(j, v, 4, 4, keys)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool AssignComponentHandle(GameObject* go, const std::type_info& want, ObjectId& out) {
  if (!go) return false;
  std::type_index w(want);
  for (const auto& c : go->components()) {
    // Walk the registered base chain so a field typed as a base finds a derived component.
    for (const TypeInfo* t = &c->Type(); t; t = t->Base()) {
      if (t->type == w) {
        out = c->Id();
        return true;
      }
    }
    // Asking for Component itself matches the first component, whether or not its registered base
    // chain lists that type.
    if (w == std::type_index(typeid(Component))) {
      out = c->Id();
      return true;
    }
  }
  return false;
}

bool ReadEventBinding(const nlohmann::json& j, EventBinding& out, LoadContext& ctx) {
  if (!j.is_array()) return false;
  out.calls.clear();
  // Sized once up front: the deferred callbacks keep pointers to these elements, so the list must
  // not grow or be moved from before they have run.
  out.calls.resize(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto& e = j[i];
    if (!e.is_object() || !e.contains("target") || !e["target"].is_string() || !e.contains("method") ||
        !e["method"].is_string()) {
      ctx.Error("a bound call needs \"target\" and \"method\"");
      return false;
    }
    BoundCall* call = &out.calls[i];
    call->targetPath = e["target"].get<std::string>();
    call->method = e["method"].get<std::string>();
    std::string componentName;
    if (auto comp = e.find("component"); comp != e.end()) {
      if (!comp->is_string()) {
        ctx.Error("the \"component\" of a bound call must be a type name");
        return false;
      }
      componentName = comp->get<std::string>();
    }
    // A missing "arg" becomes JSON null, which the callback treats as no argument given.
    nlohmann::json arg = e.contains("arg") ? e["arg"] : nlohmann::json();
    LoadContext copy = ctx;
    ctx.deferObject(call->targetPath, [call, copy, componentName, arg](GameObject* go) mutable {
      for (const auto& c : go->components()) {
        // With a component name, components of other types are passed over; without one, the first
        // component that has the method wins.
        if (!componentName.empty() && !c->Type().IsA(componentName)) continue;
        const MethodInfo* m = c->Type().FindMethod(call->method);
        if (!m) continue;
        call->component = c.get();
        call->resolved = m;
        if (m->takesArgument) {
          if (arg.is_null()) {
            copy.Error("method '" + call->method + "' needs an argument");
          } else if (!m->readArgument(arg, call->argument, copy)) {
            copy.Error("bad argument for method '" + call->method + "'");
          }
        }
        // The search ends at the first component with the method, even when its argument was
        // rejected. The error after the loop is therefore only for a method that was not found.
        return;
      }
      copy.Error("no method '" + call->method + "' on object '" + call->targetPath + "'");
    });
  }
  return true;
}

std::string ValueToString(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      char buf[32];
      // %g keeps six significant digits and drops trailing zeros, so 3.0f prints as "3", the same
      // text as the int 3. BindsMethod compares these texts.
      std::snprintf(buf, sizeof buf, "%g", f);
      return buf;
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(Vector2 p) const { return "(" + (*this)(p.x) + ", " + (*this)(p.y) + ")"; }
    std::string operator()(Vector3 p) const {
      return "(" + (*this)(p.x) + ", " + (*this)(p.y) + ", " + (*this)(p.z) + ")";
    }
    std::string operator()(Color c) const {
      return "(" + (*this)(c.r) + ", " + (*this)(c.g) + ", " + (*this)(c.b) + ", " + (*this)(c.a) + ")";
    }
    // An empty handle gives "null"; otherwise the object's name stands for it, so two objects with
    // the same name give the same text.
    std::string operator()(const Handle<GameObject>& h) const { return h ? h->name() : "null"; }
    std::string operator()(const Handle<Component>& h) const { return h ? h->name() : "null"; }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace engine
