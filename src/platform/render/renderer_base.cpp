/*
 * Gives each material slot a private copy on first request: the setters store shared materials and
 * clear ownership marks, materialAt() clones a slot once, and enabling or disabling updates the
 * registry's renderer list.
 */
#include "platform/render/renderer_base.h"

#include <iterator>

#include "platform/render/render_registry.h"

namespace platform {

// owned_ starts empty here, so this renderer clones even materials the source already owned.
RendererBase::RendererBase(const RendererBase& o)
    : Component(o), sortingOrder(o.sortingOrder), materials_(o.materials_) {}

void RendererBase::SetSharedMaterial(MaterialPtr m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
  } else {
    materials_[0] = std::move(m);
    // Without this reset, material() would return the shared object as if it were a private copy.
    if (!owned_.empty()) owned_[0] = false;
  }
}

void RendererBase::SetSharedMaterials(std::vector<MaterialPtr> list) {
  materials_.assign(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
  owned_.clear();
}

MaterialPtr RendererBase::materialAt(size_t i) {
  // Asking for slot 2 of an empty list grows it to 3; slots 0 and 1 stay null and unowned.
  if (i >= materials_.size()) materials_.resize(i + 1);
  if (i >= owned_.size() || !owned_[i]) {
    // Every new brick and ball takes its own copy, from the recycling pool; it keeps its
    // template's name.
    const recycling::Allocator<Material> pool;
    materials_[i] = materials_[i] ? std::allocate_shared<Material>(pool, *materials_[i])
                                  : std::allocate_shared<Material>(pool);
    if (i >= owned_.size()) owned_.resize(materials_.size(), false);
    owned_[i] = true;
  }
  return materials_[i];
}

std::vector<MaterialPtr> RendererBase::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) materialAt(i);
  return {materials_.begin(), materials_.end()};
}

void RendererBase::OnEnable() {
  if (auto* r = RenderRegistry::Of(*this)) RenderRegistry::Add(r->renderers, this);
}
void RendererBase::OnDisable() {
  if (auto* r = RenderRegistry::Existing(*this)) RenderRegistry::Remove(r->renderers, this);
}

}  // namespace platform
