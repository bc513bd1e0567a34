// The fight itself: projectiles landing once, hits after death, the monsters' turn steps, the
// camera's shakes and follow step, and the endless scene motions.
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/anim/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"
#include "story/Alient.h"
#include "story/Bullet.h"
#include "story/CameraManager.h"
#include "story/Character.h"
#include "story/DataManager.h"
#include "story/ElementBullet.h"
#include "story/Elemental.h"
#include "story/ScaleShake.h"
#include "story/RotationShake.h"

using namespace platform;

namespace {

// Idle; Attack (1 s) with the two blows at 0.3 s and 0.6 s; GetHit (0.4 s); Death (1 s) ending in Finish.
const char* kMonsterController = R"({
  "parameters": [{"name": "Atk", "type": "bool"}],
  "layers": [{"defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Attack", "clip": "Attack"},
               {"name": "GetHit", "clip": "GetHit"}, {"name": "Death", "clip": "Death"}],
    "transitions": [
      {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Atk", "mode": "if"}]},
      {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "GetHit", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Attack", "length": 1, "events": [{"time": 0.3, "function": "Hit1_AnimEvent"},
                                              {"time": 0.6, "function": "Hit2_AnimEvent"}]},
    {"name": "GetHit", "length": 0.4},
    {"name": "Death", "length": 1, "events": [{"time": 1, "function": "Finish"}]}]})";

// The states carry no clips, and the one transition leads from any state to Death on "Dead". Fire,
// Win and StandUp therefore change no state here, and tests read them through lastTrigger().
// Nothing leads out of Char_GetHit except "Dead", so a blow to the hero can still be seen many
// frames later.
const char* kHeroController = R"({
  "parameters": [{"name": "Atk", "type": "bool"}, {"name": "ReadySpeed", "type": "float"},
                 {"name": "Fire", "type": "trigger"}, {"name": "Dead", "type": "trigger"},
                 {"name": "Win", "type": "trigger"}, {"name": "StandUp", "type": "trigger"}],
  "layers": [{"defaultState": "Ready", "states": [{"name": "Ready"}, {"name": "Char_GetHit"}, {"name": "Death"}],
    "transitions": [{"from": "Any", "to": "Death", "conditions": [{"parameter": "Dead", "mode": "if"}]}]}]})";

// Builds the parts each fight needs (camera, hero, level data and a projectile template) in a
// fresh scene, but no monster. Tests add their own, either with SpawnAlient or by hand when they
// need other parts or colours. No board takes part, so turn steps are read from the monster's own
// counter.
class CombatTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    // Runs before anything else, because the objects below are created in the scene it prepares.
    EngineTest::SetUp();
    GameObject* camObj = Make("BattleCamera");
    // The object stays inactive until its position and its Camera are in place, so CameraManager
    // never wakes on a half-built object. The shake test later compares against the start position
    // it reports.
    camObj->SetActive(false);
    camObj->transform()->SetPosition({0, 2, -10});
    camObj->AddComponent<Camera>();
    cam = camObj->AddComponent<CameraManager>();
    camObj->SetActive(true);

    GameObject* heroObj = Make("Hero");
    heroObj->transform()->SetPosition({-3, 0, 0});
    hero = heroObj->AddComponent<Character>();
    hero->Anim = heroObj->AddComponent<Animator>(AnimatorController::Parse(kHeroController, "hero.json"));

    GameObject* dataObj = Make("Data");
    data = dataObj->AddComponent<DataManager>();

    // A projectile template: root with the Bullet on its first child.
    bulletTemplate = scene().CreateTemplate("HeroBullet");
    // The Bullet sits on a child so that a landed shot can go while the root stays behind with the
    // trail. Tests rely on this layout when they reach the Bullet through GetChild(0).
    GameObject* flyer = scene().CreateGameObject("Flyer", bulletTemplate->transform());
    flyer->AddComponent<Bullet>()->speed = 10.0f;
    hero->Bullet = bulletTemplate;
  }

  // A live monster at `position` with `health` points and the Alient behaviour.
  Alient* SpawnAlient(Vector3 position, int health) {
    GameObject* m = Make("Alien");
    // Inactive while it is assembled: the behaviour needs its Enermy, the animator and the health
    // set before it starts.
    m->SetActive(false);
    m->transform()->SetPosition(position);
    auto* e = m->AddComponent<Enermy>();
    e->Anim = m->AddComponent<Animator>(AnimatorController::Parse(kMonsterController, "alien.json"));
    auto* a = m->AddComponent<Alient>();
    a->Enermy = e;
    // One gradient covers colour index 0 and nothing higher. A test that uses another index has to
    // supply longer lists, as the colour test below does.
    a->HitEffectColors = {Gradient(Color::white(), Color::red())};
    e->Health = e->MaxHealth = health;
    m->SetActive(true);
    data->CurrentEnermy = e;
    Step();  // behaviours subscribe when they start
    return a;
  }

  // Plain pointers into the scene, filled in by SetUp. Whatever a test expects to be destroyed is
  // watched through a Ref instead, which turns false once its object is gone.
  CameraManager* cam = nullptr;
  Character* hero = nullptr;
  DataManager* data = nullptr;
  GameObject* bulletTemplate = nullptr;
};

TEST_F(CombatTest, FiveProjectilesInOneFrameCostFivePointsAndEachLandsOnce) {
  Alient* alien = SpawnAlient({3, 0, 0}, 8);
  for (int i = 0; i < 5; ++i) hero->Fire();
  EXPECT_EQ(hero->lastTrigger(), "Fire");
  EXPECT_FLOAT_EQ(hero->weapondTarget(), hero->weapondIntensityMax);
  // The wait ends on "at most 3" rather than "exactly 3", so an overshoot reaches the equality
  // check below instead of timing out. The further second then gives any shot that might land
  // twice the time to do so: 8 points less 5 shots must stay 3.
  ASSERT_TRUE(StepUntil([&] { return alien->Enermy->Health <= 3; }, 3.0f));
  StepSeconds(1.0f);
  EXPECT_EQ(alien->Enermy->Health, 3);
}

TEST_F(CombatTest, AProjectileExactlyOneUnitAwayHasNotLandedYet) {
  Alient* alien = SpawnAlient({3, 0, 0}, 5);
  // The monster stands at x = 3 and the shot at x = 2, a distance of exactly 1. Landing needs a
  // distance strictly below 1, so this shot must wait, while at x = 2.01 the distance is 0.99 and
  // it lands.
  GameObject* shot = Instantiate(*bulletTemplate, Vector3{2, 0, 0}, Quaternion::identity());
  auto* b = shot->transform()->GetChild(0)->gameObject()->GetComponent<Bullet>();
  b->speed = 0.0f;  // stays put
  b->Target = alien->Enermy;
  Step(5);
  EXPECT_EQ(alien->Enermy->Health, 5);
  EXPECT_FALSE(b->isLanded());
  b->transform()->SetPosition({2.01f, 0, 0});
  Step(3);  // at least one physics step
  EXPECT_EQ(alien->Enermy->Health, 4);
}

// A landed shot goes at once, while its copy's root stays long enough for the trail it carried
// to fade where it was left.
TEST_F(CombatTest, ALandedShotLeavesItsTrailToFadeForSevenSeconds) {
  Alient* alien = SpawnAlient({3, 0, 0}, 5);
  // Added to the template before it is copied, so the shot made below carries a trail of its own
  // under its flyer.
  GameObject* trailObj = scene().CreateGameObject("Trail", bulletTemplate->transform()->GetChild(0));
  auto* trailTemplate = trailObj->AddComponent<ParticleSystem>();
  // World space leaves the motes where they were emitted instead of dragging them along with the
  // shot. With a lifetime of half a second, the last of them is gone half a second after emission
  // stops.
  trailTemplate->main.simulationSpace = ParticleSystemSimulationSpace::World;
  trailTemplate->main.startLifetime = 0.5f;
  trailTemplate->emission.rateOverTime = 100.0f;

  Ref<GameObject> root(Instantiate(*bulletTemplate, Vector3{0, 0, 0}, Quaternion::identity()));
  Ref<Bullet> flyer(root->transform()->GetChild(0)->gameObject()->GetComponent<Bullet>());
  Ref<ParticleSystem> trail(flyer->GetComponentInChildren<ParticleSystem>());
  flyer->Target = alien->Enermy;
  ASSERT_TRUE(StepUntil([&] { return alien->Enermy->Health == 4; }, 2.0f));
  ASSERT_TRUE(trail);
  EXPECT_FALSE(trail->isEmitting());
  EXPECT_GT(trail->particleCount(), 0);  // motes still in the air
  Step();
  EXPECT_FALSE(flyer);
  ASSERT_TRUE(root);
  // The trail was a child of the flyer and would have been destroyed with it. It has to be moved
  // to the root before the flyer goes.
  EXPECT_EQ(trail->transform()->parent(), root->transform());
  // Checks both sides of the limit: about half a second before kTrailSeconds has passed the root
  // is still there, and half a second after it the root is gone, taking the trail with it.
  StepSeconds(Bullet::kTrailSeconds - 0.5f);
  EXPECT_TRUE(root);
  EXPECT_EQ(trail->particleCount(), 0);  // faded
  StepSeconds(1.0f);
  EXPECT_FALSE(root);
  EXPECT_FALSE(trail);
}

// A shot whose monster is gone (the player left the fight) has nothing to fly to: it goes, so
// such shots never pile up run after run.
TEST_F(CombatTest, AProjectileWhoseTargetIsGoneGoesAway) {
  Alient* alien = SpawnAlient({3, 0, 0}, 5);
  Ref<GameObject> shot(Instantiate(*bulletTemplate, Vector3{-3, 0, 0}, Quaternion::identity()));
  shot->transform()->GetChild(0)->gameObject()->GetComponent<Bullet>()->Target = alien->Enermy;
  // Shows first that the shot stays in flight while its target lives, so its disappearance below
  // can be put down to the lost target.
  Step(10);
  ASSERT_TRUE(shot);
  Destroy(alien->gameObject());
  Step(3);
  EXPECT_FALSE(shot);
}

TEST_F(CombatTest, HitsAfterDeathAreIgnoredAndTheDeathClipEndsInTheWin) {
  Alient* alien = SpawnAlient({3, 0, 0}, 1);
  Ref<Enermy> e = alien->Enermy;
  // One point of health and two hits: the first kills, and the second must not take the health to
  // -1.
  e->GetHit.Invoke();
  e->GetHit.Invoke();
  EXPECT_EQ(e->Health, 0);
  EXPECT_TRUE(e->Anim->GetCurrentAnimatorStateInfo().IsName("Death"));
  Step(30);
  // A restarted Death clip would jump back to time 0, so an unchanged time after the late hit
  // proves that nothing was replayed.
  float t = e->Anim->GetCurrentAnimatorStateInfo().normalizedTime;
  e->GetHit.Invoke();  // a late projectile restarts nothing
  EXPECT_EQ(e->Health, 0);
  EXPECT_FLOAT_EQ(e->Anim->GetCurrentAnimatorStateInfo().normalizedTime, t);
  // A dead monster does not attack either.
  e->Attack.Invoke();
  EXPECT_FALSE(e->Anim->GetBool("Atk"));
  // The 30 steps plus this second take the one-second Death clip past its end, where its Finish
  // event brings the hero's win and opens level 2.
  StepSeconds(1.0f);
  EXPECT_EQ(hero->lastTrigger(), "Win");
  EXPECT_EQ(data->HighestLevel, 2);
}

TEST_F(CombatTest, TheAlienBringsTheNextTurnWithItsFirstBlow) {
  Alient* alien = SpawnAlient({3, 0, 0}, 10);
  alien->Enermy->Attack.Invoke();
  EXPECT_TRUE(alien->Enermy->Anim->GetBool("Atk"));
  // The blows fall at 0.3 s and 0.6 s, and the checks stand around them at 0.2, 0.35 and 0.65 s.
  // The first blow makes the turn step and hits the hero; the second clears Atk.
  StepSeconds(0.2f);
  EXPECT_EQ(alien->turnSteps(), 0);
  StepSeconds(0.15f);  // past the first blow
  EXPECT_EQ(alien->turnSteps(), 1);
  EXPECT_TRUE(hero->Anim->GetCurrentAnimatorStateInfo().IsName("Char_GetHit"));
  EXPECT_TRUE(alien->Enermy->Anim->GetBool("Atk"));  // the second blow is still to come
  StepSeconds(0.3f);
  EXPECT_EQ(alien->turnSteps(), 1);
  // Atk has to be cleared before the clip ends at 1 s. If it were still set, the controller would
  // go from Idle straight into another attack.
  EXPECT_FALSE(alien->Enermy->Anim->GetBool("Atk"));
  StepSeconds(1.0f);
  EXPECT_TRUE(alien->Enermy->Anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(CombatTest, AHitBetweenTheBlowsNeverBringsASecondTurn) {
  Alient* alien = SpawnAlient({3, 0, 0}, 10);
  alien->Enermy->Attack.Invoke();
  StepSeconds(0.4f);  // first blow landed
  ASSERT_EQ(alien->turnSteps(), 1);
  alien->Enermy->GetHit.Invoke();  // the reaction cuts the attack short; it plays again afterwards
  // The reaction lasts 0.4 s, then Idle finds Atk still set and the attack starts over, passing
  // its first blow a second time. That blow must not count again, and the replay's second blow
  // clears Atk about 1 s after the hit, well within these 3 s.
  StepSeconds(3.0f);
  EXPECT_EQ(alien->turnSteps(), 1);
  EXPECT_FALSE(alien->Enermy->Anim->GetBool("Atk"));
}

TEST_F(CombatTest, OverlappingShakesEndExactlyAtTheStartPosition) {
  Vector3 start = cam->startPosition();
  cam->ShakeCam(0.5f, 0.6f, 90.0f, 30);
  StepSeconds(0.2f);
  // This shake begins while the first may still hold the camera off its place. If it took the
  // current position as its point of return, the camera would end displaced, hence the exact
  // comparison with the start position below.
  cam->ShakeCam(0.8f, 0.4f, 90.0f, 30);
  StepSeconds(0.1f);
  EXPECT_NE(cam->transform()->position(), start);
  StepSeconds(1.0f);
  EXPECT_EQ(cam->transform()->position(), start);
}

TEST_F(CombatTest, FollowStepTurnsTowardsTheEnemyAndStopsWhenItIsGone) {
  Alient* alien = SpawnAlient({6, 2, 0}, 10);
  cam->lookSpeed = 1000.0f;  // lookSpeed x frame time >= 1: one frame snaps onto the view point
  cam->StartLookEnermy = true;
  Step();
  // From the camera at (0, 2, -10) to the monster at (6, 2, 0) the offset is (6, 0, 10). A dot
  // product of 1 between unit vectors means the camera looks straight along it.
  Vector3 toEnemy = (alien->transform()->position() - cam->transform()->position()).normalized();
  EXPECT_NEAR(Vector3::Dot(cam->transform()->forward(), toEnemy), 1.0f, 1e-4f);

  cam->lookSpeed = 2.0f;
  Destroy(alien->gameObject());
  Step();
  // Read one step after the monster is destroyed, so the following ten frames must add no turn at
  // all.
  Quaternion kept = cam->transform()->rotation();
  Step(10);
  EXPECT_EQ(cam->transform()->rotation(), kept);
}

TEST_F(CombatTest, AnElementalOrbLandsOnTheHeroOnce) {
  GameObject* orbTemplate = scene().CreateTemplate("Orb");
  auto* orbT = orbTemplate->AddComponent<ElementBullet>();
  orbT->colors = {Color::red(), Color::blue()};
  GameObject* m = Make("Elemental");
  m->SetActive(false);
  m->transform()->SetPosition({3, 0, 0});
  auto* e = m->AddComponent<Enermy>();
  e->Health = 5;
  e->Anim = m->AddComponent<Animator>(AnimatorController::Parse(kMonsterController, "elemental.json"));
  auto* el = m->AddComponent<Elemental>();
  el->Enermy = e;
  el->Bullet = orbT;
  el->Colors = {Color::white(), Color::green()};
  // Set before activation, because the behaviour recolours the orb template when it starts.
  e->SetCorlorIndex = 1;
  m->SetActive(true);
  Step();
  EXPECT_EQ(orbT->ColorInd, 1);  // the template was recoloured, even for the copies to come
  el->CreateBullet();
  ElementBullet* orb = el->heldBullet();
  ASSERT_NE(orb, nullptr);
  EXPECT_EQ(orb->ColorInd, 1);
  // A held orb must not land, however long it waits; it flies at the hero once ReleaseBullet lets
  // it go.
  StepSeconds(0.5f);
  EXPECT_FALSE(hero->Anim->GetCurrentAnimatorStateInfo().IsName("Char_GetHit"));
  el->ReleaseBullet();
  EXPECT_EQ(el->turnSteps(), 0);  // no attack was asked for
  // A landed orb is destroyed at the end of its frame: watch it through a Ref.
  Ref<ElementBullet> orbRef(orb);
  // Either outcome counts as landed, since the orb may already be destroyed by the time the
  // condition is tested. Reading isLanded() without testing the Ref first would touch a dead
  // object.
  ASSERT_TRUE(StepUntil([&] { return !orbRef || orbRef->isLanded(); }, 3.0f));
  EXPECT_TRUE(hero->Anim->GetCurrentAnimatorStateInfo().IsName("Char_GetHit"));
}

TEST_F(CombatTest, AnOrbLeftHeldStaysBehindUntilItsTimeRunsOut) {
  GameObject* orbTemplate = scene().CreateTemplate("Orb");
  auto* orbT = orbTemplate->AddComponent<ElementBullet>();
  orbT->colors = {Color::red()};
  GameObject* m = Make("Elemental");
  m->SetActive(false);
  auto* e = m->AddComponent<Enermy>();
  e->Health = 5;
  auto* el = m->AddComponent<Elemental>();
  el->Enermy = e;
  el->Bullet = orbT;
  // The holding point is a child of the monster, so moving the monster moves the held orb too.
  // That is how the test tells the held orb from the one left behind.
  el->BulletHoldingPos = Make("Hold", m->transform())->transform();
  m->SetActive(true);
  Step();
  el->CreateBullet();
  Ref<ElementBullet> first(el->heldBullet());
  StepSeconds(1.0f);
  el->CreateBullet();  // a replayed attack forms a second orb
  ASSERT_NE(el->heldBullet(), first.get());
  m->transform()->SetPosition({0, 3, 0});
  StepSeconds(0.5f);
  EXPECT_EQ(el->heldBullet()->transform()->position(), (Vector3{0, 3, 0}));  // the new one follows
  EXPECT_EQ(first->transform()->position(), Vector3::zero());               // the old one stays
  // Adds up to 7.1 s since the first orb was formed (1.0 + 0.5 + 5.6), by which time it must have
  // removed itself although it was never released.
  StepSeconds(5.6f);
  EXPECT_FALSE(first);
}

TEST_F(CombatTest, ColourIndexZeroKeepsTheBodyButTintsTheHitEffect) {
  GameObject* fxObj = scene().CreateTemplate("HitFx");
  auto* fx = fxObj->AddComponent<ParticleSystem>();
  GameObject* m = Make("Alien");
  m->SetActive(false);
  auto* e = m->AddComponent<Enermy>();
  auto* a = m->AddComponent<Alient>();
  a->Enermy = e;
  GameObject* bodyObj = Make("Body", m->transform());
  bodyObj->AddComponent<MeshFilter>();
  auto* body = bodyObj->AddComponent<MeshRenderer>();
  // Two slots, because the monster's colour goes into the emission of the second material; the
  // first is plain skin.
  auto skin = Material::Create(), glow = Material::Create();
  glow->SetColor("_EmissionColor", Color{0.1f, 0.1f, 0.1f, 1});
  body->SetSharedMaterials({skin, glow});
  a->Renderer = body;
  a->HitEffect = fx;
  a->Colors = {Color::red(), Color::green()};
  a->HitEffectColors = {Gradient(Color::white(), Color::red()), Gradient(Color::white(), Color::green())};
  m->SetActive(true);

  // Colors[0] is red, yet the body keeps its own 0.1 grey glow: index 0 stands for the look the
  // monster was built with. The hit effect has no such exception and takes gradient 0.
  a->SetColor(0);
  EXPECT_EQ(body->sharedMaterials()[1]->emissionColor(), (Color{0.1f, 0.1f, 0.1f, 1}));
  EXPECT_EQ(fx->customData.GetMode(ParticleSystemCustomData::Custom1), ParticleSystemCustomDataMode::Color);
  // Both gradients start white, so they are told apart by their end colour at 1.0.
  EXPECT_EQ(fx->customData.GetColor(ParticleSystemCustomData::Custom1).gradient.Evaluate(1.0f), Color::red());

  e->SetCorlorIndex = 1;
  a->SetColor(1);
  EXPECT_EQ(body->sharedMaterials()[1]->emissionColor(), Color::green());
  EXPECT_TRUE(body->sharedMaterials()[1]->IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(glow->emissionColor(), (Color{0.1f, 0.1f, 0.1f, 1}));  // the shared material is left alone
  EXPECT_EQ(fx->customData.GetColor(ParticleSystemCustomData::Custom1).gradient.Evaluate(1.0f), Color::green());
}

TEST_F(CombatTest, ALateBlowDoesNotRaiseAFallenHero) {
  hero->Death();
  // The Dead trigger needs a step to carry the animator into Death; a hit before that would test a
  // hero still standing.
  Step();
  ASSERT_TRUE(hero->Anim->GetCurrentAnimatorStateInfo().IsName("Death"));
  hero->GetHit();
  Step();
  EXPECT_TRUE(hero->Anim->GetCurrentAnimatorStateInfo().IsName("Death"));
}

TEST_F(CombatTest, WeaponGlowFollowsTheSmoothStepAndFadesAfterTheWait) {
  hero->weapondIntensityDuration = 1.0f;  // jumps to the target in one frame
  hero->Fire();
  Step();
  EXPECT_FLOAT_EQ(hero->weapondIntensity(), hero->weapondIntensityMax);
  hero->StartFire(false);
  hero->Fire();  // firing again inside the wait: the wait still fades it when it ends
  // The wait begun by StartFire(false) ends between the two checks: at 0.3 s the glow is still
  // full, at 0.7 s it is back at the minimum.
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(hero->weapondIntensity(), hero->weapondIntensityMax);
  StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(hero->weapondIntensity(), hero->weapondIntensityMin);
  hero->weapondIntensityDuration = 0.0f;  // frozen
  // Raises the target again, but with a duration of 0 the intensity must not move towards it.
  hero->weapondGlowOn();
  Step(5);
  EXPECT_FLOAT_EQ(hero->weapondIntensity(), hero->weapondIntensityMin);
}

TEST_F(CombatTest, AScaleShakeDisabledMidLegFinishesTheLegThenJumpsBack) {
  GameObject* g = Make("Button");
  g->SetActive(false);
  g->transform()->SetLocalScale({1, 1, 1});
  auto* s = g->AddComponent<ScaleShake>();
  s->A = {1.2f, 1.2f, 1.2f};
  s->B = {0.9f, 0.9f, 0.9f};
  s->Duaration = 0.5f;
  g->SetActive(true);
  // Half of the first leg, from 1 towards 1.2 in 0.5 s. At 0.45 s an even movement would reach
  // 1.18, whereas a shake stopped by the disabling would remain near 1.1.
  StepSeconds(0.25f);
  s->SetEnabled(false);
  StepSeconds(0.2f);
  EXPECT_GT(g->transform()->localScale().x, 1.1f);  // the leg runs on
  // Now 0.65 s in, past the end of the leg: the scale is back at exactly 1 instead of heading for
  // B. The last second shows that no further leg begins.
  StepSeconds(0.2f);
  EXPECT_EQ(g->transform()->localScale(), Vector3::one());
  StepSeconds(1.0f);
  EXPECT_EQ(g->transform()->localScale(), Vector3::one());
}

}  // namespace
