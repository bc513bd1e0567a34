/*
 * Runs the elemental's throw: CreateBullet makes an orb from the Bullet template, Update keeps it
 * at the holding point, BulletCreateShake rattles it and ReleaseBullet hands it to the hero as its
 * target. The orb's Target marks who moves it: while null this class does, afterwards the orb
 * flies itself. SetColor tints the body and the template.
 */
#include "story/Elemental.h"

#include "platform/tween/transform_tweens.h"
#include "story/Character.h"

void Elemental::Update() {
  ElementBullet* b = currentBullet.get();
  if (b && !b->Target && BulletHoldingPos) b->transform()->SetPosition(BulletHoldingPos->position());
}

void Elemental::SetColor(int c) {
  if (c != 0)
    if (const platform::Color* col = At(Colors, c, "Colors"))
      for (platform::RendererBase* r : {Renderer.get(), SpawRenderer.get()}) {
        if (!r) continue;
        platform::MaterialPtr m = r->material();
        m->SetColor("_EmissionColor", *col * kCoreGlow);
        m->EnableKeyword("_EMISSION");
      }
  // Runs for index 0 too, unlike the body tint above. Colouring the template rather than the held
  // orb prepares the copies CreateBullet makes later.
  if (ElementBullet* tmpl = Bullet.get()) tmpl->ChangeColor(c);
}

void Elemental::SpawShakeCam() {
  ShakeCam(CamShakeDuration, CamShakeStrength, CamShakeRandomness, CamShakeVibra);
  LightTorches();
  Play(Dust);
}

void Elemental::CreateBullet() {
  ElementBullet* tmpl = Bullet.get();
  if (!tmpl) return;
  // Set on the template before Instantiate, so that it is in place when the copy is made.
  tmpl->owner = Enermy;
  // With no holding point the orb appears at the monster's root, and Update leaves it there.
  platform::Transform* at = BulletHoldingPos.get() ? BulletHoldingPos.get() : transform();
  // An older orb still held stays behind until its own time runs out.
  currentBullet = platform::Instantiate(*tmpl, at->position(), tmpl->transform()->rotation());
  if (ElementBullet* b = currentBullet.get()) {
    // Scaled to nothing first, so the orb is seen growing to size 3 over three seconds.
    b->transform()->SetLocalScale(platform::Vector3::zero());
    platform::DOScale(b->transform(), platform::Vector3{3, 3, 3}, 3.0f);
  }
}

void Elemental::BulletCreateShake() {
  // Shakes the holding point, not the orb: Update copies the point's position to the held orb, so
  // the shake reaches it that way.
  if (platform::Transform* hold = BulletHoldingPos.get())
    platform::DOShakePosition(hold, bulletShakeDur, bulletShakeStreng, bulletShakeVibrato, 90.0f, false, true);
  ShakeCam(CamCreateBulletShakeDuration, CamCreateBulletShakeStrength,
           static_cast<float>(CamCreateBulletShakeRandomness), 90);
}

void Elemental::ReleaseBullet() {
  // If there is no hero, Target stays null and the orb remains held, yet the attack is still
  // cleared and the turn still stepped.
  if (ElementBullet* b = currentBullet.get()) b->Target = Character::Instantiate;
  ClearAtk();
  TurnStep();
}

void Elemental::DeathShakeCam() {
  ShakeCam(CamDeathShakeDuration, CamDeathShakeStrength, static_cast<float>(CamDeathShakeRandomness), 90);
  Play(Dust);
}

std::vector<std::pair<std::string, size_t>> Elemental::ColorLists() const {
  std::vector<std::pair<std::string, size_t>> lists{{"Colors", Colors.size()}};
  if (ElementBullet* b = Bullet.get()) {
    lists.push_back({"Bullet.colors", b->colors.size()});
    // ImpactEff is indexed by the same colour index as the orb's colours, so its length is
    // reported with them.
    lists.push_back({"Bullet.ImpactEff", b->ImpactEff.size()});
  }
  return lists;
}

const platform::OperationTable* Elemental::Operations() const {
  using Op = platform::OperationTable;
  static const Op table{MONSTER_COMMON_OPS(Elemental), Op::Op("SpawShakeCam", &Elemental::SpawShakeCam),
                        Op::Op("CreateBullet", &Elemental::CreateBullet),
                        Op::Op("BulletCreateShake", &Elemental::BulletCreateShake),
                        Op::Op("ReleaseBullet", &Elemental::ReleaseBullet),
                        Op::Op("DeathShakeCam", &Elemental::DeathShakeCam)};
  return &table;
}
