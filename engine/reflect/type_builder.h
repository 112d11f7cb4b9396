/*
 * Turns member pointers into closures stored in a TypeInfo, so that code holding only a Component
 * pointer and a name can read, set, copy or call members. The registration macro defines a static
 * TypeRegistrar; its constructor creates the TypeInfo, runs the macro's body, which adds entries
 * through a TypeBuilder, and hands the record to the TypeRegistry. This runs during static
 * initialisation. The closures use static_cast without a check, so callers must pass an object of
 * the registered type or of one derived from it.
 */
#pragma once
// Registering a component type, in its .cpp file:
//
//   BRAMBLET_REGISTER(SoundManager, "SoundManager", Component) {
//     t.Field("gameplayMusic", &SoundManager::gameplayMusic);
//     t.Method("Play_ButtonClick", &SoundManager::Play_ButtonClick);
//     t.Method("Play_PopUpShow", &SoundManager::Play_PopUpShow);   // one argument
//     t.Method("PlayClip", &SoundManager::PlayClip);                // returns Routine: a routine
//   }
//
// The name is what content files write; Base is the registered base class (Component for
// direct subclasses) so that inherited fields and methods are found.

#include <memory>
#include <tuple>
#include <type_traits>

#include "engine/core/routine.h"
#include "engine/log/log.h"
#include "engine/reflect/field_codec.h"
#include "engine/reflect/type_info.h"

namespace engine {

template <class T> class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // C can differ from T: the address of an inherited member has the base class in its type, even
  // when written as &Derived::member.
  template <class C, class F> TypeBuilder& Field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to this type or a base");
    FieldInfo f;
    f.name = name;
    f.typeName = FieldCodec<F>::kName;
    f.read = [member](Component* c, const nlohmann::json& j, LoadContext& ctx) {
      return FieldCodec<F>::Read(j, static_cast<T*>(c)->*member, ctx);
    };
    f.copy = [member](Component* dst, const Component* src) {
      // For a type that cannot be copy-assigned the closure does nothing, and the destination
      // keeps its value.
      if constexpr (std::is_copy_assignable_v<F>)
        static_cast<T*>(dst)->*member = static_cast<const T*>(src)->*member;
    };
    if constexpr (requires(F& v, const RemapFn& m) { FieldCodec<F>::Remap(v, m); }) {
      f.remap = [member](Component* c, const RemapFn& map) { FieldCodec<F>::Remap(static_cast<T*>(c)->*member, map); };
    }
    // These types get typed access. Value has no enum alternative, so get returns an enum as int
    // and set converts it back through ValueTo.
    if constexpr (std::is_same_v<F, int> || std::is_same_v<F, float> || std::is_same_v<F, bool> ||
                  std::is_same_v<F, std::string> || std::is_same_v<F, Vector2> || std::is_same_v<F, Vector3> ||
                  std::is_same_v<F, Color> || std::is_enum_v<F>) {
      f.set = [member](Component* c, const Value& v) {
        // Converting into a local first leaves the field untouched when the value does not fit.
        F value{};
        if (!ValueTo(v, value)) return false;
        static_cast<T*>(c)->*member = value;
        return true;
      };
      f.get = [member](const Component* c) -> Value {
        if constexpr (std::is_enum_v<F>) return static_cast<int>(static_cast<const T*>(c)->*member);
        else return static_cast<const T*>(c)->*member;
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C, class R, class... A> TypeBuilder& Method(const char* name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to this type or a base");
    static_assert(sizeof...(A) <= 1, "methods reached by name take at most one argument");
    // A method returning Routine is recorded twice: here, where start hands the Routine to the
    // caller, and below as a plain method, whose call starts it on the component itself.
    if constexpr (std::is_same_v<R, Routine>) {
      RoutineInfo r;
      r.name = name;
      // The closure owns a copy of the name, so its error text does not depend on the caller's
      // pointer.
      r.start = [fn, name = std::string(name)](Component* c, const Value& v) -> Routine {
        T* self = static_cast<T*>(c);
        if constexpr (sizeof...(A) == 0) {
          (void)v;
          return (self->*fn)();
        } else {
          using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
          // Arg has const and reference removed, so a const std::string& parameter is converted
          // into a std::string held here. It must be default constructible.
          Arg a{};
          if (!ValueTo(v, a)) {
            Log::Error("routine '", name, "': argument ", ValueToString(v), " does not fit its parameter");
            return Routine{};
          }
          return (self->*fn)(a);
        }
      };
      info_.routines.push_back(r);
    }
    MethodInfo m;
    m.name = name;
    m.takesArgument = sizeof...(A) == 1;
    m.call = [fn, name = std::string(name)](Component* c, const Value& v) {
      T* self = static_cast<T*>(c);
      if constexpr (sizeof...(A) == 0) {
        (void)v;
        // A Routine result is passed to StartCoroutine, since dropping it would leave it without
        // an owner; other results are discarded.
        if constexpr (std::is_same_v<R, Routine>) self->StartCoroutine((self->*fn)());
        else (self->*fn)();
      } else {
        using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
        Arg a{};
        if (!ValueTo(v, a)) {
          Log::Error("method '", name, "': argument ", ValueToString(v), " does not fit its parameter");
          return;
        }
        if constexpr (std::is_same_v<R, Routine>) self->StartCoroutine((self->*fn)(a));
        else (self->*fn)(a);
      }
    };
    if constexpr (sizeof...(A) == 1) {
      using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
      m.readArgument = [](const nlohmann::json& j, Value& out, LoadContext& ctx) { return ReadArgument<Arg>(j, out, ctx); };
      // The compiler chooses this spelling, so it can differ from the names used in content files.
      m.argumentType = typeid(Arg).name();
    }
    info_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T, class Base> struct TypeRegistrar {
  TypeRegistrar(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    static_assert(std::is_base_of_v<Base, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    info->baseType = std::type_index(typeid(Base));
    // A type that is abstract or lacks a default constructor is still registered, so derived types
    // can find its members, but its factory stays empty.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info->factory = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(*info);
    reflect(builder);
    TypeRegistry::Get().Add(std::move(info));
  }
};

}  // namespace engine

// Two levels are needed because ## pastes its operands unexpanded: the outer macro expands them
// first, so an id of 7 gives BrambletReflect7.
#define BRAMBLET_CONCAT_INNER(a, b) a##b
#define BRAMBLET_CONCAT(a, b) BRAMBLET_CONCAT_INNER(a, b)
// Each registration gets its own names from __COUNTER__, not __LINE__: a unity build puts several
// source files in one translation unit, where two registrations can share a line number.
#define BRAMBLET_REGISTER(Type, Name, Base) BRAMBLET_REGISTER_WITH_ID(Type, Name, Base, __COUNTER__)
// Taking id as a parameter uses one counter value for all the names; writing __COUNTER__ at each
// place would give different ones. The function is declared first because the registrar needs its
// address, and the last line leaves its definition open for the body that follows the macro.
#define BRAMBLET_REGISTER_WITH_ID(Type, Name, Base, id)                                        \
  static void BRAMBLET_CONCAT(BrambletReflect, id)(::engine::TypeBuilder<Type> & t);            \
  static const ::engine::TypeRegistrar<Type, Base> BRAMBLET_CONCAT(brambletRegistrar, id)(       \
      Name, &BRAMBLET_CONCAT(BrambletReflect, id));                                              \
  static void BRAMBLET_CONCAT(BrambletReflect, id)([[maybe_unused]] ::engine::TypeBuilder<Type> & t)
