#include "bot_replay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/scene/board_scene.h"
#include "board/AddBall.h"
#include "board/AddCoin.h"
#include "board/Ball.h"
#include "board/BallStep.h"
#include "board/Cell.h"
#include "board/GameManager.h"
#include "board/GridUp.h"
#include "board/Player.h"
#include "board/SimpleTween.h"
#include "board/X2Damage.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider2d.h"
#include "skills/Bomb.h"
#include "skills/Lazer.h"
#include "skills/SuperCell.h"
#include "story/DataManager.h"
#include "story/Enermy.h"

namespace volleyra_app {

using Corvane::Volleyra::BallMotion;
using Corvane::Volleyra::BallStep;
using platform::Vector2;
using platform::Vector3;

namespace {

// The collision engine keeps a thin skin around every polygon: a trigger meets a box a little
// before it reaches the outline.
constexpr float kPolygonSkin = 0.01f;
// The open-space map's grid, in world units: a few cells per ball step.
constexpr float kSpaceCell = 0.1f;

Vector2 Scale2(const platform::Transform* t) {
  Vector3 s = t->lossyScale();
  return {std::fabs(s.x), std::fabs(s.y)};
}

ReplayBox BoxOf(const platform::BoxCollider2D& box) {
  const platform::Transform* t = box.transform();
  const Vector2 s = Scale2(t);
  const Vector3 p = t->position();
  const Vector2 o = box.offset();
  return {{p.x + o.x * s.x, p.y + o.y * s.y}, {box.size().x * s.x * 0.5f, box.size().y * s.y * 0.5f}};
}

ReplayBox BoxOf(const platform::PolygonCollider2D& poly) {
  const platform::Transform* t = poly.transform();
  const Vector2 s = Scale2(t);
  const Vector3 p = t->position();
  const Vector2 o = poly.offset();
  float lx = std::numeric_limits<float>::infinity(), ly = lx, hx = -lx, hy = -lx;
  for (Vector2 q : poly.points()) {
    const float x = p.x + (q.x + o.x) * s.x, y = p.y + (q.y + o.y) * s.y;
    lx = std::min(lx, x), hx = std::max(hx, x), ly = std::min(ly, y), hy = std::max(hy, y);
  }
  if (lx > hx) return {{p.x, p.y}, {0, 0}};
  return {{(lx + hx) * 0.5f, (ly + hy) * 0.5f}, {(hx - lx) * 0.5f, (hy - ly) * 0.5f}};
}

bool Outline(const platform::GameObject& go, ReplayBox& out) {
  if (auto* box = go.GetComponent<platform::BoxCollider2D>()) {
    out = BoxOf(*box);
    return true;
  }
  if (auto* poly = go.GetComponent<platform::PolygonCollider2D>()) {
    out = BoxOf(*poly);
    return true;
  }
  return false;
}

bool Trigger(const platform::GameObject& go, Vector2& centre, float& radius) {
  auto* circle = go.GetComponent<platform::CircleCollider2D>();
  if (!circle || !circle->isInWorld()) return false;
  const Vector2 s = Scale2(circle->transform());
  const Vector3 p = circle->transform()->position();
  centre = {p.x + circle->offset().x * s.x, p.y + circle->offset().y * s.y};
  radius = circle->radius() * std::max(s.x, s.y);
  return true;
}

}  // namespace

bool ReplayBox::Overlaps(const ReplayBox& o, float skin) const {
  return std::fabs(centre.x - o.centre.x) < half.x + o.half.x + skin &&
         std::fabs(centre.y - o.centre.y) < half.y + o.half.y + skin;
}

float ReplayBox::DistanceTo(Vector2 p) const {
  const float dx = std::max(0.0f, std::fabs(p.x - centre.x) - half.x);
  const float dy = std::max(0.0f, std::fabs(p.y - centre.y) - half.y);
  return std::sqrt(dx * dx + dy * dy);
}

bool ReplayBoard::AtRest() {
  using Corvane::Volleyra::GameManager;
  GameManager* gm = GameManager::Instantiate.get();
  if (!gm) return false;
  for (const auto& ref : gm->cells()) {
    const platform::GameObject* go = ref.get();
    if (!go) continue;
    const platform::Transform* t = go->transform();
    if (!(Corvane::Utils::SimpleTween::Destination(t) == t->position())) return false;
  }
  return true;
}

bool ReplayBoard::Capture(platform::Engine& engine, ReplayBoard& out) {
  using namespace Corvane::Volleyra;
  GameManager* gm = GameManager::Instantiate.get();
  Player* player = Player::Instantiate.get();
  if (!gm || !player || !gm->bottomWall || !gm->bottomWallLine) return false;
  out = ReplayBoard{};
  out.start = player->transform()->position();
  out.speed = player->Speed();
  out.spawnFrequency = player->SpawnFrequency();
  out.damage = player->BallDamage;
  out.stepX = gm->stepX;
  out.rayMask = BoardLayers::BallRayMask();
  out.floor = BoxOf(*gm->bottomWall);
  out.lossLineY = gm->bottomWallLine->transform()->position().y + 2.5f * gm->stepX;
  for (const auto& ref : player->balls) {
    const Ball* ball = ref.get();
    if (!ball) continue;
    if (out.balls++ == 0) {
      Vector2 c;
      Trigger(*ball->gameObject(), c, out.ballRadius);
      out.stuckSeconds = ball->timeToBeStuck();
      out.nudge = ball->stuckNudge();
    }
    out.ballTimers.push_back(ball->stuckTimer());
  }
  if (DataManager* data = DataManager::Instantiate.get())
    if (Enermy* enemy = data->CurrentEnermy.get())
      out.monsterHealth = gm->Mode == GameManager::GameMode::Survival ? 0 : enemy->Health;

  for (const auto& ref : gm->cells()) {
    const platform::GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy()) continue;
    ReplayItem item;
    item.object = go;
    if (const Cell* cell = go->GetComponent<Cell>()) {
      if (cell->isDestroying() || !Outline(*go, item.bounds)) continue;
      item.kind = ReplayItem::Kind::Brick;
      item.count = cell->Count();
    } else if (go->GetComponent<::SuperCell>()) {
      const platform::BoxCollider2D* area = nullptr;
      if (const Lazer* l = go->GetComponent<Lazer>()) {
        if (l->isFired()) continue;
        area = l->boxCol.get();
      } else if (const Bomb* b = go->GetComponent<Bomb>()) {
        if (b->isFired()) continue;
        area = b->boxCol.get();
      }
      if (!area || !Outline(*go, item.bounds)) continue;
      item.kind = ReplayItem::Kind::Special;
      item.area = BoxOf(*area);
    } else {
      if (!Trigger(*go, item.centre, item.radius)) continue;
      if (go->GetComponent<AddBall>()) item.kind = ReplayItem::Kind::AddBall;
      else if (go->GetComponent<AddCoin>()) item.kind = ReplayItem::Kind::AddCoin;
      else if (go->GetComponent<X2Damage>()) item.kind = ReplayItem::Kind::X2Damage;
      else if (go->GetComponent<GridUp>()) item.kind = ReplayItem::Kind::GridUp;
      else continue;
    }
    out.items.push_back(item);
  }

  std::vector<platform::Rect> boxes;
  platform::PhysicsWorld::Current().CollectBoxes(out.rayMask, boxes);
  out.space.Build(boxes, kSpaceCell);

  const auto& clock = engine.time();
  out.time = clock.time;
  out.accumulator = clock.accumulator;
  out.fixedSeconds = clock.fixedDeltaTime;
  out.maxStepsPerFrame = engine.config().maxFixedStepsPerFrame;
  return out.balls > 0;
}

namespace {

// One engine frame's clock arithmetic; returns the number of fixed steps it runs.
int Tick(double& time, double& accumulator, float frame, float fixedSeconds, int maxSteps) {
  time += frame;
  accumulator += frame;
  const double fixed = fixedSeconds;
  int steps = 0;
  while (accumulator + 1e-7 >= fixed && steps < maxSteps) {
    accumulator -= fixed;
    ++steps;
  }
  if (accumulator + 1e-7 >= fixed) accumulator = 0;
  if (accumulator < 0) accumulator = 0;
  return steps;
}

struct FlyingBall {
  BallMotion m;
  bool out = false;     // launched
  bool landed = false;
};

class Volley {
 public:
  Volley(const ReplayBoard& b, Vector2 dir) : b_(b), dir_(dir.x, dir.y, 0), damage_(b.damage) {
    gone_.assign(b.items.size(), false);
    counts_.resize(b.items.size());
    for (size_t i = 0; i < b.items.size(); ++i) {
      counts_[i] = b.items[i].count;
      if (b.items[i].radius > 0) pickups_.push_back(i);
    }
    balls_.resize(static_cast<size_t>(b.balls));
    for (size_t i = 0; i < balls_.size(); ++i) balls_[i].m.timer = i < b.ballTimers.size() ? b.ballTimers[i] : 0;
  }

  ReplayResult Run(float maxSeconds) {
    double time = b_.time, acc = b_.accumulator;
    Launch(0);
    size_t next = 1;
    double until = time + b_.spawnFrequency;
    int steps = 0;
    const int maxSteps = static_cast<int>(maxSeconds / b_.fixedSeconds);
    while (landed_ < balls_.size()) {
      const int n = Tick(time, acc, b_.frameSeconds, b_.fixedSeconds, b_.maxStepsPerFrame);
      for (int k = 0; k < n && landed_ < balls_.size(); ++k) Step();
      if ((steps += n) > maxSteps) {
        r_.landed = false;
        break;
      }
      // The volley routine sends the next ball after the step's fixed steps, as the engine does.
      if (next < balls_.size() && time + 1e-9 >= until) {
        Launch(next++);
        until = time + b_.spawnFrequency;
      }
    }
    Finish();
    return r_;
  }

 private:
  void Launch(size_t i) {
    FlyingBall& ball = balls_[i];
    ball.m.position = b_.start;
    ball.m.direction = dir_;
    ball.m.speed = b_.speed;
    ball.out = true;
  }

  // The first collider along the ray that is still there in the replay.
  int ItemOf(const platform::Collider2D* c) const {
    const platform::GameObject* go = c->gameObject();
    for (size_t j = 0; j < b_.items.size(); ++j)
      if (b_.items[j].object == go) return static_cast<int>(j);
    return -1;
  }

  platform::RaycastHit2D Look(const BallMotion& m, float dt, int& itemIndex) {
    // The ball's own cast first: where two colliders are equally near it picks the one the ball
    // would. Only when that one is gone in the replay are the farther hits looked through.
    // Out in the open there is nothing to meet, and no need to ask.
    if (b_.space.Clear(BallStep::RayOrigin(m), BallStep::RayReach(m, dt))) return {};
    platform::RaycastHit2D first = platform::Physics2D::Raycast(BallStep::RayOrigin(m), BallStep::RayDirection(m),
                                                                BallStep::RayReach(m, dt), b_.rayMask);
    if (!first) return first;
    itemIndex = ItemOf(first.collider);
    if (itemIndex < 0 || !gone_[static_cast<size_t>(itemIndex)]) return first;
    platform::RaycastHit2D hits[24];
    const int n = platform::Physics2D::RaycastNonAlloc(BallStep::RayOrigin(m), BallStep::RayDirection(m), hits, 24,
                                                       BallStep::RayReach(m, dt), b_.rayMask);
    for (int i = 0; i < n; ++i) {
      itemIndex = ItemOf(hits[i].collider);
      if (itemIndex >= 0 && gone_[static_cast<size_t>(itemIndex)]) continue;
      return hits[i];
    }
    itemIndex = -1;
    return {};
  }

  void Break(size_t i) {
    gone_[i] = true;
    ++r_.bricksBroken;
    r_.broken.push_back(b_.items[i].object);
  }

  void SetOff(size_t i) {
    if (gone_[i]) return;
    gone_[i] = true;  // its solid body is switched off at once
    ++r_.specialsSetOff;
    firing_.push_back(i);
  }

  void Step() {
    const float dt = b_.fixedSeconds;
    for (FlyingBall& ball : balls_) {
      if (!ball.out || ball.landed) continue;
      BallMotion& m = ball.m;
      BallStep::Move(m, dt);
      int item = -1;
      platform::RaycastHit2D hit = Look(m, dt, item);
      if (!hit) continue;
      switch (BallStep::Classify(*hit.collider)) {
        case BallStep::Contact::Hitable:
          if (item >= 0) HitItem(static_cast<size_t>(item));
          BallStep::Touched(m);
          break;
        case BallStep::Contact::Floor:
          continue;
        case BallStep::Contact::Pickable:
          BallStep::Touched(m);
          continue;
        case BallStep::Contact::Wall:
          break;
      }
      BallStep::Bounce(m, hit.normal, b_.stuckSeconds, b_.nudge);
    }
    Contacts();
  }

  void HitItem(size_t i) {
    const ReplayItem& item = b_.items[i];
    if (item.kind == ReplayItem::Kind::Special) {
      SetOff(i);
      return;
    }
    if (item.kind != ReplayItem::Kind::Brick) return;
    r_.damage += std::min(damage_, std::max(0, counts_[i]));
    counts_[i] -= damage_;
    if (counts_[i] <= 0) Break(i);
  }

  // What the step's contacts do: clearing areas take what they cover, balls take pickups and land.
  void Contacts() {
    for (size_t f = 0; f < firing_.size(); ++f) {
      const ReplayBox& area = b_.items[firing_[f]].area;
      for (size_t j = 0; j < b_.items.size(); ++j) {
        const ReplayItem& other = b_.items[j];
        if (gone_[j] || !area.Overlaps(other.bounds, 2 * kPolygonSkin)) continue;
        if (other.kind == ReplayItem::Kind::Brick) Break(j);
        else if (other.kind == ReplayItem::Kind::Special) SetOff(j);
      }
    }
    firing_.clear();
    for (FlyingBall& ball : balls_) {
      if (!ball.out || ball.landed) continue;
      const Vector2 p(ball.m.position.x, ball.m.position.y);
      for (size_t j : pickups_) {
        const ReplayItem& item = b_.items[j];
        if (gone_[j]) continue;
        if ((p - item.centre).magnitude() >= b_.ballRadius + item.radius) continue;
        gone_[j] = true;
        ++r_.pickups;
        if (item.kind == ReplayItem::Kind::AddBall) ++r_.addBalls;
        if (item.kind == ReplayItem::Kind::X2Damage) damage_ = 2;
      }
      if (b_.floor.DistanceTo(p) < b_.ballRadius + kPolygonSkin) {
        ball.landed = true;
        ++landed_;
        r_.landings.push_back(p.x);
      }
    }
  }

  void Finish() {
    if (!r_.landings.empty()) {
      auto [lo, hi] = std::minmax_element(r_.landings.begin(), r_.landings.end());
      r_.launcherX = (*lo + *hi) * 0.5f;
    } else {
      r_.launcherX = b_.start.x;
    }
    for (size_t j = 0; j < b_.items.size(); ++j) {
      const ReplayItem& item = b_.items[j];
      if (!gone_[j] && item.kind == ReplayItem::Kind::Brick && item.bounds.centre.y - b_.stepX <= b_.lossLineY)
        r_.safe = false;
    }
    r_.win = b_.monsterHealth > 0 && r_.bricksBroken + r_.specialsSetOff >= b_.monsterHealth;
  }

  const ReplayBoard& b_;
  Vector3 dir_;
  int damage_;
  std::vector<bool> gone_;
  std::vector<int> counts_;
  std::vector<FlyingBall> balls_;
  std::vector<size_t> firing_;
  std::vector<size_t> pickups_;  // the items with a trigger circle
  size_t landed_ = 0;
  ReplayResult r_;
};

}  // namespace

void ReplayBoard::AdvanceClock(int frames) {
  for (int i = 0; i < frames; ++i) Tick(time, accumulator, frameSeconds, fixedSeconds, maxStepsPerFrame);
}

ReplayResult BotReplay::Fly(const ReplayBoard& board, Vector2 dir, float maxSeconds) {
  return Volley(board, dir).Run(maxSeconds);
}

}  // namespace volleyra_app
