#pragma once
// Everything a Ref<T> can point at: game objects and components. Each object owns a slot in the
// handle table; the slot's generation moves on when the object dies, so stale handles read null.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <array>
#include <vector>

#include "platform/core/recycling_pool.h"

namespace platform {

class Object;

struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 = no object
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return generation != 0; }
};

// Slot table behind every Ref. One per process: objects of all engines share it.
class ObjectTable {
 public:
  static ObjectId Reserve();
  static void Bind(ObjectId id, Object* object);
  static void Release(ObjectId id);
  static Object* Lookup(ObjectId id) {
    if (id.slot >= entries().size()) return nullptr;
    const Entry& e = entries()[id.slot];
    return e.generation == id.generation ? e.object : nullptr;
  }

 private:
  struct Entry {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // Read by every Ref: kept where the compiler can inline it.
  static std::vector<Entry>& entries() {
    static std::vector<Entry> table(1);  // slot 0 is never used
    return table;
  }
  static std::vector<uint32_t>& freeSlots();
};

// While a template is copied, handles that point inside the template are redirected to the copy.
class RefRemap {
 public:
  static const RefRemap* active() { return active_; }
  ObjectId Map(ObjectId id) const {
    if (count_ <= kInline) {
      for (size_t i = 0; i < count_; ++i)
        if (inline_[i].slot == id.slot) return inline_[i].generation == id.generation ? inline_[i].to : id;
      return id;
    }
    auto it = map_.find(id.slot);
    return (it != map_.end() && it->second.first == id.generation) ? it->second.second : id;
  }
  void Add(ObjectId from, ObjectId to) {
    if (count_ <= kInline) {
      for (size_t i = 0; i < count_; ++i)
        if (inline_[i].slot == from.slot) {
          inline_[i] = {from.slot, from.generation, to};
          return;
        }
      if (count_ < kInline) {
        inline_[count_++] = {from.slot, from.generation, to};
        return;
      }
      // A large hierarchy: the table moves to the map.
      for (const Entry& e : inline_) map_[e.slot] = {e.generation, e.to};
      ++count_;
    }
    map_[from.slot] = {from.generation, to};
  }

  class Scope {
   public:
    explicit Scope(const RefRemap* remap) : previous_(active_) { active_ = remap; }
    ~Scope() { active_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const RefRemap* previous_;
  };

 private:
  // The copies made in play (a projectile, a brick, an effect) hold a few dozen ids: those are
  // looked up in place, without a table from the heap; larger ones use the map.
  struct Entry {
    uint32_t slot = 0, generation = 0;
    ObjectId to;
  };
  static constexpr size_t kInline = 64;
  std::array<Entry, kInline> inline_;
  size_t count_ = 0;  // entries; past kInline, all of them live in map_
  std::unordered_map<uint32_t, std::pair<uint32_t, ObjectId>> map_;
  static inline const RefRemap* active_ = nullptr;
};

class Object {
 public:
  Object();
  Object(const Object& other);  // a copy is a new object with its own (possibly pre-reserved) id
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  ObjectId id() const { return id_; }

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer keeps its own watch on freed objects
  // Objects made and dropped all through play (projectiles, effects, new rows, balls) reuse the
  // blocks of those that went before.
  static void* operator new(std::size_t size) { return recycling::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { recycling::Free(block, size); }
#endif

  // The next copy-constructed Object takes this id instead of a fresh one (template copies
  // reserve ids up front so inner references can be remapped before the copies exist).
  static void UseReservedIdForNextObject(ObjectId id) { reservedId_ = id; }

 protected:
  explicit Object(ObjectId reserved) : id_(reserved) { ObjectTable::Bind(id_, this); }

 private:
  ObjectId id_;
  static inline ObjectId reservedId_{};
};

}  // namespace platform
