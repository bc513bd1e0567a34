// Contact callbacks: once per entry, after the step, never for destroyed or switched-off colliders,
// and only between layers that collide.
#include <algorithm>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"

using namespace platform;

namespace {

// Shared by the recording components in this file, in the order the callbacks arrive. It is a
// global that outlives a single test, so the fixture empties it before each one.
std::vector<std::string> journal;

// Writes every contact callback it receives as "<own> <kind> <other>".
class Recorder : public ComponentOf<Recorder> {
 public:
  void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }
  // The collision is seen from the receiver's side: collider is the other party and otherCollider
  // is the receiver's own. The two expectations hold that convention for each solid contact in
  // these tests.
  void OnCollisionEnter2D(Collision2D& c) override {
    Note("hit", *c.collider);
    lastCollision = c;
    EXPECT_EQ(c.otherCollider->gameObject(), gameObject());
    EXPECT_EQ(c.gameObject, c.collider->gameObject());
  }
  void OnCollisionExit2D(Collision2D& c) override { Note("unhit", *c.collider); }
  // A copy, so a test can still read it after the dispatch has ended. Exits do not overwrite it.
  Collision2D lastCollision;
  // Sticky: one callback outside the dispatch phase sets it, and nothing resets it.
  bool sawStepInProgress = false;

 private:
  // Both conditions matter: the world must have finished stepping and must be handing out
  // contacts. Names come from the objects, so bodies that share a name produce identical lines.
  void Note(const char* kind, Collider2D& other) {
    PhysicsWorld& w = PhysicsWorld::Current();
    if (w.isStepping() || !w.isDispatching()) sawStepInProgress = true;
    journal.push_back(name() + " " + kind + " " + other.name());
  }
};

// Moves its object by a fixed amount every physics step, as a ball does.
class Mover : public ComponentOf<Mover> {
 public:
  Vector2 velocity;
  // Moves the transform directly, without any sweep, so the distance per step is velocity times
  // the fixed delta: 10 units per second at 0.02 s gives 0.2.
  void FixedUpdate() override {
    Vector3 p = transform()->position();
    transform()->SetPosition(p + Vector3(velocity.x, velocity.y, 0) * Time::fixedDeltaTime());
  }
};

// Reacts to its first contact by doing something drastic.
class Reactor : public ComponentOf<Reactor> {
 public:
  enum class Action { DestroyOther, DisableOtherCollider, DeactivateSelf } action = Action::DestroyOther;
  void OnTriggerExit2D(Collider2D& other) override { journal.push_back(name() + " exit " + other.name()); }
  Ref<GameObject> victim;
  // Held as Ref so that an entry whose object is already gone can be tested and skipped before it
  // is destroyed.
  std::vector<Ref<GameObject>> victims;  // destroyed at once on the first contact
  // Journals the contact before acting on it, so the line is present even when the reaction
  // removes one of the two objects. The victims list works once, while victim stays set and
  // triggers the action again on later contacts until a test clears it.
  void OnTriggerEnter2D(Collider2D& other) override {
    journal.push_back(name() + " enter " + other.name());
    for (auto& v : victims)
      if (v) DestroyImmediate(v.get());
    // Emptied so that later contacts do not go through the list again.
    victims.clear();
    if (!victim) return;
    switch (action) {
      case Action::DestroyOther: Destroy(victim.get()); break;
      case Action::DisableOtherCollider: victim->GetComponent<Collider2D>()->SetEnabled(false); break;
      case Action::DeactivateSelf: gameObject()->SetActive(false); break;
    }
  }
};

class ContactsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal.clear();
  }
  // Builds a 1 x 1 box centred on the given point, with a Recorder. Two unscaled bodies therefore
  // overlap when their centres are less than 1 apart on both axes, which is the arithmetic behind
  // most positions below.
  GameObject* Body(const char* name, Vector2 at, bool trigger, int layer = 0) {
    GameObject* go = Make(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(Vector3(at.x, at.y, 0));
    go->AddComponent<BoxCollider2D>(Vector2(1, 1))->SetIsTrigger(trigger);
    go->AddComponent<Recorder>();
    return go;
  }
  // The tests count on one physics step per frame, so the frame time has to match the fixed step
  // of 0.02 s that their distances are worked out from.
  void FixedStep(int n = 1) {
    for (int i = 0; i < n; ++i) engine().Frame(0.02f);
  }
  // Compares whole lines, so "ball enter brick" does not match "brick enter ball"; each side of a
  // contact is counted separately.
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : journal) n += l == line;
    return n;
  }
};

TEST_F(ContactsTest, MovingTriggerEntersOncePerEntryAndAgainAfterLeaving) {
  GameObject* brick = Body("brick", {0, 0}, false);
  GameObject* ball = Body("ball", {-3, 0}, true);
  auto* mover = ball->AddComponent<Mover>();
  mover->velocity = {10, 0};  // 0.2 per step

  // 30 steps of 0.2 cover 6 units, from -3 to 3.
  FixedStep(30);  // enters at x = -1, crosses, leaves at x = +1, ends at x = 3
  EXPECT_EQ(Count("ball enter brick"), 1);
  EXPECT_EQ(Count("brick enter ball"), 1);
  EXPECT_EQ(Count("ball exit brick"), 1);
  EXPECT_EQ(Count("brick exit ball"), 1);
  EXPECT_LT(std::find(journal.begin(), journal.end(), "ball enter brick"),
            std::find(journal.begin(), journal.end(), "ball exit brick"));

  mover->velocity = {-10, 0};
  FixedStep(30);
  EXPECT_EQ(Count("ball enter brick"), 2);
  EXPECT_EQ(Count("ball exit brick"), 2);
  EXPECT_FALSE(brick->GetComponent<Recorder>()->sawStepInProgress);
  EXPECT_FALSE(ball->GetComponent<Recorder>()->sawStepInProgress);
}

TEST_F(ContactsTest, EntryIsReportedInTheStepThatMovesIntoContact) {
  Body("floor", {0, 0}, true);
  GameObject* ball = Body("ball", {0, 1.3f}, false);
  ball->AddComponent<Mover>()->velocity = {0, -10};  // 0.2 per step: apart at 1.1, overlapping at 0.9
  FixedStep(1);
  EXPECT_TRUE(journal.empty());
  FixedStep(1);
  EXPECT_EQ(Count("ball enter floor"), 1) << "moved in FixedUpdate, detected and dispatched in the same step";
}

TEST_F(ContactsTest, SolidPairsGetCollisionsWithPointAndNormal) {
  GameObject* wall = Body("wall", {0, 0}, false);
  // The boxes overlap by 0.1 along x but fully along y, so the shallow way out is along x and the
  // expected normal has no doubt about its axis.
  GameObject* cell = Body("cell", {0.9f, 0}, false);
  FixedStep(1);
  EXPECT_EQ(Count("wall hit cell"), 1);
  EXPECT_EQ(Count("cell hit wall"), 1);
  const Collision2D& c = cell->GetComponent<Recorder>()->lastCollision;
  EXPECT_EQ(c.collider->gameObject(), wall);
  ASSERT_GT(c.contactCount, 0);
  EXPECT_NEAR(c.normal.x, 1.0f, 1e-4f);  // pushes the cell away from the wall
  // Each side receives the normal pointing towards itself, so the wall sees the opposite sign of
  // what the cell sees.
  EXPECT_NEAR(wall->GetComponent<Recorder>()->lastCollision.normal.x, -1.0f, 1e-4f);
  cell->transform()->SetPosition(Vector3(3, 0, 0));
  FixedStep(1);
  EXPECT_EQ(Count("cell unhit wall"), 1);
}

TEST_F(ContactsTest, TwoTriggersOverlappingStillReport) {
  Body("beam", {0, 0}, true);
  Body("bomb", {0.5f, 0.5f}, true);
  FixedStep(1);
  EXPECT_EQ(Count("beam enter bomb"), 1);
  EXPECT_EQ(Count("bomb enter beam"), 1);
}

TEST_F(ContactsTest, DestroyedObjectsAreNeverReported) {
  GameObject* pickup = Body("pickup", {0, 0}, true);
  Body("ball", {0.2f, 0}, false);
  DestroyImmediate(pickup);
  FixedStep(3);
  EXPECT_TRUE(journal.empty());

  // Two overlapping pairs, each side ready to destroy the other pair when it hears its own contact:
  // whichever pair is handed out first, the other one is never reported.
  auto pair = [&](const char* a, const char* b, float x) {
    // Only the first of the two is a trigger, which is enough for both sides to get trigger
    // callbacks instead of collisions.
    GameObject* ga = Body(a, {x, 0}, true);
    GameObject* gb = Body(b, {x + 0.3f, 0}, false);
    // Without this, both the Recorder and the Reactor would write "a enter b", and the count for a
    // reported pair would be 3 instead of 2.
    ga->GetComponent<Recorder>()->SetEnabled(false);  // the Reactor speaks for it
    return std::pair{ga, gb};
  };
  auto [a, b] = pair("a", "b", 10);
  auto [c, d] = pair("c", "d", 20);
  auto* ra = a->AddComponent<Reactor>();
  ra->victims = {c, d};
  auto* rc = c->AddComponent<Reactor>();
  rc->victims = {a, b};
  FixedStep(2);
  const int ab = Count("a enter b") + Count("b enter a");
  const int cd = Count("c enter d") + Count("d enter c");
  // Either pair may come first, but it must be reported to both sides and the other to neither. A
  // count of 1 would mean that half of a pair got through after its objects were destroyed.
  EXPECT_TRUE((ab == 2 && cd == 0) || (ab == 0 && cd == 2)) << ab << " " << cd;
  EXPECT_EQ(Count("a exit b") + Count("b exit a") + Count("c exit d") + Count("d exit c"), 0);
  journal.clear();

  // Destroyed at the end of the frame: nothing more once the frame is over.
  GameObject* late = Body("late", {40, 0}, true);
  Destroy(late);
  // The deferred destruction takes effect in this frame. Whatever it journals is dropped, so the
  // visitor placed on the same spot is judged on its own.
  FixedStep(1);
  journal.clear();
  Body("visitor", {40, 0}, false);
  FixedStep(2);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ContactsTest, ColliderSwitchedOffByAnEarlierCallbackIsNotReportedAfterwards) {
  GameObject* laser = Make("laser");
  laser->AddComponent<BoxCollider2D>(Vector2(1, 1))->SetIsTrigger(true);
  // The laser carries no Recorder, so its lines come from the Reactor alone and are not doubled.
  auto* r = laser->AddComponent<Reactor>();
  r->action = Reactor::Action::DisableOtherCollider;
  GameObject* brick = Body("brick", {0.5f, 0}, false);
  r->victim = brick;
  // The zero count for the brick relies on the laser being told first: it switches the brick's
  // collider off before the brick's own turn comes.
  FixedStep(1);
  EXPECT_EQ(Count("laser enter brick"), 1);
  EXPECT_EQ(Count("brick enter laser"), 0);
  EXPECT_EQ(Count("laser exit brick"), 0) << "not mentioned again in the dispatch that switched it off";
  // Its contacts ended when it was switched off; both hear the exit at the next dispatch.
  FixedStep(1);
  EXPECT_EQ(Count("laser exit brick"), 1);
  EXPECT_EQ(Count("brick exit laser"), 1);
  brick->GetComponent<BoxCollider2D>()->SetEnabled(true);
  // Otherwise the fresh entry would switch the brick off again and the brick would not hear it.
  r->victim = nullptr;
  FixedStep(1);
  EXPECT_EQ(Count("laser enter brick"), 2) << "switched on again: a fresh entry";
  EXPECT_EQ(Count("brick enter laser"), 1);
}

TEST_F(ContactsTest, DeactivatedObjectLeavesContactsAtOnce) {
  GameObject* ball = Body("ball", {0, 0}, false);
  Body("floor", {0.5f, 0}, true);
  FixedStep(1);
  ASSERT_EQ(Count("floor enter ball"), 1);
  ball->SetActive(false);
  // The ray ends at x = -0.1. The ball's box would start at -0.5 and the floor's starts at 0, so
  // only the ball could be hit, and no step runs before the query.
  EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {1, 0}, 2.9f));
  FixedStep(1);
  EXPECT_EQ(Count("floor exit ball"), 1);
  EXPECT_EQ(Count("ball exit floor"), 0) << "inactive objects hear nothing";
  ball->SetActive(true);
  FixedStep(1);
  EXPECT_EQ(Count("floor enter ball"), 2);
}

TEST_F(ContactsTest, LayerMatrixDecidesWhichPairsMeet) {
  constexpr int kBall = 8, kBrick = 9;
  Physics2D::IgnoreLayerCollision(kBall, kBall);
  Physics2D::IgnoreLayerCollision(kBall, kBrick);
  // Asked with the layers swapped compared with the call above, so this also checks that the
  // setting is symmetric.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kBrick, kBall));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kBrick, kBrick));
  Body("ballA", {0, 0}, true, kBall);
  Body("ballB", {0.1f, 0}, true, kBall);
  Body("brick", {0.5f, 0.5f}, false, kBrick);
  FixedStep(2);
  EXPECT_TRUE(journal.empty());

  // Turned back on at run time: the overlapping pair begins.
  Physics2D::IgnoreLayerCollision(kBall, kBrick, false);
  FixedStep(1);
  EXPECT_EQ(Count("ballA enter brick"), 1);
  EXPECT_EQ(Count("ballB enter brick"), 1);
  EXPECT_EQ(Count("ballA enter ballB"), 0);

  // An object moved to another layer is filtered again.
  GameObject* c = Body("other", {0, 0}, false, kBrick);
  FixedStep(1);
  EXPECT_EQ(Count("other enter ballA"), 1);
  journal.clear();
  // Moved away and stepped first so that the old contact ends. Coming back on the ball layer would
  // then count as a new entry if the filter let it through.
  c->transform()->SetPosition(Vector3(20, 0, 0));
  FixedStep(1);
  c->SetLayer(kBall);
  c->transform()->SetPosition(Vector3(0, 0, 0));
  FixedStep(1);
  EXPECT_EQ(Count("other enter ballA"), 0);
}

TEST_F(ContactsTest, ResizingWhileOverlappingKeepsTheContact) {
  GameObject* brick = Body("brick", {0, 0}, false);
  Body("ball", {0.6f, 0}, true);
  FixedStep(1);
  ASSERT_EQ(Count("ball enter brick"), 1);
  // A squeeze: the brick shrinks by 10% and comes back, still overlapping the ball.
  brick->transform()->SetLocalScale(Vector3(0.9f, 0.9f, 1));
  // The half widths now add up to 0.45 + 0.5 = 0.95, still more than the 0.6 between the centres.
  FixedStep(1);
  brick->transform()->SetLocalScale(Vector3(1, 1, 1));
  brick->GetComponent<BoxCollider2D>()->SetSize(Vector2(1.1f, 1.1f));
  FixedStep(1);
  EXPECT_EQ(Count("ball enter brick"), 1);
  EXPECT_EQ(Count("ball exit brick"), 0);
  // Shrunk clear of the ball: a real exit.
  brick->GetComponent<BoxCollider2D>()->SetSize(Vector2(0.1f, 0.1f));
  // Now 0.05 + 0.5 = 0.55 is less than 0.6, so the boxes are apart along x.
  FixedStep(1);
  EXPECT_EQ(Count("ball exit brick"), 1);
}

TEST_F(ContactsTest, CollidersOnOneObjectIgnoreEachOther) {
  GameObject* cell = Body("cell", {0, 0}, false);
  cell->AddComponent<BoxCollider2D>(Vector2(3, 3))->SetIsTrigger(true);  // its clearing area
  FixedStep(1);
  EXPECT_TRUE(journal.empty());
  // At 1.2 the brick misses the cell's own box, which reaches only 0.5 + 0.5 = 1, but lies inside
  // the reach of the clearing area, 1.5 + 0.5 = 2. The single entry therefore comes from the
  // trigger.
  Body("brick", {1.2f, 0}, false);
  FixedStep(1);
  EXPECT_EQ(Count("cell enter brick"), 1);
}

}  // namespace

namespace {

// Counts what one ball of a heap hears.
class BallProbe : public ComponentOf<BallProbe> {
 public:
  // Kept per ball because the journal cannot tell the balls apart: they all share one name, so a
  // total of 1000 could hide one ball counted twice and another missed.
  int pickups = 0, floors = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    if (other.name() == "pickup") ++pickups;
    if (other.name() == "floor") ++floors;
  }
};

// Ball radius is 0.5 * 0.25 = 0.125. The pickup spans y from 1.5 to 2.5, and the scaled floor
// spans -2.25 to -1.75, so the heap at the origin starts clear of both.
TEST_F(ContactsTest, AHeapOfBallsFormsNoPairsAmongItselfAndEachBallStillMeetsTriggers) {
  constexpr int kBall = 8, kBalls = 1000;
  Physics2D::IgnoreLayerCollision(kBall, kBall);
  Body("pickup", {0, 2}, true);
  GameObject* floor = Body("floor", {0, -2}, true);
  floor->transform()->SetLocalScale(Vector3(10, 0.5f, 1));
  std::vector<GameObject*> balls;
  for (int i = 0; i < kBalls; ++i) {
    GameObject* ball = Make("ball");
    ball->SetLayer(kBall);
    ball->transform()->SetLocalScale(Vector3(0.25f, 0.25f, 1));
    ball->AddComponent<CircleCollider2D>(0.5f);
    ball->AddComponent<BallProbe>();
    ball->AddComponent<Mover>();
    balls.push_back(ball);
  }
  auto& world = PhysicsWorld::Current();
  FixedStep(3);
  // Without the layer filter, 1000 balls in one place would make 1000 * 999 / 2 = 499500 pairs.
  EXPECT_EQ(world.contactCount(), 0u) << "every ball lies on every other: not one pair may form";

  // Up through the pickup, all together.
  for (GameObject* b : balls) b->GetComponent<Mover>()->velocity = {0, 5};
  size_t most = 0;
  // At 0.1 per step the balls rise from 0 to 4, clearing the pickup once they pass 2.625.
  for (int i = 0; i < 40; ++i) {
    FixedStep();
    // Sampled after each step, because the peak occurs in the middle of the climb and is gone by
    // the end.
    most = std::max(most, world.contactCount());
  }
  EXPECT_LE(most, static_cast<size_t>(kBalls)) << "only ball-pickup pairs";
  EXPECT_EQ(Count("pickup enter ball"), kBalls);

  // Back to the heap at once, then down onto the floor.
  for (GameObject* b : balls) {
    // A jump from 4 to 0 over the pickup must not count as touching it; the per-ball check of one
    // pickup below would catch that.
    b->transform()->SetPosition(Vector3(0, 0, 0));
    b->GetComponent<Mover>()->velocity = {0, -5};
  }
  // 20 steps of 0.1 bring the balls down to y = -2, into the floor they first touch just below
  // -1.625.
  FixedStep(20);
  EXPECT_EQ(Count("floor enter ball"), kBalls);
  for (GameObject* b : balls) {
    const BallProbe* p = b->GetComponent<BallProbe>();
    // ASSERT stops at the first wrong ball instead of printing up to a thousand failures.
    ASSERT_EQ(p->pickups, 1);
    ASSERT_EQ(p->floors, 1);
  }
}

}  // namespace
