/*
 * Keeps a brick's number, label and colour in step as balls hit it, and takes the brick apart once
 * it is used up. BallHit lowers the count, refreshes the look, starts a squeeze and, at zero or
 * below, tells the subscribers and hands over to _destroy; ImmediateDestruction joins at that
 * point without counting. The destroying_ flag ties these together: once set, further hits are
 * ignored and a running squeeze leaves the body to the shrink.
 */
#include "board/Cell.h"

#include <algorithm>
#include <string>

#include "board/Ball.h"
#include "board/BrickTally.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/transform_tweens.h"
#include "story/Character.h"

namespace Corvane::Volleyra {

using platform::Vector3;

void Cell::Wire(platform::MeshRenderer* body, platform::TextMesh* label, platform::BoxCollider2D* box,
                platform::PolygonCollider2D* poly) {
  materialRenderer = body;
  number = label;
  colliderbox = box;
  colliderpoly = poly;
  if (body) startScale = body->transform()->localScale();
}

// Takes the resting scale again from the body as it stands on waking, since squeeze always returns
// to it.
void Cell::Awake() {
  if (auto* body = materialRenderer.get()) startScale = body->transform()->localScale();
}

// The colour is left as it is; it catches up at the next SetColors or BallHit.
void Cell::Count(int value) {
  _count = value;
  SetCount(value);
}

platform::Color Cell::Color() const {
  auto* body = materialRenderer.get();
  if (!body) return platform::Color::white();
  // Reading must not give the brick its own material copy.
  auto m = body->sharedMaterial();
  return m ? m->GetColor("_BaseColor") : platform::Color::white();
}

void Cell::Color(const platform::Color& c) {
  if (auto* body = materialRenderer.get())
    if (auto m = body->material()) m->SetColor("_BaseColor", c);
}

void Cell::SetEmission(const platform::Color& c) {
  if (auto* body = materialRenderer.get())
    if (auto m = body->material()) m->SetColor("_EmissionColor", c);
}

void Cell::SetCount(int count) {
  if (auto* label = number.get()) label->SetText(std::to_string(count));
}

void Cell::SetColors(const std::vector<platform::Color>& c, const std::vector<platform::Color>& emissionColor,
                     int step) {
  colors.assign(c.begin(), c.end());
  emissionColors.assign(emissionColor.begin(), emissionColor.end());
  colorStep = step;
  Color(GetColorFromCount(_count));
}

// With three colours and a step of 10, a count of 4 blends colors[0] towards colors[1] by 0.4. A
// count of 25 passes both bands and returns colors[2], leaving the emission untouched.
platform::Color Cell::GetColorFromCount(int count) {
  const int n = static_cast<int>(colors.size());
  if (n == 0) return Color();
  const int s = colorStep;
  for (int j = 0; j <= n - 2; ++j) {
    if (s * (j + 1) > count) {
      // The factor is count / s, not the place inside the band: only band 0 is a gradient.
      float f = s != 0 ? static_cast<float>(count) / static_cast<float>(s) : 1.0f;
      if (j + 1 < static_cast<int>(emissionColors.size())) SetEmission(emissionColors[j + 1]);
      return platform::Color::Lerp(colors[j], colors[j + 1], f);
    }
  }
  return colors[n - 1];
}

void Cell::BallHit(Ball* ball) {
  if (destroying_) return;
  // A null ball takes off 1. Damage may carry the count below zero, hence the test for anything
  // not above 0.
  _count -= ball ? ball->BallDamage : 1;
  SetCount(_count);
  Color(GetColorFromCount(_count));
  StartCoroutine(squeeze(0.1f, 0.1f));
  if (_count > 0) return;
  ++BrickTally::Current().byBall;
  if (OnDestroyedByBall_.HasSubscribers()) OnDestroyedByBall_.Invoke(this);
  _destroy();
}

void Cell::ImmediateDestruction() {
  if (destroying_) return;
  if (OnDestroyedByBall_.HasSubscribers()) OnDestroyedByBall_.Invoke(this);
  _destroy();
}

void Cell::_destroy() {
  // Set before anything else, so that whatever the calls below trigger finds the brick already
  // marked.
  destroying_ = true;
  if (auto* label = number.get()) label->gameObject()->SetActive(false);
  if (Character::Instantiate) Character::Instantiate->Fire();
  if (auto* box = colliderbox.get()) box->SetEnabled(false);
  if (auto* poly = colliderpoly.get()) poly->SetEnabled(false);
  platform::Ref<platform::GameObject> self = gameObject();
  auto* body = materialRenderer.get();
  if (!body) {
    platform::Destroy(gameObject());
    return;
  }
  // The callback holds a Ref and checks it, because the object may be gone before the 0.25 seconds
  // are up.
  platform::DOScale(body->transform(), Vector3::zero(), 0.25f).OnComplete([self] {
    if (auto* go = self.get()) platform::Destroy(go);
  });
}

// An amplitude of 0.1 over 0.1 seconds takes the body to 90% in 0.05 seconds and back in the next
// 0.05. Scales are worked out from startScale, not the current scale, so overlapping squeezes
// cannot add up to a lasting shrink.
platform::Routine Cell::squeeze(float amplitude, float time) {
  auto* body = materialRenderer.get();
  if (!body) co_return;
  platform::Ref<platform::Transform> t = body->transform();
  const Vector3 mid = startScale * (1.0f - amplitude);
  const float half = time * 0.5f;
  float elapsed = 0;
  while (elapsed < half) {
    elapsed += platform::Time::deltaTime();
    if (!t || destroying_) co_return;  // the shrink owns the body now
    t->SetLocalScale(startScale + (mid - startScale) * std::min(1.0f, elapsed / half));
    co_await platform::NextFrame();
  }
  elapsed = 0;
  while (elapsed < half) {
    elapsed += platform::Time::deltaTime();
    if (!t || destroying_) co_return;
    t->SetLocalScale(mid + (startScale - mid) * std::min(1.0f, elapsed / half));
    co_await platform::NextFrame();
  }
  if (t && !destroying_) t->SetLocalScale(startScale);
}

}  // namespace Corvane::Volleyra
