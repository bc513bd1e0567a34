/*
 * Builds the one-shot particle effects as templates: an impact that plays as soon as it wakes and
 * removes itself, and a hit effect that stays still until something starts it. Both get their
 * emitters from BurstEffect, adjust the returned systems, and put the finished hierarchy on the
 * battle layer last.
 */
#include "story/AutoDestroy.h"
#include "story/art/ArtKit.h"
#include "story/art/BattleArt.h"

using namespace platform;

namespace storyart {

GameObject* ImpactTemplate(const std::string& name, Color color, float scale) {
  GameObject* root = Engine::Current().scene().CreateTemplate(name);
  Burst flash;
  flash.count = 1;
  flash.lifetime = 0.18f;
  flash.speed = 0.0f;
  flash.size = 1.4f * scale;
  flash.color = Color{1, 1, 1, 1};
  // BurstEffect switches playOnAwake off, so each of the three layers turns it on again.
  BurstEffect(root->transform(), "Flash", flash)->main.playOnAwake = true;
  Burst sparks;
  sparks.count = 24;
  sparks.lifetime = 0.5f;
  sparks.speed = 5.0f * scale;
  sparks.size = 0.18f * scale;
  sparks.gravity = 0.6f;
  sparks.color = color;
  BurstEffect(root->transform(), "Sparks", sparks)->main.playOnAwake = true;
  Burst smoke;
  smoke.count = 8;
  smoke.lifetime = 0.9f;
  smoke.speed = 0.8f * scale;
  smoke.size = 0.7f * scale;
  smoke.color = Color{color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 0.6f};
  BurstEffect(root->transform(), "Smoke", smoke)->main.playOnAwake = true;
  // Two seconds outlast the longest layer, the smoke with its 0.9 seconds.
  root->AddComponent<AutoDestroy>()->Time = 2.0f;
  SetLayerRecursive(root);
  return root;
}

ParticleSystem* HitEffectTemplate(const std::string& name, Color core) {
  GameObject* root = Engine::Current().scene().CreateTemplate(name);
  Burst slash;
  slash.count = 30;
  slash.lifetime = 0.45f;
  slash.speed = 4.0f;
  slash.size = 0.25f;
  slash.shape = ParticleSystemShapeType::Cone;
  slash.angle = 35.0f;
  slash.color = core;
  // The root emitter: a spray of shards; its first child a bright ring.
  ParticleSystem* main = root->AddComponent<ParticleSystem>();
  root->AddComponent<ParticleSystemRenderer>(ParticleMat());
  ParticleSystem* shape = BurstEffect(root->transform(), "Template", slash);
  // The settings are copied before the ring changes below; the other way round, the root would
  // take on the ring's burst, shape, speed and size.
  main->main = shape->main;
  main->emission = shape->emission;
  main->shape = shape->shape;
  main->sizeOverLifetime = shape->sizeOverLifetime;
  main->colorOverLifetime = shape->colorOverLifetime;
  // The helper's emitter becomes the ring.
  shape->gameObject()->SetName("Ring");
  shape->emission.bursts = {ParticleBurst{0.0f, 16, 1, 0.5f}};
  shape->shape.shapeType = ParticleSystemShapeType::Circle;
  shape->shape.radius = 0.35f;
  shape->main.startSpeed = MinMaxCurve(1.5f, 2.5f);
  shape->main.startSize = MinMaxCurve(0.3f, 0.45f);
  SetLayerRecursive(root);
  return main;
}

}  // namespace storyart
