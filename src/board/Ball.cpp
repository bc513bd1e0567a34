#include "board/Ball.h"

#include "board/BallStep.h"
#include "board/Cell.h"
#include "board/Constants.h"
#include "board/GameManager.h"
#include "board/Player.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/mesh_renderer.h"
#include "skills/SuperCell.h"

namespace Corvane::Volleyra {

using platform::Vector2;
using platform::Vector3;

void Ball::Wire(platform::MeshRenderer* body, platform::AudioSource* src, platform::AudioClipPtr brick,
                platform::AudioClipPtr pickable, platform::LayerMask layers) {
  renderer = body;
  source = src;
  hitBrick = std::move(brick);
  hitPickable = std::move(pickable);
  checkLayers = layers;
}

void Ball::Start() {
  IsMoving = true;
  BallDamage = 1;
}

void Ball::OnEnable() { timer = idle = 0; }
void Ball::OnDisable() { timer = idle = 0; }

void Ball::SetLook(bool x2) {
  const int look = x2 ? 1 : 0;
  if (look == look_) return;  // the material keeps what it was given
  auto* body = renderer.get();
  if (!body) return;
  auto m = body->material();
  if (!m) return;
  // Recorded only once a material is in hand, so a call that found no body or material is tried
  // again on the next step.
  look_ = look;
  if (x2) {
    m->EnableKeyword("_EMISSION");
    m->SetColor("_BaseColor", X2BaseColor);
    m->SetColor("_EmissionColor", X2EmissionColor);
  } else {
    m->DisableKeyword("_EMISSION");
    m->SetColor("_BaseColor", BaseColor);
    m->SetColor("_EmissionColor", EmissionColor);
  }
}

void Ball::PlayOnce(const platform::AudioClipPtr& clip) {
  if (!clip) return;
  // Hundreds of balls share one source; a few overlapping hits already sound like a shower.
  constexpr int kMaxOverlapping = 6;
  if (platform::AudioSource* s = source.get())
    if (s->oneShotCount() < kMaxOverlapping) s->PlayOneShot(clip);
}

void Ball::FixedUpdate() {
  if (!IsMoving) {
    SetLook(false);
    return;
  }
  if (Player* player = Player::Instantiate.get()) BallDamage = player->BallDamage;
  SetLook(BallDamage >= 2);

  const float dt = platform::Time::fixedDeltaTime();
  platform::Transform* t = transform();
  BallMotion m{t->position(), direction_, speed_, timer, idle};
  BallStep::Move(m, dt);
  t->SetPosition(m.position);
  timer = m.timer;
  idle = m.idle;
  if (Escaped()) return;

  platform::RaycastHit2D hit = platform::Physics2D::Raycast(BallStep::RayOrigin(m), BallStep::RayDirection(m),
                                                            BallStep::RayReach(m, dt), checkLayers);
  if (!hit) return;
  platform::Collider2D* other = hit.collider;

  switch (BallStep::Classify(*other)) {
    case BallStep::Contact::Hitable: {
      bool changed = true;
      if (Cell* cell = other->GetComponent<Cell>()) {
        cell->BallHit(this);
        changed = cell->Count() <= 0;
      } else if (SuperCell* super = other->GetComponent<SuperCell>()) {
        super->SetOff();
      }
      PlayOnce(hitBrick);
      BallStep::Touched(m, changed);
      break;
    }
    case BallStep::Contact::Floor:
      return;  // run on into the floor; its trigger contact lands the ball
    case BallStep::Contact::Pickable:
      PlayOnce(hitPickable);
      BallStep::Touched(m, true);
      timer = m.timer;
      idle = m.idle;
      return;
    case BallStep::Contact::Wall:
      break;
  }
  BallStep::Bounce(m, hit.normal, timeToConsiderBeingStuck, baseOffsetDirection);
  direction_ = m.direction;
  timer = m.timer;
  idle = m.idle;
}

bool Ball::Escaped() {
  // A bounce beside a wall can carry a ball into it, and a ray cast from inside a collider meets
  // nothing, so the ball flies on past the board and the turn would never end. Put it down on the
  // floor below where it left, as if it had landed there.
  GameManager* manager = GameManager::Instantiate.get();
  platform::Transform* t = transform();
  const platform::Vector3 p = t->position();
  if (!manager || !manager->OutsideWalls({p.x, p.y})) return false;
  t->SetPosition({manager->FloorX(p.x), p.y, p.z});
  if (HitFloor.HasSubscribers()) HitFloor.Invoke(this);
  return true;
}

void Ball::OnTriggerEnter2D(platform::Collider2D& other) {
  if (other.CompareTag(Constants::FLOOR_TAG) && HitFloor.HasSubscribers()) HitFloor.Invoke(this);
}

}  // namespace Corvane::Volleyra
