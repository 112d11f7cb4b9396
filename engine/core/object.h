#pragma once
// Identity of everything that can die while others still refer to it (game objects and
// components). A Handle names an object by slot and generation: once the object is destroyed,
// its slot's generation moves on and every handle to it reads as null, never dangling.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;       // slot in the object table; 0 is never used
  std::uint32_t generation = 0;  // bumped each time the slot is freed
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  // Looks an object up by id: null when it was destroyed (or the id is empty).
  static Object* Find(ObjectId id);
  // Number of live objects (for leak checks in tests).
  static std::size_t LiveCount();

 private:
  ObjectId id_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* object) : id_(object ? object->Id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : id_(other.Id()) {}

  // The object, or null once it has been destroyed.
  T* Get() const {
    if (!id_) return nullptr;
    return static_cast<T*>(Object::Find(id_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  bool operator==(const T* o) const { return Get() == o; }

 private:
  ObjectId id_;
};

}  // namespace engine
