#pragma once
// Layers 0..31 and masks over them. Layer names are a project setting shared by every engine;
// the collision matrix between layers belongs to each engine's physics world (see Physics2D).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

struct LayerMask {
  static constexpr int kLayerCount = 32;

  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t bits) : value(bits) {}  // NOLINT: a mask reads like its bits
  constexpr operator uint32_t() const { return value; }  // NOLINT
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u; }

  static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Nothing() { return LayerMask(0u); }

  // Mask of the given layer indices; indices outside 0..31 are ignored.
  static constexpr LayerMask GetMaskOfLayers(std::initializer_list<int> layers) {
    uint32_t bits = 0;
    for (int l : layers)
      if (l >= 0 && l < kLayerCount) bits |= 1u << l;
    return LayerMask(bits);
  }
  // Mask of named layers; unknown names are ignored.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  // -1 when no layer has this name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or invalid layer.
  static const std::string& LayerToName(int layer);
  // Names a layer (the scene builder sets up the project's layers). Ignored outside 0..31.
  static void SetLayerName(int layer, std::string name);
};

// Layer 2 is skipped by ray casts that don't name a mask, as designers expect.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kDefaultRaycastLayers = LayerMask(~(1u << kIgnoreRaycastLayer));

}  // namespace platform
