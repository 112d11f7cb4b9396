#pragma once
// Reflection: what the engine knows of each component type by name. Scene files create
// components by type name and set their editor fields; buttons, messages, timed calls and
// routines reach methods by name. Everything is resolved once, when content loads.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/object.h"
#include "engine/reflect/value.h"

namespace engine {

class Component;
class Routine;

// What a field reader may need while a file loads: where it is (for error texts) and a way to
// defer object references until the whole tree exists.
struct LoadContext {
  std::string file;        // content file being read, for error messages
  std::string objectPath;  // the object whose component is being read
  // Resolves a path written in the file, relative to the object being read ("Canvas/BlockAll",
  // "./Child", "../Sibling"); registered readers call it after the whole tree is built.
  std::function<void(std::string path, std::function<void(GameObject*)> assign)> deferObject;
  std::vector<std::string>* errors = nullptr;    // content faults: the load fails
  std::vector<std::string>* warnings = nullptr;  // missing assets: logged, the load goes on
  void Error(std::string message) const;
  void Warn(std::string message) const;
};

// Maps a handle found while copying a subtree to its copy (identity when outside the subtree).
using RemapFn = std::function<ObjectId(ObjectId)>;

struct FieldInfo {
  std::string name;
  std::string typeName;  // for messages: "float", "Vector3", "Sprite", "GameObject" ...
  std::function<bool(Component*, const nlohmann::json&, LoadContext&)> read;
  std::function<void(Component* dst, const Component* src)> copy;
  std::function<void(Component*, const RemapFn&)> remap;  // null: holds no object references
  // Typed access for animation and tweens (numbers, bools, strings, vectors, colours, enums as
  // int); null for other field types. set returns false when the value does not fit.
  std::function<bool(Component*, const Value&)> set;
  std::function<Value(const Component*)> get;
};

struct MethodInfo {
  std::string name;
  bool takesArgument = false;
  std::string argumentType;
  // Reads the argument as written in a content file (nullptr for none).
  std::function<bool(const nlohmann::json&, Value&, LoadContext&)> readArgument;
  std::function<void(Component*, const Value&)> call;
};

struct RoutineInfo {
  std::string name;
  std::function<Routine(Component*, const Value&)> start;
};

struct TypeInfo {
  std::string name;  // as written in files: "Image", "Tintwell.AudioSources"
  std::type_index type{typeid(void)};
  std::type_index baseType{typeid(void)};
  std::function<std::unique_ptr<Component>()> factory;  // null for abstract types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RoutineInfo> routines;

  // Lookups include the base types.
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
  const RoutineInfo* FindRoutine(std::string_view routine) const;
  const TypeInfo* Base() const;
  bool IsA(std::string_view typeName) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Add(std::unique_ptr<TypeInfo> info);
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The registered type of a live component, or a bare one for unregistered types.
  const TypeInfo& Of(const Component& c);
  std::vector<const TypeInfo*> All() const;

 private:
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> bare_;
};

}  // namespace engine
