/*
 * Drives particle systems on the test engine's stepped clock and checks live counts, play state,
 * colours and positions. Most tests take a system that a helper has silenced and emptied, so the
 * particles they count come from the rate, bursts or Emit calls set in the test itself. The
 * template test builds its system directly, because playing on being added is what it checks. The
 * gradient test needs no engine and evaluates colours alone.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

using namespace platform;

namespace {

class ParticleTest : public testsupport::EngineTest {
 protected:
  // Returns a stopped, empty system, so nothing appears until the test calls Play or Emit. Speed,
  // shape and the other modules keep their defaults; a test that depends on them must set them.
  ParticleSystem* Make1(float rate, float lifetime) {
    auto* ps = Make("FX")->AddComponent<ParticleSystem>();
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);  // it played on being added
    ps->main.startLifetime = lifetime;
    ps->emission.rateOverTime = rate;
    return ps;
  }
};

TEST_F(ParticleTest, RateOverTimeEmitsSteadilyUpToTheLifetime) {
  ParticleSystem* ps = Make1(50, 1.0f);
  EXPECT_FALSE(ps->isPlaying());
  // A stopped system ignores its rate: ten steps at 50 a second still give no particles.
  Step(10);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  StepSeconds(0.5f);
  EXPECT_NEAR(ps->particleCount(), 25, 2);
  // After one lifetime births and deaths balance at rate x lifetime.
  StepSeconds(1.5f);
  EXPECT_NEAR(ps->particleCount(), 50, 3);
  // The torch switch: rate 0 lets the flame die out while the system keeps playing.
  ps->emission.rateOverTime = 0;
  // 1.1 s is just over the 1 s lifetime, so even a particle born right before the switch is gone.
  StepSeconds(1.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, BurstsOneShotAndStop) {
  ParticleSystem* ps = Make1(0, 0.5f);
  ps->main.loop = false;
  ps->main.duration = 1.0f;
  // Each burst is a time in seconds and a count. With a 0.5 s lifetime the first 30 are still
  // alive when the 10 at 0.2 s join them, hence 40 shortly after 0.25 s.
  ps->emission.bursts = {{0.0f, 30}, {0.2f, 10}};
  ps->Play();
  Step();
  EXPECT_EQ(ps->particleCount(), 30);
  StepSeconds(0.25f);
  EXPECT_EQ(ps->particleCount(), 40);
  // Not looping: once the duration is over and the last particle gone, it stops by itself.
  StepSeconds(1.5f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());

  ps->main.loop = true;
  ps->Play();
  // Playing again after the stop starts from time zero, so the burst at 0 fires anew and gives 30.
  Step();
  ps->Stop();  // stops emitting; live particles finish
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 30);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ColourOverLifetimeAndCustomDataTint) {
  ParticleSystem* ps = Make1(0, 2.0f);
  ps->main.startColor = Color{1, 1, 1, 1};
  ps->colorOverLifetime.enabled = true;
  Gradient fade;
  fade.SetKeys({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {0, 1}});
  ps->colorOverLifetime.color = fade;
  ps->Emit(1);
  // 1 s of a 2 s lifetime evaluates the gradient at 0.5: halfway from red to blue with alpha
  // halfway from 1 to 0, so (0.5, 0, 0.5, 0.5).
  ps->Simulate(1.0f);  // half its life
  Color mid = ps->ParticleColor(ps->particles()[0]);
  EXPECT_NEAR(mid.r, 0.5f, 1e-4f);
  EXPECT_NEAR(mid.b, 0.5f, 1e-4f);
  EXPECT_NEAR(mid.a, 0.5f, 1e-4f);

  // The first custom-data stream in colour mode tints on top.
  ps->customData.enabled = true;
  ps->customData.SetMode(ParticleSystemCustomData::Custom1, ParticleSystemCustomDataMode::Color);
  ps->customData.SetColor(ParticleSystemCustomData::Custom1, MinMaxGradient(Gradient(Color::green(), Color::green())));
  Color tinted = ps->ParticleColor(ps->particles()[0]);
  EXPECT_NEAR(tinted.r, 0.0f, 1e-4f);
  EXPECT_NEAR(tinted.g, 0.0f, 1e-4f);  // red-blue mix times pure green
  // The tint multiplies channel by channel: blue 0.5 from the fade times 0.5 here gives 0.25.
  ps->customData.SetColor(ParticleSystemCustomData::Custom1, MinMaxGradient(Color{1, 1, 0.5f, 1}));
  EXPECT_NEAR(ps->ParticleColor(ps->particles()[0]).b, 0.25f, 1e-4f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindLocalOnesFollow) {
  ParticleSystem* local = Make1(0, 5.0f);
  // Without speed or shape the particle stays where it was emitted, so its x can change only
  // through the emitter's move.
  local->main.startSpeed = 0.0f;
  local->shape.enabled = false;
  ParticleSystem* world = Make1(0, 5.0f);
  world->main.startSpeed = 0.0f;
  world->shape.enabled = false;
  world->main.simulationSpace = ParticleSystemSimulationSpace::World;
  local->Emit(1);
  world->Emit(1);
  local->transform()->SetPosition({3, 0, 0});
  world->transform()->SetPosition({3, 0, 0});
  Matrix4x4 lm = local->transform()->localToWorldMatrix(), wm = world->transform()->localToWorldMatrix();
  EXPECT_NEAR(local->ParticleWorldPosition(local->particles()[0], lm).x, 3, 1e-5f);
  EXPECT_NEAR(world->ParticleWorldPosition(world->particles()[0], wm).x, 0, 1e-5f);
}

TEST_F(ParticleTest, PlayReachesChildrenAndCapsAtMaxParticles) {
  ParticleSystem* parent = Make1(1000, 10.0f);
  parent->main.maxParticles = 100;
  auto* childGo = Make("Child", parent->transform());
  auto* child = childGo->AddComponent<ParticleSystem>();
  // The child is stopped first so that its playing below can come only from the parent's Play.
  child->Stop();
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  StepSeconds(1.0f);
  // 1000 a second reaches the cap of 100 in about 0.1 s, and with a 10 s lifetime none has died,
  // so the count is exact.
  EXPECT_EQ(parent->particleCount(), 100);
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleTest, TemplateCopiesStartFreshAndPlayOnAwake) {
  GameObject* tpl = scene().CreateTemplate("Spark");
  auto* ps = tpl->AddComponent<ParticleSystem>();
  ps->emission.rateOverTime = 100;
  GameObject* copy = Instantiate(*tpl);
  auto* live = copy->GetComponent<ParticleSystem>();
  EXPECT_TRUE(live->isPlaying());
  StepSeconds(0.1f);
  EXPECT_GT(live->particleCount(), 5);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(GradientEval, BlendFixedAndClamp) {
  Gradient g;
  g.SetKeys({{Color::black(), 0}, {Color::white(), 0.5f}, {Color::red(), 1}}, {{1, 0}});
  EXPECT_NEAR(g.Evaluate(0.25f).g, 0.5f, 1e-5f);
  EXPECT_NEAR(g.Evaluate(0.75f).g, 0.5f, 1e-5f);
  EXPECT_EQ(g.Evaluate(-3), Color::black());
  g.mode = GradientMode::Fixed;
  // Fixed mode takes the next key's colour without mixing: 0.25 lies before the key at 0.5, so
  // white and not black.
  EXPECT_EQ(g.Evaluate(0.25f), Color::white());
}

}  // namespace
