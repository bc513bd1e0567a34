#pragma once
// MeshRenderer draws the mesh of the object's MeshFilter with its materials (material i on
// sub-mesh i). CreatePrimitive makes an object with both, like the editor's primitive menu.
#include <string>

#include "platform/core/engine.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer_base.h"

namespace platform {

class MeshRenderer : public ComponentOf<MeshRenderer, RendererBase> {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
  // The mesh drawn: the MeshFilter's on the same object.
  Mesh* mesh() const;
  // World-space bounds of the mesh (axis-aligned around the transformed box).
  Bounds bounds() const;
  // A soft additive halo around emissive objects, scaled by this factor (0 turns it off).
  float glowHalo = 1.0f;

 private:
  mutable Ref<MeshFilter> filter_;
};

// A new object with a MeshFilter (the shared primitive mesh) and a MeshRenderer with `material`
// (a fresh lit white one when null).
GameObject* CreatePrimitive(PrimitiveType type, std::string name = "", Transform* parent = nullptr,
                            MaterialPtr material = nullptr);
// The same, as a template (inactive, outside the live scene) for later copies.
GameObject* CreatePrimitiveTemplate(PrimitiveType type, std::string name, MaterialPtr material = nullptr);

}  // namespace platform
