/*
 * Keeps two lists in step, the material slots and one flag per slot saying whether this renderer
 * made its own copy, and holds the renderer in the render registry while it is enabled. Setting a
 * shared material clears the flag; asking for a slot through materialAt clones the material and
 * sets it, so later edits stay with this renderer.
 */
#include "platform/render/renderer_base.h"

#include "platform/render/render_registry.h"

namespace platform {

// Flags start false even for slots the source owned, so the new renderer clones before handing out
// a material.
RendererBase::RendererBase(const RendererBase& o)
    : Component(o), sortingOrder(o.sortingOrder), materials_(o.materials_), owned_(o.materials_.size(), false) {}

void RendererBase::SetSharedMaterial(MaterialPtr m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    owned_[0] = false;
  }
}

void RendererBase::SetSharedMaterials(std::vector<MaterialPtr> list) {
  materials_ = std::move(list);
  owned_.assign(materials_.size(), false);
}

MaterialPtr RendererBase::materialAt(size_t i) {
  if (i >= materials_.size()) {
    materials_.resize(i + 1);
    owned_.resize(i + 1, false);
  }
  if (!owned_[i]) {
    materials_[i] = materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
    materials_[i]->SetName(materials_[i]->name() + " (Instance)");
    owned_[i] = true;
  }
  return materials_[i];
}

std::vector<MaterialPtr> RendererBase::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) materialAt(i);
  return materials_;
}

void RendererBase::OnEnable() {
  if (auto* r = RenderRegistry::Of(*this)) RenderRegistry::Add(r->renderers, this);
}
void RendererBase::OnDisable() {
  if (auto* r = RenderRegistry::Existing(*this)) RenderRegistry::Remove(r->renderers, this);
}

}  // namespace platform
