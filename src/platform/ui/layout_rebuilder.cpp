#include "platform/ui/layout_rebuilder.h"

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/layout_group.h"

namespace platform {
namespace {

void Rebuild(RectTransform* rt, int axis) {
  GameObject* go = rt->gameObject();
  if (!go->activeSelf()) return;
  const UiParts& p = rt->parts();
  if (ContentSizeFitter* f = p.fitter; f && f->enabled()) f->SetLayout(axis);
  if (LayoutGroup* g = p.layoutGroup; g && g->enabled()) g->SetLayout(axis);
  for (RectTransform* c : rt->childRects())
    if (!c->isDestroyed()) Rebuild(c, axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  root->SyncHierarchy(true);  // hidden branches are laid out when they show
  Rebuild(root, 0);
  Rebuild(root, 1);
}

}  // namespace platform
