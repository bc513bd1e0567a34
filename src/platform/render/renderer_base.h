#pragma once
// Common part of everything drawn with materials (mesh and particle renderers). material() gives the
// renderer its own copy of the shared material on first use; sharedMaterial() is the shared one.
// A template copy shares the template's materials until it asks for its own.
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/material.h"

namespace platform {

class RendererBase : public Component {
 public:
  RendererBase() = default;
  RendererBase(const RendererBase& o);

  MaterialPtr material() { return materialAt(0); }
  MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(MaterialPtr m);
  void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

  // Every slot as this renderer's own copies / as shared.
  std::vector<MaterialPtr> materials();
  // Its block comes from the recycling pool, so copying a renderer takes nothing from the heap.
  using MaterialList = std::vector<MaterialPtr, recycling::Allocator<MaterialPtr>>;
  const MaterialList& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> list);
  // Own copy of slot i (created on first use).
  MaterialPtr materialAt(size_t i);

  int sortingOrder = 0;  // among blended draws of the same queue

  void OnEnable() override;
  void OnDisable() override;

 protected:
  MaterialList materials_;
  std::vector<bool, recycling::Allocator<bool>> owned_;  // which materials are this renderer's own copies; missing reads as not
};

}  // namespace platform
