#pragma once
// ContactList: the pairs of colliders whose boxes overlap, one contact per pair of colliders, kept in
// a pool so a steady step allocates nothing. Every contact is in one list of all contacts (newest
// first, the order in which the step looks at them) and in the list of each of its two colliders, so
// finding a pair or ending every contact of a collider walks only that collider's few contacts.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::physics_detail {

class ContactList {
 public:
  struct Contact {
    uint32_t a = 0, b = 0;  // the two slots, a < b
    bool touching = false;   // the shapes overlap (a begin was recorded, no end yet)
    bool refilter = false;   // the layer matrix or a layer changed: ask the filter again
    bool bFirst = false;     // b's side is reported first (an outline meeting a round collider)
    bool tested = false;     // `touching` was found for the poses counted in `changesA/B`
    uint32_t changesA = 0, changesB = 0;
    int32_t prev = -1, next = -1;  // in the list of all contacts
    int32_t edgePrev[2] = {-1, -1}, edgeNext[2] = {-1, -1};  // in a's list [0] and b's list [1]
  };

  int32_t Find(uint32_t a, uint32_t b) const;
  // A new pair at the head of the list, not touching yet.
  int32_t Create(uint32_t a, uint32_t b);
  void Destroy(int32_t id);

  int32_t head() const { return head_; }
  Contact& at(int32_t id) { return pool_[static_cast<std::size_t>(id)]; }
  const Contact& at(int32_t id) const { return pool_[static_cast<std::size_t>(id)]; }
  // A slot's contacts: first(slot), then next(id, slot).
  int32_t first(uint32_t slot) const { return slot < heads_.size() ? heads_[slot] : -1; }
  int32_t next(int32_t id, uint32_t slot) const {
    const Contact& c = at(id);
    return c.edgeNext[c.a == slot ? 0 : 1];
  }
  int count(uint32_t slot) const { return slot < counts_.size() ? counts_[slot] : 0; }
  std::size_t size() const { return live_; }
  void Reserve(std::size_t contacts, std::size_t slots);

 private:
  void Link(int32_t id, uint32_t slot, int side);
  void Unlink(int32_t id, uint32_t slot, int side);

  std::vector<Contact> pool_;
  std::vector<int32_t> free_;
  std::vector<int32_t> heads_;
  std::vector<int32_t> counts_;
  int32_t head_ = -1;
  std::size_t live_ = 0;
};

}  // namespace platform::physics_detail
