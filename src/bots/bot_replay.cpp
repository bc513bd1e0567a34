#include "bot_replay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/scene/board_scene.h"
#include "bot_flight_memo.h"
#include "bot_frame_schedule.h"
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
// The ray grid's cells, in board steps: a short ray meets a few cells of a brick or two each.
constexpr float kGridCellOfStep = 0.5f;
// Colliders one ray can be near; more, and the physics world is asked.
constexpr int kNearColliders = 16;
// What the game's ball asks for when it looks past colliders the replay has removed.
constexpr int kHitsLookedThrough = 24;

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
    out.ballIdle.push_back(ball->idleTimer());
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
  platform::PhysicsWorld::Current().CollectBoxes(out.rayMask, boxes, out.colliders);
  out.space.Build(boxes, kSpaceCell);
  out.grid.Build(boxes, kGridCellOfStep * out.stepX);
  for (const platform::Collider2D* c : out.colliders) {
    int item = -1;
    for (size_t j = 0; j < out.items.size() && item < 0; ++j)
      if (out.items[j].object == c->gameObject()) item = static_cast<int>(j);
    out.colliderItems.push_back(item);
    out.colliderContacts.push_back(BallStep::Classify(*c));
  }

  const auto& clock = engine.time();
  out.time = clock.time;
  out.accumulator = clock.accumulator;
  out.fixedSeconds = clock.fixedDeltaTime;
  out.maxStepsPerFrame = engine.config().maxFixedStepsPerFrame;
  return out.balls > 0;
}

namespace {

struct FlyingBall {
  BallMotion m;
  int steps = 0;       // fixed steps flown since the launch
  int64_t wake = 0;    // the volley step it is next flown in; quiet steps of its path are passed
  bool passed = false; // it passed quiet steps up to `steps` and takes up its path there
  bool near = false;   // this step it is near a pickup or the floor
  bool out = false;    // launched
  bool landed = false;
};

// How far ahead a ball passing quiet steps can be woken.
constexpr int kWakeSteps = 1024;

// A replay's working memory, kept between replays so that flying one allocates next to nothing.
struct VolleyScratch {
  std::vector<bool> gone;
  std::vector<int> counts;
  std::vector<FlyingBall> balls;
  std::vector<size_t> firing;
  std::vector<size_t> pickups;  // the items with a trigger circle
  // The balls to fly in each step, kept for a while ahead: step t's are in wakes[t % kWakeSteps].
  std::vector<std::vector<uint32_t>> wakes = std::vector<std::vector<uint32_t>>(kWakeSteps);
  std::vector<platform::RaycastHit2D> hits = std::vector<platform::RaycastHit2D>(kNearColliders);
  FlightMemo memo;
  FrameSchedule frames;
};

VolleyScratch& Scratch() {
  thread_local VolleyScratch scratch;
  return scratch;
}

class Volley {
 public:
  Volley(const ReplayBoard& b, Vector2 dir)
      : b_(b), dir_(dir.x, dir.y, 0), damage_(b.damage), s_(Scratch()), gone_(s_.gone), counts_(s_.counts),
        balls_(s_.balls), firing_(s_.firing), pickups_(s_.pickups), memo_(s_.memo) {
    gone_.assign(b.items.size(), false);
    counts_.resize(b.items.size());
    pickups_.clear();
    firing_.clear();
    for (size_t i = 0; i < b.items.size(); ++i) {
      counts_[i] = b.items[i].count;
      if (b.items[i].radius > 0) pickups_.push_back(i);
    }
    balls_.assign(static_cast<size_t>(b.balls), FlyingBall{});
    for (size_t i = 0; i < balls_.size(); ++i) {
      balls_[i].m.timer = i < b.ballTimers.size() ? b.ballTimers[i] : 0;
      balls_[i].m.idle = i < b.ballIdle.size() ? b.ballIdle[i] : 0;
    }
    memo_.Reset(b.balls);
  }

  ReplayResult Run(float maxSeconds) {
    Launch(0);
    size_t next = 1;
    int steps = 0;
    const int maxSteps = static_cast<int>(maxSeconds / b_.fixedSeconds);
    const FrameSchedule& frames = s_.frames;
    s_.frames.For(b_, maxSteps);
    for (size_t f = 0; landed_ < balls_.size(); ++f) {
      if (f == frames.steps.size()) {
        r_.landed = false;
        break;
      }
      const int n = frames.steps[f];
      for (int k = 0; k < n && landed_ < balls_.size(); ++k) Step();
      if ((steps += n) > maxSteps) {
        r_.landed = false;
        break;
      }
      // The volley routine sends the next ball after the step's fixed steps, as the engine does.
      if (frames.launch[f]) Launch(next++);
    }
    // Leave the lists empty for the next replay.
    for (const FlyingBall& ball : balls_)
      if (ball.out) s_.wakes[static_cast<size_t>(ball.wake % kWakeSteps)].clear();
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
    ball.wake = step_;
    s_.wakes[static_cast<size_t>(step_ % kWakeSteps)].push_back(static_cast<uint32_t>(i));
  }

  // The first collider along the ray that is still there in the replay.
  int ItemOf(const platform::Collider2D* c) const {
    const platform::GameObject* go = c->gameObject();
    for (size_t j = 0; j < b_.items.size(); ++j)
      if (b_.items[j].object == go) return static_cast<int>(j);
    return -1;
  }

  // Moves ball `i` by a step and finds what its ray meets: the earlier balls' answer where one
  // stood exactly here, else the grid's.
  const MemoStep& MoveAndLook(size_t i, float dt, MemoStep& fresh) {
    FlyingBall& ball = balls_[i];
    BallMotion& m = ball.m;
    const int at = static_cast<int>(i);
    const MemoStep* known = nullptr;
    if (ball.passed) {
      ball.passed = false;
      known = memo_.Recorded(at, ball.steps);
      const MemoStep* from = known ? known : memo_.Recorded(at, ball.steps - 1);
      m.position = from->motion.position;
      m.direction = from->motion.direction;
      m.speed = from->motion.speed;
      if (known) BallStep::Tick(m, dt);
      else BallStep::Move(m, dt);
    } else {
      BallStep::Move(m, dt);
      known = memo_.Find(at, ball.steps, m);
    }
    if (known) return *known;
    fresh.motion = m;
    fresh.answer = Ask(m, dt);
    fresh.near = Near(m.position);
    memo_.Record(at, ball.steps, fresh);
    return fresh;
  }

  // The ball is near something the step's contacts look at.
  bool Near(Vector3 position) const {
    const Vector2 p(position.x, position.y);
    for (size_t j : pickups_) {
      const ReplayItem& item = b_.items[j];
      if ((p - item.centre).magnitude() < b_.ballRadius + item.radius) return true;
    }
    return b_.floor.DistanceTo(p) < b_.ballRadius + kPolygonSkin;
  }

  // After a quiet step, a ball behind the one that flew its path first passes the quiet steps
  // that follow on the path; its stuck clock runs on as if it flew them.
  void PassQuietSteps(size_t i, float dt) {
    FlyingBall& ball = balls_[i];
    int quiet = 0;
    for (const MemoStep* s; quiet < kWakeSteps - 1 && (s = memo_.Recorded(static_cast<int>(i), ball.steps + quiet)) &&
                            s->quiet();)
      ++quiet;
    for (int k = 0; k < quiet; ++k) BallStep::Tick(ball.m, dt);
    ball.steps += quiet;
    ball.passed = quiet > 0;
    ball.wake = step_ + quiet + 1;
  }

  // Every collider the ray meets, looked up in the grid and tested with the physics world's own
  // shape test.
  RayAnswer Ask(const BallMotion& m, float dt) {
    RayAnswer a;
    a.begin = static_cast<uint32_t>(memo_.hits.size());
    const Vector2 origin = BallStep::RayOrigin(m);
    const float reach = BallStep::RayReach(m, dt);
    // The box round the ray as the physics world casts it (along the unit direction); rounding
    // is far inside the colliders' margins.
    const Vector2 d = BallStep::RayDirection(m);
    const float length = d.magnitude();
    const Vector2 end = origin + d * (reach / length);
    const Vector2 lo(std::min(origin.x, end.x), std::min(origin.y, end.y));
    const Vector2 hi(std::max(origin.x, end.x), std::max(origin.y, end.y));
    // Out in the open there is nothing to meet, and no need to ask.
    if (b_.space.ClearBox(lo, hi)) return a;
    uint16_t near[kNearColliders];
    const int n = b_.grid.Near(lo, hi, near, kNearColliders);
    if (n < 0) {
      a.askWorld = true;
      return a;
    }
    const platform::Collider2D* candidates[kNearColliders];
    for (int k = 0; k < n; ++k) candidates[k] = b_.colliders[near[k]];
    platform::RaycastHit2D* hits = s_.hits.data();
    if (platform::PhysicsWorld::Current().RaycastEach(origin, d, reach, candidates, n, hits) == 0) return a;
    for (int k = 0; k < n; ++k) {
      if (!hits[k]) continue;
      memo_.hits.push_back({hits[k], b_.colliderItems[near[k]], b_.colliderContacts[near[k]]});
      ++a.count;
    }
    return a;
  }

  // The hit the ball's own cast reports, then, when that one is gone in the replay, the nearest one
  // still there. Where two are equally near, the physics trees' order decides: those few rays are
  // cast for real.
  platform::RaycastHit2D Nearest(const RayAnswer& a, const BallMotion& m, float dt, int& itemIndex,
                                 BallStep::Contact& contact) {
    if (a.askWorld || a.count > kHitsLookedThrough) return Cast(m, dt, itemIndex, contact);
    const MemoHit* hits = memo_.hits.data() + a.begin;
    const MemoHit* first = nullptr;
    bool tie = false;
    for (uint16_t k = 0; k < a.count; ++k) {
      const float f = hits[k].hit.fraction;
      if (!first || f < first->hit.fraction) first = &hits[k], tie = false;
      else if (f == first->hit.fraction) tie = true;
    }
    if (!first) return {};
    if (tie) return Cast(m, dt, itemIndex, contact);
    if (first->item < 0 || !gone_[static_cast<size_t>(first->item)]) {
      itemIndex = first->item;
      contact = first->contact;
      return first->hit;
    }
    const MemoHit* still = nullptr;
    for (uint16_t k = 0; k < a.count; ++k) {
      const MemoHit& h = hits[k];
      if (h.item >= 0 && gone_[static_cast<size_t>(h.item)]) continue;
      if (!still || h.hit.distance < still->hit.distance) still = &h, tie = false;
      else if (h.hit.distance == still->hit.distance) tie = true;
    }
    if (!still) return {};
    if (tie) return Cast(m, dt, itemIndex, contact);
    itemIndex = still->item;
    contact = still->contact;
    return still->hit;
  }

  // The ball's own cast against the physics world. Where two colliders are equally near it picks
  // the one the ball would. Only when that one is gone in the replay are the farther hits looked
  // through.
  platform::RaycastHit2D Cast(const BallMotion& m, float dt, int& itemIndex, BallStep::Contact& contact) {
    platform::RaycastHit2D found = CastHit(m, dt, itemIndex);
    if (found) contact = BallStep::Classify(*found.collider);
    return found;
  }

  platform::RaycastHit2D CastHit(const BallMotion& m, float dt, int& itemIndex) {
    platform::RaycastHit2D first = platform::Physics2D::Raycast(BallStep::RayOrigin(m), BallStep::RayDirection(m),
                                                                BallStep::RayReach(m, dt), b_.rayMask);
    if (!first) return first;
    itemIndex = ItemOf(first.collider);
    if (itemIndex < 0 || !gone_[static_cast<size_t>(itemIndex)]) return first;
    platform::RaycastHit2D hits[kHitsLookedThrough];
    const int n = platform::Physics2D::RaycastNonAlloc(BallStep::RayOrigin(m), BallStep::RayDirection(m), hits,
                                                       kHitsLookedThrough, BallStep::RayReach(m, dt), b_.rayMask);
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
    // In the order of the balls, as the game steps them.
    std::vector<uint32_t>& flown = s_.wakes[static_cast<size_t>(step_ % kWakeSteps)];
    std::sort(flown.begin(), flown.end());
    for (uint32_t i : flown) {
      FlyingBall& ball = balls_[i];
      if (ball.landed) continue;  // listed before it landed
      MemoStep fresh;
      const MemoStep& look = MoveAndLook(i, dt, fresh);
      BallMotion& m = ball.m;
      ball.near = look.near;
      int item = -1;
      BallStep::Contact contact = BallStep::Contact::Wall;
      platform::RaycastHit2D hit = Nearest(look.answer, m, dt, item, contact);
      ++ball.steps;
      ball.wake = step_ + 1;
      if (look.quiet()) PassQuietSteps(i, dt);
      // Flown again in a later step unless it lands in this one's contacts.
      s_.wakes[static_cast<size_t>(ball.wake % kWakeSteps)].push_back(i);
      if (!hit) continue;
      switch (contact) {
        case BallStep::Contact::Hitable:
          BallStep::Touched(m, item < 0 || HitItem(static_cast<size_t>(item)));
          break;
        case BallStep::Contact::Floor:
          continue;
        case BallStep::Contact::Pickable:
          BallStep::Touched(m, true);
          continue;
        case BallStep::Contact::Wall:
          break;
      }
      BallStep::Bounce(m, hit.normal, b_.stuckSeconds, b_.nudge);
    }
    Contacts(flown);
    flown.clear();
    ++step_;
  }

  // Whether the hit changed the board (what restarts a ball's idle clock).
  bool HitItem(size_t i) {
    const ReplayItem& item = b_.items[i];
    if (item.kind == ReplayItem::Kind::Special) {
      SetOff(i);
      return true;
    }
    if (item.kind != ReplayItem::Kind::Brick) return true;
    r_.damage += std::min(damage_, std::max(0, counts_[i]));
    counts_[i] -= damage_;
    if (counts_[i] > 0) return false;
    Break(i);
    return true;
  }

  // What the step's contacts do: clearing areas take what they cover, balls take pickups and land.
  void Contacts(const std::vector<uint32_t>& flown) {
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
    // A ball passing quiet steps is near nothing.
    for (uint32_t i : flown) {
      FlyingBall& ball = balls_[i];
      if (!ball.near || ball.landed) continue;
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
  VolleyScratch& s_;
  std::vector<bool>& gone_;
  std::vector<int>& counts_;
  std::vector<FlyingBall>& balls_;
  std::vector<size_t>& firing_;
  std::vector<size_t>& pickups_;
  FlightMemo& memo_;
  int64_t step_ = 0;
  size_t landed_ = 0;
  ReplayResult r_;
};

}  // namespace

void ReplayBoard::AdvanceClock(int frames) {
  for (int i = 0; i < frames; ++i) FrameSchedule::Tick(time, accumulator, frameSeconds, fixedSeconds, maxStepsPerFrame);
}

ReplayResult BotReplay::Fly(const ReplayBoard& board, Vector2 dir, float maxSeconds) {
  return Volley(board, dir).Run(maxSeconds);
}

}  // namespace volleyra_app
