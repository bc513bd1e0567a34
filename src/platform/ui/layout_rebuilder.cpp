#include "platform/ui/layout_rebuilder.h"

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/layout_group.h"

namespace platform {
namespace {

// Depth first from the root, parents before their children, skipping hidden branches: only the
// rectangles with a layout group or a size fitter have anything to do.
void Rebuild(RectTransform* root, int axis) {
  if (!root->gameObject()->activeSelf()) return;
  const std::vector<RectTransform::Branch>& all = root->Branches();
  for (size_t i = 0; i < all.size();) {
    const RectTransform::Branch& b = all[i];
    if ((i > 0 && b.rect->isDestroyed()) || !b.rect->gameObject()->activeSelf()) {
      i = b.end;
      continue;
    }
    if (b.laysOut) {
      const UiParts& p = b.rect->parts();
      if (ContentSizeFitter* f = p.fitter; f && f->enabled()) f->SetLayout(axis);
      if (LayoutGroup* g = p.layoutGroup; g && g->enabled()) g->SetLayout(axis);
    }
    ++i;
  }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  root->SyncHierarchy(true);  // hidden branches are laid out when they show
  Rebuild(root, 0);
  Rebuild(root, 1);
}

}  // namespace platform
