/*
 * Formats load messages and looks up reflected types in one process-wide registry. Member lookups
 * start at the type itself and find each base through the registry, so a walk ends at the first
 * base that is not registered.
 */
#include "engine/reflect/type_info.h"

#include "engine/core/component.h"
#include "engine/log/log.h"

namespace engine {

void LoadContext::Error(std::string message) const {
  std::string text = file + ": object '" + objectPath + "': " + message;
  // With a list set, the text goes only there and the list's owner must report it; Warn logs in
  // both cases.
  if (errors) errors->push_back(text);
  else Log::Error(text);
}

void LoadContext::Warn(std::string message) const {
  std::string text = file + ": object '" + objectPath + "': " + message;
  if (warnings) warnings->push_back(text);
  Log::Error(text);
}

const TypeInfo* TypeInfo::Base() const { return TypeRegistry::Get().Find(baseType); }

// The nearest type wins: a field registered on a derived type hides one of the same name in a
// base. Methods and routines follow the same order.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

const RoutineInfo* TypeInfo::FindRoutine(std::string_view routine) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& r : t->routines)
      if (r.name == routine) return &r;
  return nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t->name == typeName) return true;
  return false;
}

TypeRegistry& TypeRegistry::Get() {
  // Creating it on first use makes it ready for whichever registrar runs first. It is never
  // deleted, so it stays usable during static destruction.
  static TypeRegistry* registry = new TypeRegistry();  // filled by static registrars
  return *registry;
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  TypeInfo* raw = info.get();
  // byType_ only borrows the record that byName_ owns; moving the unique_ptr does not move the
  // record.
  byType_[raw->type] = raw;
  byName_[raw->name] = std::move(info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Of(const Component& c) {
  std::type_index t(typeid(c));
  if (const TypeInfo* info = Find(t)) return *info;
  // The bare record is made once per type and kept, so the returned reference stays valid. Its
  // base is Component, so Component's own members can still be found, if registered.
  auto& bare = bare_[t];
  if (!bare) {
    bare = std::make_unique<TypeInfo>();
    bare->name = t.name();
    bare->type = t;
    bare->baseType = std::type_index(typeid(Component));
  }
  return *bare;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

}  // namespace engine
