// A full physics step of the board with N balls, each moving and casting its look-ahead ray in
// FixedUpdate, against the ray casts those balls make (same rays, same colliders, same run).
//
// Counters:
//   ns_per_ball_step    whole fixed step (engine frame of one step) / N
//   ratio_vs_own_rays   whole step / the same rays through the engine's own ray path (goal <= 2 at N = 1000)
//   ratio_vs_raycast    whole step / the same rays cast with b2World::RayCast on a plain Box2D world
//                       holding a copy of every collider
//   allocs_per_step     heap allocations (operator new) during a steady step    (goal 0)
// BM_PerBallGrowth reports growth_1000_vs_100_spread and growth_1000_vs_100_gathered: the cost per
// ball of a step at N = 1000 against N = 100, for balls in flight and for balls heaped on the
// launcher at the end of a volley (goal <= 1.2 for both).
#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider2d.h"
#include "alloc_counter.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider2d.h"



using namespace platform;

namespace {

constexpr int kBallLayer = 8, kWallLayer = 9, kBrickLayer = 10, kFloorLayer = 11, kPickupLayer = 12;

struct RecordedRay {
  b2Vec2 p1, p2;
};
std::vector<RecordedRay> gRays;  // reserved up front; the balls append during a step

// The ball's step: move, look ahead, bounce off what is solid, pass pickups and the floor.
class BenchBall final : public ComponentOf<BenchBall> {
 public:
  Vector2 direction{0, 1};
  float speed = 10.0f;
  uint32_t checkLayers = 0;

  void FixedUpdate() override {
    const float dt = Time::fixedDeltaTime();
    Vector3 p = transform()->position();
    p.x += direction.x * dt * speed;
    p.y += direction.y * dt * speed;
    p.z = 0;
    transform()->SetPosition(p);
    const float length = speed * dt * 1.2f;
    const Vector2 origin(p.x, p.y);
    gRays.push_back({b2Vec2(origin.x, origin.y),
                     b2Vec2(origin.x + direction.x * length, origin.y + direction.y * length)});
    RaycastHit2D hit = Physics2D::Raycast(origin, direction, length, checkLayers);
    if (!hit) return;
    GameObject* other = hit.collider->gameObject();
    if (other->CompareTag("Pickable") || other->CompareTag("Floor")) return;
    direction = Vector2::Reflect(direction, hit.normal);
  }
};

// Pickups and the floor listen for trigger entries as the game's do (without destroying anything).
class BenchListener final : public ComponentOf<BenchListener> {
 public:
  long entries = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++entries; }
};

GameObject* Solid(Scene& scene, const char* name, const char* tag, int layer, Vector2 at, Vector2 size) {
  GameObject* go = scene.CreateGameObject(name);
  go->SetTag(tag);
  go->SetLayer(layer);
  go->transform()->SetPosition(Vector3(at.x, at.y, 0));
  go->AddComponent<BoxCollider2D>(size);
  return go;
}

struct Board {
  explicit Board(int balls) : engine(EngineConfig{}) {
    Scene& scene = engine.scene();
    Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer);
    Physics2D::IgnoreLayerCollision(kBallLayer, kWallLayer);
    Physics2D::IgnoreLayerCollision(kBallLayer, kBrickLayer);
    for (int a : {kWallLayer, kBrickLayer, kFloorLayer, kPickupLayer})
      for (int b : {kWallLayer, kBrickLayer, kFloorLayer, kPickupLayer}) Physics2D::IgnoreLayerCollision(a, b);

    // Walls round a 7-column board of pitch 1 (columns at x = 1..7), the floor band at the bottom.
    Solid(scene, "left", "Untagged", kWallLayer, {0, -5}, {0.2f, 16});
    Solid(scene, "right", "Untagged", kWallLayer, {8, -5}, {0.2f, 16});
    Solid(scene, "top", "Untagged", kWallLayer, {4, 2}, {8, 0.2f});
    Solid(scene, "bottom", "Untagged", kWallLayer, {4, -12}, {8, 0.2f});
    GameObject* floor = Solid(scene, "floor", "Floor", kFloorLayer, {4, -11.5f}, {8, 0.6f});
    floor->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    floor->AddComponent<BenchListener>();

    // 7 x 8 cells: squares and the four triangles, a pickup every few cells, some gaps.
    const std::vector<Vector2> triangle = {{-0.45f, -0.45f}, {0.45f, -0.45f}, {-0.45f, 0.45f}};
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 7; ++col) {
        const int k = row * 7 + col;
        const Vector2 at(1.0f + col, -1.0f * row);
        if (k % 5 == 2) continue;  // a gap
        if (k % 7 == 3) {
          GameObject* p = scene.CreateGameObject("pickup");
          p->SetTag("Pickable");
          p->SetLayer(kPickupLayer);
          p->transform()->SetPosition(Vector3(at.x, at.y, 0));
          p->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
          p->AddComponent<CircleCollider2D>(0.5f)->SetIsTrigger(true);
          p->AddComponent<BenchListener>();
          continue;
        }
        GameObject* b = scene.CreateGameObject("brick");
        b->SetTag("Hitable");
        b->SetLayer(kBrickLayer);
        b->transform()->SetPosition(Vector3(at.x, at.y, 0));
        if (k % 3 == 0) {
          b->AddComponent<BoxCollider2D>(Vector2(0.9f, 0.9f));
        } else {
          b->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90.0f * (k % 4)));
          b->AddComponent<PolygonCollider2D>(triangle);
        }
      }
    }

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0.5f, 7.5f), y(-10.8f, -8.0f), angle(0.3f, 2.8f);
    const uint32_t mask = LayerMask::GetMaskOfLayers({kWallLayer, kBrickLayer, kFloorLayer, kPickupLayer});
    for (int i = 0; i < balls; ++i) {
      GameObject* ball = scene.CreateGameObject("ball");
      ball->SetTag("Ball");
      ball->SetLayer(kBallLayer);
      ball->transform()->SetPosition(Vector3(x(rng), y(rng), 0));
      ball->transform()->SetLocalScale(Vector3(0.25f, 0.25f, 1));
      ball->AddComponent<CircleCollider2D>(0.5f);
      auto* b = ball->AddComponent<BenchBall>();
      const float a = angle(rng);
      b->direction = Vector2(std::cos(a), std::sin(a));
      b->checkLayers = mask;
    }
    gRays.reserve(static_cast<size_t>(balls) + 16);
  }
  Engine engine;
};

struct ClosestRay final : b2RayCastCallback {
  uint16 mask = 0;
  b2Fixture* fixture = nullptr;
  float fraction = 1;
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float frac) override {
    if (!(f->GetFilterData().categoryBits & mask)) return -1.0f;
    fixture = f;
    fraction = frac;
    return frac;
  }
};

// A plain Box2D world with a copy of every collider's pieces, kept in step with the engine's
// bodies outside the timed part: what bare b2World::RayCast costs on the same scene.
struct ReferenceWorld {
  explicit ReferenceWorld(const b2World& source) : world(b2Vec2(0, 0)) {
    for (const b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = b->GetPosition();
      def.angle = b->GetAngle();
      b2Body* copy = world.CreateBody(&def);
      for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.isSensor = true;
        fd.filter = f->GetFilterData();
        copy->CreateFixture(&fd);
      }
      pairs.push_back({b, copy});
    }
  }
  void Sync() {
    for (auto& [from, to] : pairs)
      if (!(from->GetPosition() == to->GetPosition())) to->SetTransform(from->GetPosition(), from->GetAngle());
  }
  b2World world;
  std::vector<std::pair<const b2Body*, b2Body*>> pairs;
};

void BM_BoardStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Board board(n);
  const uint16 mask = static_cast<uint16>((1u << kWallLayer) | (1u << kBrickLayer) | (1u << kFloorLayer) |
                                          (1u << kPickupLayer));
  // Warm up: balls spread over the board and every buffer reaches its steady size.
  for (int i = 0; i < 300; ++i) {
    gRays.clear();
    board.engine.Frame(0.02f);
  }
  ReferenceWorld reference(board.engine.Service<PhysicsWorld>().box2dWorld());
  const b2World& world = reference.world;

  using Clock = std::chrono::steady_clock;
  double stepNs = 0, rayNs = 0, ownRayNs = 0;
  long steps = 0, allocations = 0, hits = 0;
  for (auto _ : state) {
    gRays.clear();
    alloccount::Reset();
    alloccount::SetCounting(true);
    const auto t0 = Clock::now();
    board.engine.Frame(0.02f);
    const auto t1 = Clock::now();
    alloccount::SetCounting(false);
    allocations += alloccount::Count();
    reference.Sync();

    const auto t2 = Clock::now();
    for (const RecordedRay& r : gRays) {
      ClosestRay cb;
      cb.mask = mask;
      world.RayCast(&cb, r.p1, r.p2);
      hits += cb.fixture != nullptr;
    }
    const auto t3 = Clock::now();
    const PhysicsWorld& pw = board.engine.Service<PhysicsWorld>();
    for (const RecordedRay& r : gRays) {
      const b2Vec2 d = r.p2 - r.p1;
      const float len = d.Length();
      hits += static_cast<bool>(pw.Raycast(Vector2(r.p1.x, r.p1.y), Vector2(d.x / len, d.y / len), len, mask));
    }
    const auto t4 = Clock::now();
    ownRayNs += std::chrono::duration<double, std::nano>(t4 - t3).count();
    benchmark::DoNotOptimize(hits);

    const double s = std::chrono::duration<double, std::nano>(t1 - t0).count();
    stepNs += s;
    rayNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
    ++steps;
    state.SetIterationTime(s * 1e-9);
  }
  state.counters["ns_per_ball_step"] = stepNs / steps / n;
  state.counters["ratio_vs_raycast"] = rayNs > 0 ? stepNs / rayNs : 0;
  state.counters["ratio_vs_own_rays"] = ownRayNs > 0 ? stepNs / ownRayNs : 0;
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
  state.counters["ray_ns_per_ball"] = rayNs / steps / n;
  state.counters["own_ray_ns_per_ball"] = ownRayNs / steps / n;
}

// The end of a volley: every ball is drawn back to the launcher at once, all of them overlapping.
class Gatherer final : public ComponentOf<Gatherer> {
 public:
  Vector2 from, to;
  int step = 0;
  void FixedUpdate() override {
    // One second from its landing spot to the launcher, then out again and back, over and over.
    const float t = static_cast<float>(step++ % 50) / 49.0f;
    transform()->SetPosition(Vector3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0));
  }
};

void AddGatheringBalls(Board& board, int n) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> spot(0.5f, 7.5f);
  for (int i = 0; i < n; ++i) {
    GameObject* ball = board.engine.scene().CreateGameObject("ball");
    ball->SetTag("Ball");
    ball->SetLayer(kBallLayer);
    ball->transform()->SetLocalScale(Vector3(0.25f, 0.25f, 1));
    ball->AddComponent<CircleCollider2D>(0.5f);
    auto* g = ball->AddComponent<Gatherer>();
    g->from = Vector2(spot(rng), -10.5f);
    g->to = Vector2(4, -10.5f);
    ball->transform()->SetPosition(Vector3(g->from.x, g->from.y, 0));
  }
}

void BM_GatherStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Board board(0);
  AddGatheringBalls(board, n);
  for (int i = 0; i < 100; ++i) board.engine.Frame(0.02f);
  long allocations = 0, steps = 0;
  double ns = 0;
  for (auto _ : state) {
    alloccount::Reset();
    alloccount::SetCounting(true);
    const auto t0 = std::chrono::steady_clock::now();
    board.engine.Frame(0.02f);
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    alloccount::SetCounting(false);
    allocations += alloccount::Count();
    ++steps;
  }
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
  state.counters["ns_per_ball_step"] = ns / (static_cast<double>(steps) * n);
}

BENCHMARK(BM_GatherStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Cost per ball of a step, the median of several timed stretches (a stray slow stretch on a busy
// machine does not decide the figure).
double NsPerBall(int n, bool gathered) {
  Board board(gathered ? 0 : n);
  if (gathered) AddGatheringBalls(board, n);
  for (int i = 0; i < 300; ++i) {
    gRays.clear();
    board.engine.Frame(0.02f);
  }
  using Clock = std::chrono::steady_clock;
  std::vector<double> stretches;
  const int steps = n >= 1000 ? 50 : 500;
  for (int k = 0; k < 9; ++k) {
    const auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) {
      gRays.clear();
      board.engine.Frame(0.02f);
    }
    stretches.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / steps / n);
  }
  std::nth_element(stretches.begin(), stretches.begin() + 4, stretches.end());
  return stretches[4];
}

void BM_PerBallGrowth(benchmark::State& state) {
  double spread = 0, gathered = 0;
  for (auto _ : state) {
    spread = NsPerBall(1000, false) / NsPerBall(100, false);
    gathered = NsPerBall(1000, true) / NsPerBall(100, true);
  }
  state.counters["growth_1000_vs_100_spread"] = spread;
  state.counters["growth_1000_vs_100_gathered"] = gathered;
}

BENCHMARK(BM_PerBallGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BoardStep)->Arg(1)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
