// Bricks: the colour rule, hits, the squeeze and the one-time destruction.
#include "play_fixture.h"

namespace playtest {
namespace {

using namespace Corvane::Volleyra;
using platform::Color;

// Alpha is left out of the comparison. The tolerance absorbs the rounding of blended colours such
// as a half-way Lerp.
void ExpectColor(const Color& a, const Color& b) {
  EXPECT_NEAR(a.r, b.r, 1e-4f);
  EXPECT_NEAR(a.g, b.g, 1e-4f);
  EXPECT_NEAR(a.b, b.b, 1e-4f);
}

class PlayCellTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    gm().StartGame();
    ClearBoard();
  }
  Color emissionOf(Cell* c) { return c->bodyRenderer()->material()->GetColor("_EmissionColor"); }

 public:
  // Public because the TEST_F bodies are derived classes that name &PlayCellTest::OnDestroyed
  // through the base, which C++ refuses for a protected member.
  int destroyedEvents = 0;
  void OnDestroyed(IHitableByBall*) { ++destroyedEvents; }
};

TEST_F(PlayCellTest, ColourFollowsTheNumberAlongTheRamp) {
  const std::vector<Color> colors = {{0.1f, 0.2f, 0.3f, 1}, {0.9f, 0.8f, 0.7f, 1}, {1, 0, 0, 1}, {0, 1, 0, 1},
                                     {0, 0, 1, 1}};
  const std::vector<Color> emission = {{0.01f, 0, 0, 1}, {0.02f, 0, 0, 1}, {0.03f, 0, 0, 1}, {0.04f, 0, 0, 1},
                                       {0.05f, 0, 0, 1}};
  struct Case {
    int count;
    Color color;
    int emissionBand;  // -1: the template's emission is kept
  };
  // With a step of 10, count 5 blends colours 0 and 1 at 5/10, while 10 to 19 fall in band 1 and
  // show colour 2 with emission 2. Count 39 is band 3 and uses the last entry, 4. From 40 on there
  // is no emission entry left to take.
  const Case cases[] = {
      {-1, colors[0], 1},  // below zero: the start of the ramp
      {0, colors[0], 1},
      {5, Color::Lerp(colors[0], colors[1], 0.5f), 1},
      {9, Color::Lerp(colors[0], colors[1], 0.9f), 1},
      {10, colors[2], 2},  // higher bands are flat, one colour ahead
      {19, colors[2], 2},
      {20, colors[3], 3},
      {29, colors[3], 3},
      {30, colors[4], 4},  // the last band's blend is already at its end
      {39, colors[4], 4},
      {40, colors[4], -1},  // past the ramp: the emission stays as it was
      {250, colors[4], -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count);
    Cell* cell = PlaceBrick(0, 0, 1);
    // Read ahead of SetColors, since it is the expected value for the rows past the ramp.
    const Color before = emissionOf(cell);
    // Written straight to the field, so that SetColors is what turns the number into a look here.
    cell->_count = c.count;
    cell->SetColors(colors, emission, 10);
    ExpectColor(cell->Color(), c.color);
    // The sign test comes first: -1 must select the saved emission and never index the vector.
    ExpectColor(emissionOf(cell), c.emissionBand < 0 ? before : emission[c.emissionBand]);
  }
}

TEST_F(PlayCellTest, SetCountShowsTheNumberButCountsNothing) {
  Cell* cell = PlaceBrick(1, 1, 7);
  // SetCount changes the text alone, so label and number may differ (3 against 7). Count sets
  // both.
  cell->SetCount(3);
  EXPECT_EQ(cell->label()->text, "3");
  EXPECT_EQ(cell->_count, 7);
  cell->Count(12);
  EXPECT_EQ(cell->_count, 12);
  EXPECT_EQ(cell->label()->text, "12");
}

TEST_F(PlayCellTest, HitsTakeTheBallsDamageSqueezeAndRecolour) {
  // Starts in the second colour band and stays in it after one hit: that band shows colour 2 flat.
  const int start = gm().colorStep + 2;
  Cell* cell = PlaceBrick(2, 1, start);
  Ball* ball = player().balls[0].get();
  ball->BallDamage = 1;
  // Copied before the hit, as the squeeze changes this same scale and must come back to it.
  const platform::Vector3 rest = cell->bodyRenderer()->transform()->localScale();
  cell->BallHit(ball);
  EXPECT_EQ(cell->_count, start - 1);
  EXPECT_EQ(cell->label()->text, std::to_string(start - 1));
  ExpectColor(cell->Color(), gm().cellColors[2]);
  Step(2);
  EXPECT_LT(cell->bodyRenderer()->transform()->localScale().x, rest.x);
  // The squeeze may take off at most a tenth of the resting size; the small extra term allows for
  // float rounding.
  EXPECT_GE(cell->bodyRenderer()->transform()->localScale().x, rest.x * 0.9f - 1e-4f);
  StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(cell->bodyRenderer()->transform()->localScale().x, rest.x);
  ball->BallDamage = 2;
  cell->BallHit(ball);
  // One hit of 1 and one of 2 take three in total, so the damage is read from the ball at each
  // hit.
  EXPECT_EQ(cell->_count, start - 3);
}

TEST_F(PlayCellTest, ADoubleDamageHitOnOneGoesBelowZeroAndDestroysOnce) {
  Cell* cell = PlaceBrick(3, 1, 1);
  cell->SubscribeOnDestroyedByBall(static_cast<PlayCellTest*>(this), &PlayCellTest::OnDestroyed);
  // The Ref turns false when the object is destroyed, so the end of the test can ask about it
  // without using the raw cell pointer.
  platform::Ref<platform::GameObject> go = cell->gameObject();
  Ball* ball = player().balls[0].get();
  ball->BallDamage = 2;
  cell->BallHit(ball);
  // The number is not clamped: 1 - 2 gives -1, and the ramp then answers with its first colour.
  EXPECT_EQ(cell->_count, -1);
  EXPECT_EQ(cell->label()->text, "-1");
  EXPECT_FALSE(cell->label()->gameObject()->activeSelf());
  ExpectColor(cell->Color(), gm().cellColors[0]);
  EXPECT_EQ(destroyedEvents, 1);
  // The brick leaves the list at the hit itself, although its object lives on until the shrink is
  // over.
  EXPECT_TRUE(gm().cells().empty());
  EXPECT_EQ(Character::Instantiate->lastTrigger(), "Fire");
  // No ball can touch it while it shrinks; a late laser does nothing more.
  EXPECT_FALSE(board.brickTemplates[0]->gameObject() == go.get());
  // Both calls come before the wait below, while the object still exists. Neither may raise the
  // event again.
  cell->ImmediateDestruction();
  cell->BallHit(ball);
  EXPECT_EQ(destroyedEvents, 1);
  StepSeconds(0.4f);
  EXPECT_FALSE(go);
}

TEST_F(PlayCellTest, ImmediateDestructionIgnoresTheNumber) {
  Cell* cell = PlaceBrick(4, 2, 30, CellType::Triangle90);
  cell->SubscribeOnDestroyedByBall(static_cast<PlayCellTest*>(this), &PlayCellTest::OnDestroyed);
  platform::Ref<platform::GameObject> go = cell->gameObject();
  auto* poly = go->GetComponent<platform::PolygonCollider2D>();
  ASSERT_NE(poly, nullptr);
  cell->ImmediateDestruction();
  EXPECT_EQ(destroyedEvents, 1);
  // The collider goes off at once, not at the end of the shrink, so balls pass through the
  // vanishing brick. The number stays at 30 because this path does not count down.
  EXPECT_FALSE(poly->enabled());
  EXPECT_EQ(cell->_count, 30);
  StepSeconds(0.4f);
  EXPECT_FALSE(go);
}

}  // namespace
}  // namespace playtest
