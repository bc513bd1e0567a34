#pragma once
// The elemental: a cloud of floating glowing shards that forms an orb between its arms, shakes it
// and throws it at the hero.
#include <vector>

#include "platform/render/renderer_base.h"
#include "story/ElementBullet.h"
#include "story/MonsterBehaviour.h"

class Elemental : public platform::ComponentOf<Elemental, MonsterBehaviour> {
 public:
  // The core glows in the level's colour at this strength: stronger, its rim clips to white.
  static constexpr float kCoreGlow = 0.6f;
  float CamShakeDuration = 0.6f, CamShakeStrength = 0.25f, CamShakeRandomness = 90.0f;
  int CamShakeVibra = 20;
  platform::Ref<ElementBullet> Bullet;
  platform::Ref<platform::Transform> BulletHoldingPos;
  platform::Ref<platform::ParticleSystem> Dust;
  float bulletShakeDur = 2.0f;
  float bulletShakeStreng = 0.01f;
  int bulletShakeVibrato = 90;
  float CamCreateBulletShakeDuration = 1.5f;
  float CamCreateBulletShakeStrength = 0.05f;
  int CamCreateBulletShakeRandomness = 90;
  float CamDeathShakeDuration = 1.0f;
  float CamDeathShakeStrength = 0.3f;
  int CamDeathShakeRandomness = 90;
  platform::Ref<platform::RendererBase> Renderer;
  platform::Ref<platform::RendererBase> SpawRenderer;
  std::vector<platform::Color> Colors;

  void Update() override;

  void SetColor(int colorInd) override;
  void SpawShakeCam();
  void CreateBullet();
  void BulletCreateShake();
  void ReleaseBullet();
  void DeathShakeCam();

  ElementBullet* heldBullet() const { return currentBullet.get(); }

  std::vector<std::pair<std::string, size_t>> ColorLists() const override;
  const platform::OperationTable* Operations() const override;

 private:
  platform::Ref<ElementBullet> currentBullet;
};
