/*
 * Finds the root of nested canvases, keeps enabled canvases in the engine's registry and fits a
 * root canvas to the screen. PlaceOverScreen stores the scale that scaleFactor later reads through
 * the root, so a nested canvas reports its root's value.
 */
#include "platform/ui/canvas.h"

#include "platform/ui/canvas_registry.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(*this); }

bool Canvas::isRootCanvas() const {
  for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The walk doesn't stop at the first match: each enabled canvas higher up replaces the last, so
  // the topmost wins. Disabled ones are passed over.
  for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  return root->scale_;
}

void Canvas::Awake() {
  if (!RectTransform::Of(*this)) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  Engine& engine = gameObject()->scene()->engine();
  engine.Service<EventSystem>();  // pointer dispatch exists whenever a canvas does
  engine.Service<CanvasRegistry>().Add(this);
}

void Canvas::OnDisable() {
  if (GameObject* go = gameObject(); go && go->scene())
    if (auto* reg = go->scene()->engine().FindService<CanvasRegistry>()) reg->Remove(this);
}

void Canvas::PlaceOverScreen(Vector2 screen) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  scale_ = scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.0f;
  // The size below is divided by the scale, so it must be above zero.
  if (scale_ <= 0) scale_ = 1;
  Transform* t = transform();
  t->SetLocalRotation(Quaternion::identity());
  t->SetLocalScale({scale_, scale_, 1});
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  // A 1440 x 2560 screen at scale 2 gives a 720 x 1280 rectangle, centred at (720, 1280) in screen
  // pixels.
  rt->SetSizeDelta({screen.x / scale_, screen.y / scale_});
  rt->SetAnchoredPosition({screen.x * 0.5f, screen.y * 0.5f});
}

void Canvas::ForceUpdateCanvases() {
  if (Engine* e = Engine::CurrentOrNull())
    if (auto* reg = e->FindService<CanvasRegistry>()) reg->UpdateCanvases();
}

}  // namespace platform
