#pragma once
// Per-layer trees: the broad phase of both queries and contacts. A collider has one proxy (a fat box
// around all its pieces) in the tree of its layer. Ray casts and point queries walk only the trees
// their mask names, so a look-ahead ray over the board never wades through the hundreds of balls it
// is not looking for; a collider looking for new contacts walks only the trees of the layers it may
// meet, so balls, which never meet each other, never even see each other.
#include <box2d/b2_dynamic_tree.h>

#include <cstdint>

namespace platform::physics_detail {

class LayerTrees {
 public:
  static constexpr int kLayers = 32;

  int32_t Add(int layer, const b2AABB& box, uint32_t slot) {
    used_ |= 1u << layer;
    ++counts_[layer];
    return trees_[layer].CreateProxy(box, reinterpret_cast<void*>(static_cast<uintptr_t>(slot)));
  }
  void Remove(int layer, int32_t proxy) {
    trees_[layer].DestroyProxy(proxy);
    if (--counts_[layer] == 0) used_ &= ~(1u << layer);
  }

  static uint32_t Slot(const b2DynamicTree& tree, int32_t proxy) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree.GetUserData(proxy)));
  }
  // Layers of `mask` that hold at least one collider.
  uint32_t Occupied(uint32_t mask) const { return mask & used_; }
  const b2DynamicTree& tree(int layer) const { return trees_[layer]; }

 private:
  b2DynamicTree trees_[kLayers];
  int counts_[kLayers] = {};
  uint32_t used_ = 0;
};

}  // namespace platform::physics_detail
