/*
 * Gives each live Object a slot in one table and a generation number: the constructor claims a
 * slot, the destructor frees it and raises the generation, and Find returns an object only while
 * both parts of the id match.
 */
#include "engine/core/object.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Main-thread only. Freed slots are reused in LIFO order; generation makes reuse safe.
struct ObjectTable {
  std::vector<Slot> slots{1};  // slot 0 is the null id
  std::vector<std::uint32_t> freeList;
  std::size_t live = 0;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& t = Table();
  std::uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  ObjectTable& t = Table();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  // An id of slot 5, generation 1 stops matching here; the next object in that slot gets
  // generation 2.
  ++s.generation;
  t.freeList.push_back(id_.index);
  --t.live;
}

Object* Object::Find(ObjectId id) {
  ObjectTable& t = Table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
