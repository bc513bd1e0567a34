/*
 * Lists a light in its render registry while it is enabled; without a registry, both steps do
 * nothing.
 */
#include "platform/render/light.h"

#include "platform/render/render_registry.h"

namespace platform {

void Light::OnEnable() {
  if (auto* r = RenderRegistry::Of(*this)) RenderRegistry::Add(r->lights, this);
}
void Light::OnDisable() {
  if (auto* r = RenderRegistry::Existing(*this)) RenderRegistry::Remove(r->lights, this);
}

}  // namespace platform
