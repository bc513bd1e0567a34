// A volley end to end on the real board: aiming, release, ball spacing, the label, landing, the
// launcher's return, the end of the turn and the input rules around it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "board/Utils.h"
#include "play_fixture.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics2d.h"

namespace playtest {
namespace {

using namespace Corvane::Volleyra;
using platform::Vector3;

Vector3 AimAt(float degreesFromUp, float length = 3.0f) {
  const float r = degreesFromUp * platform::Mathf::Deg2Rad;
  return Vector3(std::sin(r), std::cos(r), 0) * length;
}

bool AnyBallMoving(Player& p) {
  for (auto& b : p.balls)
    if (b && b->Speed() > 0) return true;
  return false;
}

TEST_F(PlayTest, NewGameLaysTheFirstLineAndWaitsForTheAim) {
  StartNewGame();
  // The first line is generated on an empty board: bricks in every column but one.
  int bricks = 0;
  for (auto& item : gm().cells())
    if (item && item->GetComponent<Cell>()) ++bricks;
  EXPECT_EQ(bricks, gm().numberOfColumn - 1);
  EXPECT_EQ(player().balls.size(), 1u);
  EXPECT_TRUE(player().isSubscribed());
  ASSERT_NE(player().remainingLabel(), nullptr);
  EXPECT_EQ(player().remainingLabel()->text, "x1");
  EXPECT_TRUE(player().remainingLabel()->gameObject()->activeInHierarchy());
  EXPECT_NEAR(player().transform()->position().y, gm().bottomLimit().y, 1e-4f);
  EXPECT_FLOAT_EQ(player().transform()->localScale().x, gm().stepX);
  // The board sits between the walls, the launcher line above the floor.
  EXPECT_LT(innerLeft(), innerRight());
  EXPECT_GT(launcherY(), board.bottomWall->transform()->position().y);
}

TEST_F(PlayTest, ReleaseSendsEveryBallSpawnFrequencyApartAndTheLabelCountsDown) {
  StartNewGame();
  ClearBoard();
  for (int i = 0; i < 4; ++i) player().AddBall();
  Step();
  const float gap = player().SpawnFrequency();
  ASSERT_GT(gap, 0.0f);

  std::vector<double> left(player().balls.size(), -1);
  std::vector<std::string> labels;
  double lastBall = -1, hidden = -1;
  Drag(AimAt(20), 6, false);
  // The dots preview the aim while the finger is down.
  for (auto& d : player().dots()) EXPECT_TRUE(d->activeSelf());
  platform::InputSimulator(engine()).PointerUp();
  for (int frame = 0; frame < 600 && hidden < 0; ++frame) {
    Step();
    const double now = engine().time().time;
    for (size_t i = 0; i < left.size(); ++i)
      if (left[i] < 0 && player().balls[i]->Speed() > 0) left[i] = lastBall = now;
    const auto* label = player().remainingLabel();
    if (label->gameObject()->activeInHierarchy()) {
      if (labels.empty() || labels.back() != label->text) labels.push_back(label->text);
    } else if (lastBall >= 0 && std::all_of(left.begin(), left.end(), [](double t) { return t >= 0; })) {
      hidden = now;
    }
  }
  for (auto& d : player().dots()) EXPECT_FALSE(d->activeSelf());
  const double frame = kFrame + 1e-6;
  for (size_t i = 1; i < left.size(); ++i) EXPECT_NEAR(left[i] - left[i - 1], gap, frame) << "ball " << i;
  EXPECT_EQ(labels, (std::vector<std::string>{"x4", "x3", "x2", "x1", "x0"}));
  ASSERT_GE(hidden, 0);
  // Hidden 2 x SpawnFrequency after the last ball's own gap, i.e. 3 gaps after it left.
  EXPECT_NEAR(hidden - lastBall, 3 * gap, 2 * frame);
}

TEST_F(PlayTest, BallsHitBricksBounceAndLandWithTheLauncherBetweenTheOutermost) {
  StartNewGame();
  ClearBoard();
  Cell* target = PlaceBrick(3, 2, 50);
  for (int i = 0; i < 5; ++i) player().AddBall();
  Step();
  std::vector<float> landedAt;
  for (auto& b : player().balls)
    b->HitFloor.Subscribe(this, [&landedAt](Ball* ball) { landedAt.push_back(ball->transform()->position().x); });

  // Aim at the brick from the launcher.
  const Vector3 from = player().transform()->position();
  const Vector3 to = target->transform()->position();
  ASSERT_TRUE(Shoot((to - from).normalized() * 3.0f));

  EXPECT_LT(target->_count, 50);  // hit
  EXPECT_EQ(landedAt.size(), player().balls.size());
  for (auto& b : player().balls) {
    EXPECT_FALSE(b->IsMoving);
    EXPECT_NEAR(b->transform()->position().y, launcherY(), 1e-4f);
  }
  const auto [lo, hi] = std::minmax_element(landedAt.begin(), landedAt.end());
  EXPECT_NEAR(player().transform()->position().x, (*lo + *hi) * 0.5f, 1e-4f);
  EXPECT_TRUE(player().body()->activeSelf());
  // Gathered at the launcher within a second.
  StepSeconds(1.1f);
  for (auto& b : player().balls)
    EXPECT_NEAR(b->transform()->position().x, player().transform()->position().x, 1e-3f);
}

TEST_F(PlayTest, EachVolleyEndsTheTurnAndCallsTheMonsterOnce) {
  StartNewGame();
  ClearBoard();
  PlaceBrick(2, 1, 100);
  player().AddBall();
  player().AddBall();
  Step();
  ASSERT_EQ(gm().nTurn, 1);
  ASSERT_TRUE(Shoot(AimAt(-15)));
  StepSeconds(1.0f);
  EXPECT_EQ(turnsEnded, 1);
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(gm().nTurn, 2);
  EXPECT_FALSE(player().isSubscribed());  // the monster's blow starts the next turn

  gm().NextTurn();  // what the monster's attack does when it lands
  ASSERT_TRUE(WaitForAim());
  ASSERT_TRUE(Shoot(AimAt(25)));
  StepSeconds(1.0f);
  EXPECT_EQ(turnsEnded, 2);
  EXPECT_EQ(attacks, 2);
  EXPECT_EQ(gm().nTurn, 3);
}

// How the finger leaves the screen: lifted, or taken by the system (a cancelled touch, the window
// losing focus).
enum class Lift { Release, Cancel, FocusLost };

struct ReleaseCase {
  const char* name;
  Vector3 aim;
  bool fires;
  bool dotsStay;  // a drag too short to count leaves the preview as it was
  Lift lift = Lift::Release;
};

TEST_F(PlayTest, ShortDragsAndFlatAimsFireNothingAndKeepTheAim) {
  const ReleaseCase cases[] = {
      {"short drag", AimAt(0, 0.15f), false, true},
      {"just over the minimum", AimAt(0, 0.3f), true, false},
      {"sideways", AimAt(90), false, false},
      {"too flat", AimAt(84), false, false},
      {"too flat on the left", AimAt(-84), false, false},
      {"downwards", AimAt(150), false, false},
      {"flattest allowed", AimAt(79.9f), true, false},
      {"a good aim whose touch is cancelled", AimAt(20), false, false, Lift::Cancel},
      {"a good aim when the window loses focus", AimAt(-20), false, false, Lift::FocusLost},
  };
  StartNewGame();
  ClearBoard();
  Step();
  for (const ReleaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!player().isSubscribed()) {
      gm().NextTurn();
      ASSERT_TRUE(WaitForAim());
    }
    ClearBoard();
    for (auto& b : player().balls) b->Speed(0);
    const int before = turnsEnded;
    Drag(c.aim, 6, c.lift == Lift::Release);
    auto& input = engine().Service<platform::InputSystem>();
    if (c.lift == Lift::Cancel) input.FeedPointerCancel();
    if (c.lift == Lift::FocusLost) input.FeedReleaseAll();
    Step(3);
    EXPECT_EQ(AnyBallMoving(player()), c.fires);
    EXPECT_EQ(player().isSubscribed(), !c.fires);
    for (auto& d : player().dots()) EXPECT_EQ(d->activeSelf(), c.dotsStay);
    if (c.fires) {
      ASSERT_TRUE(StepUntil([&] { return turnsEnded > before; }, 30.0f, 0.02f));
    }
  }
}

TEST_F(PlayTest, ExactlyTheFlattestAllowedAngleIsAccepted) {
  StartNewGame();
  ClearBoard();
  Step();
  player().EndFiring(AimAt(80));
  Step(2);
  EXPECT_TRUE(AnyBallMoving(player()));
}

TEST_F(PlayTest, RepeatedSubscriptionsStartOneVolleyPerRelease) {
  StartNewGame();
  ClearBoard();
  PlaceBrick(3, 1, 100);
  player().AddBall();
  Step();
  // The shop and pause screens ask again when they close; the turn start already did.
  player().SubscribeToInputManager();
  player().SubscribeToInputManager();
  EXPECT_EQ(InputManager::swipeEndedSubscriberCount(), 1u);
  Drag(AimAt(10));
  // Mid-volley requests are refused: no second volley can start with balls in the air.
  player().SubscribeToInputManager();
  EXPECT_FALSE(player().isSubscribed());
  Drag(AimAt(-30));
  ASSERT_TRUE(StepUntil([&] { return turnsEnded > 0; }, 60.0f, 0.02f));
  StepSeconds(2.0f);
  EXPECT_EQ(turnsEnded, 1);
  EXPECT_EQ(attacks, 1);
}

TEST_F(PlayTest, ABallThatTouchesTheFloorAgainCountsOnce) {
  StartNewGame();
  ClearBoard();
  player().AddBall();
  Step();
  Ball* first = player().balls[0].get();
  Drag(AimAt(30));
  ASSERT_TRUE(StepUntil([&] { return player().stoppedBalls() == 1; }, 10.0f, 0.02f));
  ASSERT_FALSE(first->IsMoving);
  // A second floor report for a ball that already landed (the turn would otherwise never end).
  first->HitFloor.Invoke(first);
  EXPECT_EQ(player().stoppedBalls(), 1);
  ASSERT_TRUE(StepUntil([&] { return turnsEnded == 1; }, 10.0f, 0.02f));
  EXPECT_EQ(player().stoppedBalls(), 2);
}

TEST_F(PlayTest, DoubleDamageLastsOneVolley) {
  StartNewGame();
  ClearBoard();
  Cell* brick = PlaceBrick(3, 1, 40);
  auto* x2 = PlacePickup(board.x2DamageTemplate, 3, 4);
  const Vector3 aim = (x2->transform()->position() - player().transform()->position()).normalized() * 3.0f;
  ASSERT_TRUE(StepUntil([&] { return true; }, 1.0f));
  Drag(aim);
  ASSERT_TRUE(StepUntil([&] { return player().BallDamage == 2; }, 5.0f, 0.02f));
  Step(2);
  // Flying balls take the damage and the look on their next step.
  Ball* ball = player().balls[0].get();
  EXPECT_EQ(ball->BallDamage, 2);
  EXPECT_TRUE(ball->bodyRenderer()->material()->IsKeywordEnabled("_EMISSION"));
  ASSERT_TRUE(StepUntil([&] { return turnsEnded > 0; }, 60.0f, 0.02f));
  EXPECT_EQ(player().BallDamage, 1);
  EXPECT_EQ((40 - brick->_count) % 2, 0);  // every hit after the pickup took two
  Step(2);
  EXPECT_FALSE(ball->bodyRenderer()->material()->IsKeywordEnabled("_EMISSION"));
}

TEST_F(PlayTest, AddBallPickupGivesOneMoreBallNextTurn) {
  StartNewGame();
  ClearBoard();
  PlaceBrick(3, 0, 100);
  auto* pickup = PlacePickup(board.addBallTemplate, 3, 5);
  const Vector3 aim = (pickup->transform()->position() - player().transform()->position()).normalized() * 3.0f;
  Step();
  ASSERT_TRUE(Shoot(aim));
  EXPECT_EQ(gm().ballToAddCount, 1);
  EXPECT_EQ(player().balls.size(), 1u);  // not during the volley that collected it
  for (auto& item : gm().cells()) EXPECT_FALSE(item && item->GetComponent<AddBall>());
  gm().NextTurn();
  ASSERT_TRUE(WaitForAim());
  EXPECT_EQ(player().balls.size(), 2u);
  EXPECT_EQ(gm().ballToAddCount, 0);
  EXPECT_EQ(player().remainingLabel()->text, "x2");
}

TEST_F(PlayTest, CoinPickupCoinsAreSavedAtOnce) {
  StartNewGame();
  ClearBoard();
  PlaceBrick(3, 0, 100);
  auto* coin = PlacePickup(board.addCoinTemplate, 3, 5);
  const int grant = coin->Coint;
  ASSERT_GT(grant, 0);
  const int before = Utils::GetCoins();
  const Vector3 aim = (coin->transform()->position() - player().transform()->position()).normalized() * 3.0f;
  Step();
  Drag(aim);
  ASSERT_TRUE(StepUntil([&] { return Utils::GetCoins() != before; }, 5.0f, 0.02f));
  EXPECT_EQ(Utils::GetCoins(), before + grant);
  // On disk: a new run over the same data sees the balance.
  RestartEngine();
  EXPECT_EQ(Utils::GetCoins(), before + grant);
}

TEST_F(PlayTest, AnAddBallPickupBroughtOntoTheFloorSwitchesOffWithoutReward) {
  StartNewGame();
  ClearBoard();
  auto* pickup = PlacePickup(board.addBallTemplate, 2, 3);
  auto* coin = PlacePickup(board.addCoinTemplate, 4, 3);
  Step();
  const float floorY = board.bottomWall->transform()->position().y;
  for (platform::Transform* t : {pickup->transform(), coin->transform()})
    t->SetPosition(Vector3(t->position().x, floorY + 0.5f, 0));
  Step(2);
  EXPECT_FALSE(pickup->gameObject()->activeSelf());
  EXPECT_EQ(gm().ballToAddCount, 0);
  EXPECT_EQ(gm().cells().size(), 2u);  // it stays listed until the next game
  EXPECT_TRUE(coin->gameObject()->activeSelf());  // the others ignore the floor
}

TEST_F(PlayTest, APickupReachedByTwoBallsInOneStepRewardsOnce) {
  StartNewGame();
  ClearBoard();
  auto* pickup = PlacePickup(board.addBallTemplate, 3, 4);
  Step();
  // Two balls side by side arrive together.
  player().AddBall();
  Step();
  const Vector3 at = pickup->transform()->position();
  for (int i = 0; i < 2; ++i) {
    Ball* b = player().balls[i].get();
    b->transform()->SetPosition(at + Vector3(0.02f * i, -0.6f, 0));
    b->Direction(Vector3::up());
    b->Speed(6.0f);
  }
  StepSeconds(0.5f);
  EXPECT_EQ(gm().ballToAddCount, 1);
}

}  // namespace
}  // namespace playtest
