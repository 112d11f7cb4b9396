/*
 * Selects, from a field's C++ type at compile time, the code that reads it from JSON and, for
 * types holding references, the code that remaps them. Lists and records recurse into the codecs
 * of their elements and members, so nesting needs no extra code. Reading a reference only queues a
 * callback that later writes through a pointer to the field, so the storage being filled must stay
 * at its address until those callbacks have run. Remap is optional: containers test for it and
 * skip types without one.
 */
#pragma once
// How each editor type is read from a content file, copied when a subtree is instantiated, and
// how the object references it holds are re-pointed at the copies.
//
//   int, float, double, bool, std::string   as JSON numbers, booleans, strings
//   enums                                    by name (see EnumNames) or number
//   Vector2 / Vector3 / Color / Rect         [x, y] / [x, y, z] / [r, g, b, a] or "#rrggbb[aa]" / [x, y, w, h]
//   std::vector<T>                           a JSON array
//   Handle<GameObject>, Handle<SomeComponent> a path of the object (resolved after the load)
//   std::shared_ptr<Asset>                   a content path, loaded through Assets
//   EventBinding                             a list of {"target", "method", "arg", "component"}
//   records (types with a static Describe(RecordFields<T>&))   a JSON object of their fields

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/event_binding.h"
#include "engine/reflect/type_info.h"

namespace engine {

class GameObject;
class Component;

// Left undefined on purpose: a field type that matches no specialisation below fails to compile
// instead of being read wrongly.
template <class T, class = void> struct FieldCodec;

bool ReadVector2(const nlohmann::json& j, Vector2& out);
bool ReadVector3(const nlohmann::json& j, Vector3& out);
bool ReadColor(const nlohmann::json& j, Color& out);
bool ReadRect(const nlohmann::json& j, Rect& out);
bool ReadEventBinding(const nlohmann::json& j, EventBinding& out, LoadContext& ctx);
// Points a handle at the component of type `want` on the object (first of that type); used
// by component references. Returns false when the object has none.
bool AssignComponentHandle(GameObject* go, const std::type_info& want, ObjectId& out);
// Reads a method argument for a call bound in content, with the method's declared type.
template <class T> bool ReadArgument(const nlohmann::json& j, Value& out, LoadContext& ctx);

// ---- scalars -----------------------------------------------------------------------------
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  // The label only tells whole from fractional numbers, so double is also called "float".
  static constexpr const char* kName = std::is_integral_v<T> ? "int" : "float";
  static bool Read(const nlohmann::json& j, T& out, LoadContext&) {
    if (!j.is_number()) return false;
    if constexpr (std::is_integral_v<T>) {
      if (j.is_number_float()) {
        double d = j.get<double>();
        // A number written with a fraction part is accepted for an integer field only if it is
        // whole: 3.0 gives 3, while 3.5 converts to 3, differs from 3.5 and is refused.
        if (d != static_cast<double>(static_cast<long long>(d))) return false;
        out = static_cast<T>(d);
      } else {
        out = j.get<T>();
      }
    } else {
      out = j.get<T>();
    }
    return true;
  }
};
template <> struct FieldCodec<bool> {
  static constexpr const char* kName = "bool";
  static bool Read(const nlohmann::json& j, bool& out, LoadContext&) {
    if (j.is_boolean()) { out = j.get<bool>(); return true; }
    // Integers count as flags, 0 for false and others for true. A number such as 1.0 is a JSON
    // float and is refused.
    if (j.is_number_integer()) { out = j.get<int>() != 0; return true; }
    return false;
  }
};
template <> struct FieldCodec<std::string> {
  static constexpr const char* kName = "string";
  static bool Read(const nlohmann::json& j, std::string& out, LoadContext&) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  }
};
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* kName = "enum";
  static bool Read(const nlohmann::json& j, E& out, LoadContext&) {
    if (j.is_number_integer()) { out = static_cast<E>(j.get<int>()); return true; }
    // Names are tried only for enums that specialise EnumNames; for others this block is not
    // compiled and a string is refused. The match is exact, including case.
    if constexpr (HasEnumNames<E>::value) {
      if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (const auto& [value, name] : EnumNames<E>::values)
          if (s == name) { out = value; return true; }
      }
    }
    return false;
  }
};
template <> struct FieldCodec<Vector2> {
  static constexpr const char* kName = "Vector2";
  static bool Read(const nlohmann::json& j, Vector2& out, LoadContext&) { return ReadVector2(j, out); }
};
template <> struct FieldCodec<Vector3> {
  static constexpr const char* kName = "Vector3";
  static bool Read(const nlohmann::json& j, Vector3& out, LoadContext&) { return ReadVector3(j, out); }
};
template <> struct FieldCodec<Color> {
  static constexpr const char* kName = "Color";
  static bool Read(const nlohmann::json& j, Color& out, LoadContext&) { return ReadColor(j, out); }
};
template <> struct FieldCodec<Rect> {
  static constexpr const char* kName = "Rect";
  static bool Read(const nlohmann::json& j, Rect& out, LoadContext&) { return ReadRect(j, out); }
};

// ---- object and component references ----------------------------------------------------
template <class T> struct FieldCodec<Handle<T>> {
  static constexpr const char* kName = std::is_same_v<T, GameObject> ? "GameObject" : "Component";
  static bool Read(const nlohmann::json& j, Handle<T>& out, LoadContext& ctx) {
    // An explicit null clears the reference at once, with nothing deferred.
    if (j.is_null()) { out.Reset(); return true; }
    if (!j.is_string()) return false;
    // The callback outlives this call, so it captures the field's address, a copy of the context
    // and the path for its message, not references to the parameters.
    Handle<T>* target = &out;
    LoadContext copy = ctx;
    ctx.deferObject(j.get<std::string>(), [target, copy, path = j.get<std::string>()](GameObject* go) {
      // A GameObject handle takes the object itself; other handle types need a search for a
      // matching component on it.
      if constexpr (std::is_same_v<T, GameObject>) {
        *target = go;
      } else {
        ObjectId id;
        if (!AssignComponentHandle(go, typeid(T), id)) {
          copy.Error("object '" + path + "' has no component of the referenced type");
          return;
        }
        *target = static_cast<T*>(Object::Find(id));
      }
    });
    return true;
  }
  // Called on a copied field to point it at the copied object. When map returns the id it was
  // given, the handle stays as it is, and an empty handle is left alone.
  static void Remap(Handle<T>& h, const RemapFn& map) {
    if (!h.Id()) return;
    ObjectId to = map(h.Id());
    if (to == h.Id()) return;
    h = static_cast<T*>(Object::Find(to));
  }
};

// ---- assets ------------------------------------------------------------------------------
template <class T> struct FieldCodec<std::shared_ptr<T>> {
  static constexpr const char* kName = "asset";
  static bool Read(const nlohmann::json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
    if (j.is_null()) { out.reset(); return true; }
    if (!j.is_string()) return false;
    std::string error;
    out = Assets::Load<T>(j.get<std::string>(), &error);
    // The field stays null after a failed load, and Read still returns true, so code using the
    // asset must expect null.
    if (!out) ctx.Warn(error);  // a missing picture or sound never stops a scene
    return true;
  }
};

// ---- lists -------------------------------------------------------------------------------
template <class T> struct FieldCodec<std::vector<T>> {
  static constexpr const char* kName = "list";
  static bool Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) return false;
    out.clear();
    out.resize(j.size());  // sized before reading: deferred references keep element addresses
    // The first bad element ends the read. Elements before it keep their new values and later ones
    // stay default-constructed.
    for (std::size_t i = 0; i < j.size(); ++i)
      if (!FieldCodec<T>::Read(j[i], out[i], ctx)) return false;
    return true;
  }
  static void Remap(std::vector<T>& v, const RemapFn& map) {
    // Element types without a Remap, such as numbers or strings, make this an empty function, so
    // callers may call it for lists of such types too.
    if constexpr (requires(T& t) { FieldCodec<T>::Remap(t, map); })
      for (auto& e : v) FieldCodec<T>::Remap(e, map);
  }
};

// ---- bound events ------------------------------------------------------------------------
template <> struct FieldCodec<EventBinding> {
  static constexpr const char* kName = "event";
  static bool Read(const nlohmann::json& j, EventBinding& out, LoadContext& ctx) { return ReadEventBinding(j, out, ctx); }
  static void Remap(EventBinding& e, const RemapFn& map) {
    for (auto& c : e.calls) FieldCodec<Handle<Component>>::Remap(c.component, map);
  }
};

// ---- records -----------------------------------------------------------------------------
template <class R> class RecordFields {
 public:
  template <class F> RecordFields& Field(const char* name, F R::*member) {
    // The member pointer and its type F are captured in two lambdas, so entries of different field
    // types fit in one list and are called the same way.
    entries_.push_back({name,
                        [member](R& r, const nlohmann::json& j, LoadContext& ctx) {
                          return FieldCodec<F>::Read(j, r.*member, ctx);
                        },
                        [member](R& r, const RemapFn& map) {
                          (void)member;  // used only by the fields that hold references
                          if constexpr (requires(F& f) { FieldCodec<F>::Remap(f, map); })
                            FieldCodec<F>::Remap(r.*member, map);
                        }});
    return *this;
  }
  // One described field. The name pointer is stored without copying the text, so it must outlive
  // the list; a string literal does.
  struct Entry {
    const char* name;
    std::function<bool(R&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(R&, const RemapFn&)> remap;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// Chosen when R has a static Describe that accepts a RecordFields<R>&; other classes do not match
// and fall through to the undefined primary template.
template <class R> struct FieldCodec<R, std::void_t<decltype(R::Describe(std::declval<RecordFields<R>&>()))>> {
  static constexpr const char* kName = "record";
  static const RecordFields<R>& Fields() {
    // Describe runs once per record type, on first use, and the resulting table is shared by later
    // reads and remaps.
    static const RecordFields<R> fields = [] {
      RecordFields<R> f;
      R::Describe(f);
      return f;
    }();
    return fields;
  }
  static bool Read(const nlohmann::json& j, R& out, LoadContext& ctx) {
    if (!j.is_object()) return false;
    // The loop follows the keys in the JSON, not the described fields, so a field that is left out
    // keeps the value out already had. With fields a and b, {"b": 2} changes only b.
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (const auto& e : Fields().entries()) {
        if (it.key() != e.name) continue;
        known = true;
        if (!e.read(out, it.value(), ctx)) {
          ctx.Error(std::string("bad value for record field '") + e.name + "'");
          return false;
        }
      }
      // An unknown key fails the whole record, so a misspelt name is reported instead of being
      // ignored. Fields read before it keep their new values.
      if (!known) {
        ctx.Error("unknown record field '" + it.key() + "'");
        return false;
      }
    }
    return true;
  }
  static void Remap(R& r, const RemapFn& map) {
    for (const auto& e : Fields().entries()) e.remap(r, map);
  }
};

// Chooses the reading by the parameter type with const and references removed, so a const
// std::string& parameter is read as std::string. On success the result is in out, except for
// pointer parameters, which are filled in later by the callback.
template <class T> bool ReadArgument(const nlohmann::json& j, Value& out, LoadContext& ctx) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_pointer_v<U>) {
    using P = std::remove_pointer_t<U>;
    if (!j.is_string()) return false;
    // As with handles, out is written after this function returns, so the Value must still be at
    // the same address then. ReadEventBinding meets this by sizing its call list first.
    Value* target = &out;
    LoadContext copy = ctx;
    ctx.deferObject(j.get<std::string>(), [target, copy](GameObject* go) {
      if constexpr (std::is_same_v<P, GameObject>) {
        *target = Handle<GameObject>(go);
      } else {
        ObjectId id;
        if (!AssignComponentHandle(go, typeid(P), id)) {
          copy.Error("argument object has no component of the parameter's type");
          return;
        }
        *target = Handle<Component>(static_cast<Component*>(Object::Find(id)));
      }
    });
    return true;
  } else if constexpr (std::is_enum_v<U>) {
    U e{};
    if (!FieldCodec<U>::Read(j, e, ctx)) return false;
    // Stored as an int, so an enum argument compares in BindsMethod by its number, not its name.
    out = static_cast<int>(e);
    return true;
  } else if constexpr (std::is_same_v<U, int> || std::is_same_v<U, float> || std::is_same_v<U, bool> ||
                       std::is_same_v<U, std::string> || std::is_same_v<U, Vector2> ||
                       std::is_same_v<U, Vector3> || std::is_same_v<U, Color>) {
    U v{};
    if (!FieldCodec<U>::Read(j, v, ctx)) return false;
    out = v;
    return true;
  } else if constexpr (std::is_same_v<U, double>) {
    double v{};
    if (!FieldCodec<double>::Read(j, v, ctx)) return false;
    // The value is stored as a float, so a double parameter gets only float precision from
    // content.
    out = static_cast<float>(v);
    return true;
  } else {
    // The condition depends on U, so it fails only when this branch is instantiated, which turns
    // an unsupported parameter type into a compile error rather than a failed load.
    static_assert(sizeof(U) == 0, "this parameter type cannot be bound in content");
    return false;
  }
}

}  // namespace engine
