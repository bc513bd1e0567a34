#include "platform/ui/layout_rebuilder.h"

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/layout_group.h"

namespace platform {
namespace {

// Parents before their children, as a walk down from the root would reach them, and only the
// rectangles with a layout group or a size fitter; one under a hidden (or destroyed) branch is
// left alone.
void Rebuild(RectTransform* root, int axis) {
  if (!root->gameObject()->activeSelf()) return;
  const std::vector<RectTransform::Branch>& all = root->Branches();
  for (uint32_t i : root->LayoutBranches()) {
    bool shown = true;
    for (uint32_t a = i; a != 0 && shown; a = all[a].parent)
      shown = !all[a].rect->isDestroyed() && all[a].rect->gameObject()->activeSelf();
    if (!shown) continue;
    const UiParts& p = all[i].rect->parts();
    if (ContentSizeFitter* f = p.fitter; f && f->enabled()) f->SetLayout(axis);
    if (LayoutGroup* g = p.layoutGroup; g && g->enabled()) g->SetLayout(axis);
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
