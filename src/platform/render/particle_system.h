#pragma once
// ParticleSystem: a CPU particle emitter with the usual modules (main, emission with bursts, shape,
// colour over lifetime, size over lifetime, custom data). Particles are simulated in Update with the
// scaled frame time and drawn as camera-facing quads with the ParticleSystemRenderer's material on the
// same object (additive soft dots when there is none). The colour of a particle is
// startColor x colourOverLifetime(age) x custom-data stream 1 colour(age), so a custom-data gradient
// tints the whole effect.
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/gradient.h"
#include "platform/render/particle_system_renderer.h"

namespace platform {

struct MinMaxCurve {
  float constantMin = 0, constantMax = 0;
  bool random = false;
  MinMaxCurve() = default;
  MinMaxCurve(float c) : constantMin(c), constantMax(c) {}  // NOLINT: a constant reads as a number
  MinMaxCurve(float a, float b) : constantMin(a), constantMax(b), random(true) {}
  float constant() const { return constantMax; }
  float Evaluate(float random01) const {
    return random ? constantMin + (constantMax - constantMin) * random01 : constantMax;
  }
};

enum class ParticleSystemGradientMode { Color, TwoColors, Gradient, RandomColor };

struct MinMaxGradient {
  ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
  Color colorMin = Color::white(), colorMax = Color::white();
  Gradient gradient;
  MinMaxGradient() = default;
  MinMaxGradient(Color c) : colorMin(c), colorMax(c) {}  // NOLINT
  MinMaxGradient(Color a, Color b) : mode(ParticleSystemGradientMode::TwoColors), colorMin(a), colorMax(b) {}
  MinMaxGradient(Gradient g) : mode(ParticleSystemGradientMode::Gradient), gradient(std::move(g)) {}  // NOLINT
  Color color() const { return colorMax; }
  // `t` is the position along a gradient (age / lifetime); `random01` picks between two colours or,
  // in RandomColor mode, a point of the gradient.
  Color Evaluate(float t, float random01 = 0) const;
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box, Circle };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemCustomData { Custom1 = 0, Custom2 = 1 };
enum class ParticleSystemCustomDataMode { Disabled, Color };

struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycleCount = 1;         // 0: every repeatInterval for ever
  float repeatInterval = 0.5f;
};

class ParticleSystem : public ComponentOf<ParticleSystem> {
 public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    MinMaxCurve startDelay = 0.0f;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    MinMaxCurve startRotation = 0.0f;  // degrees, in the view plane
    MinMaxGradient startColor;
    float gravityModifier = 0.0f;
    float drag = 0.0f;  // velocity lost per second, as a fraction
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool playOnAwake = true;
    int maxParticles = 1000;
  } main;
  struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
  } emission;
  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25.0f;  // cone half-angle, degrees
    float radius = 1.0f;
    Vector3 scale = Vector3::one();  // box size
  } shape;
  struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color;
  } colorOverLifetime;
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.0f, end = 0.0f;  // size multiplier at birth and at death, linear between
  } sizeOverLifetime;
  struct CustomDataModule {
    bool enabled = false;
    void SetMode(ParticleSystemCustomData stream, ParticleSystemCustomDataMode mode) { modes[Index(stream)] = mode; }
    ParticleSystemCustomDataMode GetMode(ParticleSystemCustomData stream) const { return modes[Index(stream)]; }
    void SetColor(ParticleSystemCustomData stream, MinMaxGradient g) { colors[Index(stream)] = std::move(g); }
    const MinMaxGradient& GetColor(ParticleSystemCustomData stream) const { return colors[Index(stream)]; }
    ParticleSystemCustomDataMode modes[2] = {ParticleSystemCustomDataMode::Disabled, ParticleSystemCustomDataMode::Disabled};
    MinMaxGradient colors[2];

   private:
    static int Index(ParticleSystemCustomData s) { return s == ParticleSystemCustomData::Custom2 ? 1 : 0; }
  } customData;

  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age = 0, lifetime = 1;
    float startSize = 1, rotation = 0;
    Color startColor;
    float random = 0;  // per particle, for random colours along gradients
  };

  // Particles only show (and none are made in an engine that never draws, see Emit).
  static constexpr uint8_t kShowOnlyCallbacks = kUpdate;
  ParticleSystem();
  ParticleSystem(const ParticleSystem& o);

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Emits `count` particles now, whether playing or not.
  void Emit(int count);
  // Advances the simulation by `dt` seconds (Update does this with the frame time).
  void Simulate(float dt);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // What a particle looks like now.
  Color ParticleColor(const Particle& p) const;
  float ParticleSize(const Particle& p) const;
  Vector3 ParticleWorldPosition(const Particle& p, const Matrix4x4& localToWorld) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitOne();
  void ApplyPlayToChildren(int what);
  float Rand01();

  std::vector<Particle> particles_;
  float time_ = 0;        // position inside the current cycle
  float delayLeft_ = 0;
  float emitCarry_ = 0;
  std::vector<int> burstFired_;  // per burst: cycles fired in this loop of the duration
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  uint32_t rng_;
};

}  // namespace platform
