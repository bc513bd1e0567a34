#pragma once
// What the five monster behaviours share: the link to the Enermy core, the answers to its Attack
// and GetHit events, the win at the end of the death clip and the turn step of every attack.
// Each monster adds its own clip operations and colouring.
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/gradient.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer_base.h"
#include "story/Enermy.h"

class MonsterBehaviour : public platform::Component {
 public:
  MonsterBehaviour() = default;
  MonsterBehaviour(const MonsterBehaviour& o) : platform::Component(o), Enermy(o.Enermy) {}

  platform::Ref<::Enermy> Enermy;

  // Tints the monster for a colour index.
  virtual void SetColor(int colorInd) = 0;
  // Answer to Enermy.Attack: raise "Atk" while the monster lives.
  void Attack();
  // Answer to Enermy.GetHit: play "GetHit", lose one point, and "Death" at 0. A dead monster
  // ignores further hits.
  void GetHit();
  // End of the death clip: the hero wins.
  void Finish();

  // The colour lists this monster indexes with the level's colour index, for the level checks.
  virtual std::vector<std::pair<std::string, size_t>> ColorLists() const = 0;

  // The turn steps this fight has made (one per attack).
  int turnSteps() const { return turnSteps_; }

  // Listens to the enemy core and takes the fight's colours (the dragon starts its glide instead).
  void Start() override;
  void OnDestroy() override;

 protected:
  void SubscribeToEnermy();
  // Next board turn, or the start of the game on the first attack of a fight. Only the first call
  // per attack counts, so an attack replayed after a hit reaction never brings two rows.
  void TurnStep();
  void ClearAtk();
  void ShakeCam(float duration, float strength, float randomness, int vibrato);
  static void LightTorches();
  platform::Animator* anim() const;
  // Replaces `effect` by a live copy under the hero's hit-effect point. The copy goes with the
  // monster, so fights do not pile effects up on the hero.
  void AttachHitEffectToHero(platform::Ref<platform::ParticleSystem>& effect);
  // Custom-data gradient of an effect and of its first child.
  static void TintHitEffect(platform::ParticleSystem* effect, const platform::Gradient& g);
  static void SetEffectScale(platform::ParticleSystem* effect, platform::Vector3 s);
  static void Play(const platform::Ref<platform::ParticleSystem>& ps);
  static void Play(const platform::Ref<platform::AudioSource>& audio);
  // The colouring the alien, the rhinoceros and the golem share: the emission of the body's second
  // material at colour index c (index 0 keeps the built look), and the hit effect's gradient at the
  // fight's colour index.
  void TintBodyAndHitEffect(int c, platform::RendererBase* body, const std::vector<platform::Color>& colors,
                            const std::vector<platform::Gradient>& hitEffectColors, platform::ParticleSystem* hitEffect);
  // The gradient at colour index c, or null with a logged error.
  template <class T>
  const T* At(const std::vector<T>& list, int c, const char* what) const {
    if (c >= 0 && c < static_cast<int>(list.size())) return &list[c];
    platform::Debug::LogError(gameObject()->name() + "." + what + ": no entry for colour index " + std::to_string(c));
    return nullptr;
  }

 private:
  platform::Ref<platform::GameObject> attachedEffect_;
  bool turnStepDue_ = false;
  int turnSteps_ = 0;
};

// The operations every monster offers to its clips, for the tables of the five classes.
#define MONSTER_COMMON_OPS(T)                                   \
  platform::OperationTable::Op("Attack", &T::Attack),           \
      platform::OperationTable::Op("GetHit", &T::GetHit),       \
      platform::OperationTable::Op("Finish", &T::Finish),       \
      platform::OperationTable::Op("SetColor", &T::SetColor)
