// The balls of a replayed volley share what their rays met only where they stand exactly where an
// earlier ball stood; a ball that leaves a path starts a branch the balls behind it can follow.
#include <gtest/gtest.h>

#include "bots/bot_flight_memo.h"

using Corvane::Volleyra::BallMotion;
using volleyra_app::FlightMemo;
using volleyra_app::MemoStep;

namespace {

BallMotion At(float x, float dx) {
  BallMotion m;
  m.position = {x, 0, 0};
  m.direction = {dx, 1, 0};
  m.speed = 5;
  return m;
}

// A recorded step whose answer is told apart by its count.
MemoStep Step(const BallMotion& m, uint16_t mark) {
  MemoStep s;
  s.motion = m;
  s.answer.count = mark;
  return s;
}

int MarkOf(const MemoStep* s) { return s ? s->answer.count : -1; }

}  // namespace

TEST(FlightMemoTest, BallsShareAPathUntilOneLeavesItAndFollowTheBranchItStarted) {
  FlightMemo memo;
  memo.Reset(4);
  for (int s = 0; s < 3; ++s) {
    ASSERT_EQ(memo.Find(0, s, At(s, 0)), nullptr);
    memo.Record(0, s, Step(At(s, 0), static_cast<uint16_t>(10 + s)));
  }
  // Ball 1 follows, then stands elsewhere at step 2 and records a branch of its own.
  EXPECT_EQ(MarkOf(memo.Find(1, 0, At(0, 0))), 10);
  EXPECT_EQ(MarkOf(memo.Find(1, 1, At(1, 0))), 11);
  EXPECT_EQ(memo.Find(1, 2, At(2, 0.5f)), nullptr);
  memo.Record(1, 2, Step(At(2, 0.5f), 21));
  memo.Record(1, 3, Step(At(3, 0.5f), 22));
  // Ball 2 left where ball 1 did: it takes up ball 1's branch and what lies ahead on it.
  EXPECT_EQ(MarkOf(memo.Find(2, 0, At(0, 0))), 10);
  EXPECT_EQ(MarkOf(memo.Find(2, 1, At(1, 0))), 11);
  EXPECT_EQ(MarkOf(memo.Find(2, 2, At(2, 0.5f))), 21);
  EXPECT_EQ(MarkOf(memo.Recorded(2, 3)), 22);
  EXPECT_EQ(memo.Recorded(2, 4), nullptr);
  // Ball 3 stays on the first path; a point that only compares equal (-0 for 0) is not the same.
  EXPECT_EQ(MarkOf(memo.Find(3, 0, At(0, 0))), 10);
  EXPECT_EQ(MarkOf(memo.Find(3, 1, At(1, 0))), 11);
  EXPECT_EQ(MarkOf(memo.Recorded(3, 2)), 12);
  EXPECT_EQ(memo.Find(3, 2, At(2, -0.0f)), nullptr);
  // A fresh volley forgets it all.
  memo.Reset(1);
  EXPECT_EQ(memo.Find(0, 0, At(0, 0)), nullptr);
}
