#include "platform/ui/canvas_registry.h"

#include <algorithm>

#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/draw2d_painter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_mask2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace platform {
namespace {

Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Inside(Rect r, Vector2 p) { return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax(); }

void ApplyGroup(const CanvasGroup& g, CanvasRegistry::WalkState& s) {
  if (g.ignoreParentGroups) {
    s.alpha = g.alpha;
    s.interactable = g.interactable;
    s.blocksRaycasts = g.blocksRaycasts;
    return;
  }
  s.alpha *= g.alpha;
  s.interactable = s.interactable && g.interactable;
  s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
}

// Whether an object's children are clipped to its rectangle: a mask, or a scroll view's viewport.
bool Clips(const RectTransform* rt) {
  const UiParts& p = rt->parts();
  if (p.mask && p.mask->enabled()) return true;
  if (p.scroll && p.scroll->enabled() && !p.scroll->viewport) return true;
  if (const RectTransform* parent = rt->parentRect()) {
    const ScrollRect* sr = parent->parts().scroll;
    if (sr && sr->enabled() && sr->viewport.get() == rt) return true;
  }
  return false;
}

CanvasGroup* GroupOf(const GameObject* go) {
  if (const RectTransform* rt = RectTransform::Of(go)) return rt->parts().group;
  return go->GetComponent<CanvasGroup>();
}

}  // namespace

CanvasRegistry::CanvasRegistry(Engine& engine) : engine_(engine) {
  drawHook_ = engine.AddPhaseHook(EnginePhase::Draw, [this] {
    BindRenderer();
    // Layout runs every frame even without a renderer: game code reads positions and sizes. A
    // game that is never drawn lays the screens out only where play needs them: before the
    // pointer is tested against them (EventSystem) and where a rectangle is read.
    if (!engine_.gameWorkOnly()) UpdateCanvases();
  });
  BindRenderer();
}

// Services go away in reverse order of creation and the renderer may already be gone; its
// overlays die with it, so nothing is unhooked from it here.
CanvasRegistry::~CanvasRegistry() { engine_.RemovePhaseHook(drawHook_); }

void CanvasRegistry::BindRenderer() {
  if (renderer_) return;
  renderer_ = engine_.FindService<Renderer>();
  if (!renderer_) return;
  overlayId_ = renderer_->AddOverlay(
      [this](Draw2D& d) {
        UpdateCanvases();
        Draw2DPainter painter(d);
        Draw(painter);
      },
      1000);
}

void CanvasRegistry::Add(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void CanvasRegistry::Remove(Canvas* c) {
  auto it = std::find(canvases_.begin(), canvases_.end(), c);
  if (it != canvases_.end()) canvases_.erase(it);
}

void CanvasRegistry::SortedRoots(std::vector<Canvas*>& out) const {
  out.clear();
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && (c->overrideSorting || c->isRootCanvas())) out.push_back(c);
  // A stable insertion sort: a handful of canvases, and unlike std::stable_sort no scratch buffer
  // from the heap in every frame.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

void CanvasRegistry::UpdateCanvases() {
  const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  for (Canvas* c : canvases_) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    c->PlaceOverScreen(screen);
    if (RectTransform* rt = c->rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  }
}

CanvasRegistry::WalkState CanvasRegistry::InheritedState(const GameObject* go) {
  std::vector<const CanvasGroup*> groups;
  for (const GameObject* g = go; g; g = g->parentObject())
    if (auto* cg = GroupOf(g); cg && cg->enabled()) groups.push_back(cg);
  WalkState s;
  for (size_t i = groups.size(); i-- > 0;) ApplyGroup(*groups[i], s);
  return s;
}

// Asked by every shown button every frame: the walk up follows the rectangles' cached parents
// and looks up components only where a plain object stands in the chain.
bool CanvasRegistry::GroupsAllowInteraction(const GameObject* go) {
  const RectTransform* rt = RectTransform::Of(go);
  for (const GameObject* g = go; g;) {
    const CanvasGroup* cg = rt ? rt->parts().group : g->GetComponent<CanvasGroup>();
    if (cg && cg->enabled()) {
      if (!cg->interactable) return false;
      if (cg->ignoreParentGroups) return true;
    }
    const GameObject* parent = g->parentObject();
    rt = rt ? rt->parentRect() : RectTransform::Of(parent);
    g = parent;
  }
  return true;
}

void CanvasRegistry::WalkObject(GameObject* go, WalkState s, bool isRoot, const Visitor& v) {
  if (!go->activeSelf()) return;
  // Only rectangles take part in the UI; a plain object below a canvas is passed through.
  RectTransform* rt = RectTransform::Of(go);
  if (rt) {
    const UiParts& p = rt->parts();
    if (!isRoot && p.canvas && p.canvas->enabled() && p.canvas->overrideSorting) return;  // own layer
    if (!isRoot && p.group && p.group->enabled()) ApplyGroup(*p.group, s);
    for (int i = 0; i < p.graphicCount; ++i)
      if (Graphic* g = p.graphics[i]; g->isActiveAndEnabled()) v.graphic(*g, s);
  }

  bool pushed = false;
  if (rt && go->childObjectCount() > 0 && Clips(rt)) {
    const Rect r = rt->worldRect();
    s.clip = s.clipped ? Intersect(s.clip, r) : r;
    s.clipped = true;
    if (v.pushClip) v.pushClip(s.clip);
    pushed = true;
  }
  for (size_t i = 0, n = go->childObjectCount(); i < n; ++i) WalkObject(go->childObject(i), s, false, v);
  if (pushed && v.popClip) v.popClip();
}

void CanvasRegistry::Walk(const Visitor& v) {
  // The kept list serves the outermost walk; a walk started from inside a visitor gets its own.
  std::vector<Canvas*> nested;
  std::vector<Canvas*>& roots = walking_ ? nested : roots_;
  const bool outer = !walking_;
  walking_ = true;
  SortedRoots(roots);
  for (Canvas* c : roots) {
    GameObject* go = c->gameObject();
    WalkState s = InheritedState(go);
    WalkObject(go, s, true, v);
  }
  if (outer) walking_ = false;
}

void CanvasRegistry::Draw(UiPainter& painter) {
  Visitor v;
  v.graphic = [&](Graphic& g, const WalkState& s) {
    if (s.clipped && (s.clip.width <= 0 || s.clip.height <= 0)) return;
    g.Populate(painter, s.alpha);
  };
  v.pushClip = [&](Rect r) { painter.PushClip(r); };
  v.popClip = [&] { painter.PopClip(); };
  Walk(v);
}

Graphic* CanvasRegistry::Raycast(Vector2 p) {
  Graphic* top = nullptr;
  Visitor v;
  v.graphic = [&](Graphic& g, const WalkState& s) {
    if (!g.raycastTarget || !s.blocksRaycasts) return;
    if (s.clipped && !Inside(s.clip, p)) return;
    if (g.Raycast(p)) top = &g;  // later in draw order = on top
  };
  Walk(v);
  return top;
}

}  // namespace platform
