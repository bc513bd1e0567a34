#pragma once
// The board's feedback, from pools made once at build time: bursts of sparks in a brick's colour,
// short flashes, floating "+1" labels and a small kick of the board camera. Nothing is created
// or freed while playing, however many balls are flying.
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"

namespace volleyra_app {

// Designer tuning of the feedback (templates.json, "effects").
struct BoardEffectSettings {
  int burstParticles = 16;
  float burstSpeed = 5.5f;
  float burstLifetime = 0.45f;
  float burstSize = 0.2f;
  float flashSeconds = 0.16f;
  float flashSize = 1.7f;
  float hitFlashSeconds = 0.1f;
  float hitFlashAmount = 0.6f;  // how far a hit brick goes towards white
  float kickStrength = 0.16f;   // in pitches
  float kickSeconds = 0.28f;
  float floatSeconds = 0.75f;
  float floatRise = 0.9f;  // in pitches
  int trailLength = 4;
  int glowFromCount = 20;  // bricks at or above this number glow
};

class BoardEffects : public platform::ComponentOf<BoardEffects> {
 public:
  // Update only plays the flashes and rising numbers, which headless frames never start; the
  // camera's kick (LateUpdate) moves what the pointer is read through, so it always runs.
  static constexpr uint8_t kShowOnlyCallbacks = kUpdate;
  // A handle, so it reads null once the board is gone (tests build many boards).
  static inline platform::Ref<BoardEffects> instance;

  // Makes the pools under this object on `layer`; `pitch` scales every effect to the board.
  void Build(const BoardEffectSettings& settings, float pitch, int layer, platform::Transform* boardCamera);

  void Burst(platform::Vector3 at, platform::Color color);
  void Flash(platform::Vector3 at, platform::Color color, float size = 1.0f);
  // `text` must stay short (it is copied into a label without allocating).
  void FloatText(platform::Vector3 at, const char* text, platform::Color color);
  void Kick(float strength = 1.0f);

  // The playing field in world units, between the walls' inner edges and from the floor up.
  void SetField(platform::Rect field) { field_ = field; }
  platform::Rect field() const { return field_; }

  const BoardEffectSettings& settings() const { return settings_; }
  float pitch() const { return pitch_; }
  bool kicking() const { return kickLeft_ > 0; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

 private:
  static bool DrawsNothing();  // a headless engine doing game work only
  struct FlashSlot {
    platform::Ref<platform::GameObject> object;
    platform::MaterialPtr material;
    platform::Color color;
    float age = 1e9f, size = 1;
  };
  struct FloatSlot {
    platform::Ref<platform::TextMesh> label;
    platform::Color color;
    platform::Vector3 from;
    float age = 1e9f;
  };

  BoardEffectSettings settings_;
  float pitch_ = 1;
  platform::Rect field_{0, 0, 0, 0};
  std::vector<platform::Ref<platform::ParticleSystem>> bursts_;
  std::vector<FlashSlot> flashes_;
  std::vector<FloatSlot> floats_;
  size_t nextBurst_ = 0, nextFlash_ = 0, nextFloat_ = 0;
  platform::Ref<platform::Transform> camera_;
  platform::Vector3 cameraRest_;
  float kickLeft_ = 0, kickAmount_ = 0;
};

}  // namespace volleyra_app
