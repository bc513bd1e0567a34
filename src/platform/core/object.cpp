/*
 * Hands out the slot and generation pairs that identify objects. Reserve takes a freed slot before
 * growing the table, Bind points it at the object, and Release retires the id so the slot can
 * serve again.
 */
#include "platform/core/object.h"

namespace platform {

std::vector<uint32_t>& ObjectTable::freeSlots() {
  static std::vector<uint32_t> slots;
  return slots;
}

ObjectId ObjectTable::Reserve() {
  auto& e = entries();
  auto& f = freeSlots();
  uint32_t slot;
  if (!f.empty()) {
    slot = f.back();
    f.pop_back();
  } else {
    slot = static_cast<uint32_t>(e.size());
    e.emplace_back();
  }
  e[slot].object = nullptr;
  return {slot, e[slot].generation};
}

void ObjectTable::Bind(ObjectId id, Object* object) {
  auto& e = entries();
  if (id.slot < e.size() && e[id.slot].generation == id.generation) e[id.slot].object = object;
}

void ObjectTable::Release(ObjectId id) {
  auto& e = entries();
  if (id.slot == 0 || id.slot >= e.size() || e[id.slot].generation != id.generation) return;
  e[id.slot].object = nullptr;
  // Old handles stop matching here. Zero means no object, so generation 4294967295 moves on to 1.
  if (++e[id.slot].generation == 0) e[id.slot].generation = 1;
  freeSlots().push_back(id.slot);
}

Object::Object() : id_(ObjectTable::Reserve()) { ObjectTable::Bind(id_, this); }

Object::Object(const Object&) {
  if (reservedId_) {
    id_ = reservedId_;
    // Cleared at once, or the next copy would claim the same slot.
    reservedId_ = {};
  } else {
    id_ = ObjectTable::Reserve();
  }
  ObjectTable::Bind(id_, this);
}

Object::~Object() { ObjectTable::Release(id_); }

}  // namespace platform
