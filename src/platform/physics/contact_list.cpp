/*
 * Links each contact by index into three doubly linked lists: the list of all contacts and one for
 * each of its two slots. Create takes a pool entry and puts it at all three heads; Destroy unlinks
 * it and hands the index back for reuse. Indices stay valid when the pool grows, but references
 * from at() do not.
 */
#include "platform/physics/contact_list.h"

#include <utility>

namespace platform::physics_detail {

void ContactList::Reserve(std::size_t contacts, std::size_t slots) {
  pool_.reserve(contacts);
  free_.reserve(contacts);
  heads_.reserve(slots);
  counts_.reserve(slots);
}

int32_t ContactList::Find(uint32_t a, uint32_t b) const {
  if (a > b) std::swap(a, b);
  // Walk the shorter of the two lists: a ball has a few contacts, the floor may have hundreds.
  const uint32_t from = count(a) <= count(b) ? a : b;
  for (int32_t id = first(from); id >= 0; id = next(id, from)) {
    const Contact& c = at(id);
    if (c.a == a && c.b == b) return id;
  }
  return -1;
}

int32_t ContactList::Create(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  int32_t id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
    // Wipes the former pair's flags and change counts, which could otherwise make UpdateContacts
    // skip the new pair's test.
    pool_[static_cast<std::size_t>(id)] = Contact();
  } else {
    id = static_cast<int32_t>(pool_.size());
    pool_.emplace_back();
    // Every contact may come back to the free list: Destroy must never have to grow it.
    if (free_.capacity() < pool_.capacity()) free_.reserve(pool_.capacity());
  }
  Contact& c = at(id);
  c.a = a;
  c.b = b;
  c.next = head_;
  if (head_ >= 0) at(head_).prev = id;
  head_ = id;
  // b is the larger slot, so room for it covers a too: pair (3, 7) needs 8 entries.
  const std::size_t need = static_cast<std::size_t>(b) + 1;
  if (heads_.size() < need) {
    heads_.resize(need, -1);
    counts_.resize(need, 0);
  }
  Link(id, a, 0);
  Link(id, b, 1);
  ++live_;
  return id;
}

// A caller walking the list of all contacts must read the next index first, since those links are
// cleared here.
void ContactList::Destroy(int32_t id) {
  Contact& c = at(id);
  if (c.prev >= 0) at(c.prev).next = c.next;
  if (c.next >= 0) at(c.next).prev = c.prev;
  if (head_ == id) head_ = c.next;
  Unlink(id, c.a, 0);
  Unlink(id, c.b, 1);
  c.prev = c.next = -1;
  free_.push_back(id);
  --live_;
}

void ContactList::Link(int32_t id, uint32_t slot, int side) {
  Contact& c = at(id);
  const int32_t old = heads_[slot];
  c.edgePrev[side] = -1;
  c.edgeNext[side] = old;
  if (old >= 0) {
    Contact& o = at(old);
    // The neighbour may hold this slot on its other side: slot 5 is b in (2, 5) but a in (5, 9).
    o.edgePrev[o.a == slot ? 0 : 1] = id;
  }
  heads_[slot] = id;
  ++counts_[slot];
}

void ContactList::Unlink(int32_t id, uint32_t slot, int side) {
  Contact& c = at(id);
  const int32_t p = c.edgePrev[side], n = c.edgeNext[side];
  if (p >= 0) {
    Contact& pc = at(p);
    pc.edgeNext[pc.a == slot ? 0 : 1] = n;
  } else {
    heads_[slot] = n;
  }
  if (n >= 0) {
    Contact& nc = at(n);
    nc.edgePrev[nc.a == slot ? 0 : 1] = p;
  }
  --counts_[slot];
}

}  // namespace platform::physics_detail
