/*
 * Emits, ages and moves particles on the CPU, and works out the colour, size and world position
 * each one shows. Update passes the frame time to Simulate, which first advances the living
 * particles, then walks the system's clock through its cycle and calls Emit for the steady rate
 * and the bursts. Play, Stop and Pause just set the flags and counters that Simulate reads. Random
 * choices come from one generator per system, so the order of draws is part of the result.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_registry.h"

namespace platform {

Color MinMaxGradient::Evaluate(float t, float r) const {
  switch (mode) {
    case ParticleSystemGradientMode::Color: return colorMax;
    case ParticleSystemGradientMode::TwoColors: return Color::Lerp(colorMin, colorMax, r);
    case ParticleSystemGradientMode::Gradient: return gradient.Evaluate(t);
    case ParticleSystemGradientMode::RandomColor: return gradient.Evaluate(r);
  }
  return colorMax;
}

static uint32_t NextSeed() {
  // Creation order decides the seed, so a seeded run repeats its effects exactly.
  static uint32_t counter = 0x1234567u;
  counter = counter * 1664525u + 1013904223u;
  // The low bit keeps the seed from being zero, a state the xorshift in Rand01 could never leave.
  return counter | 1u;
}

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {}

// Each module has to be named in this list: one left out would take its defaults in the copy.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : ComponentOf<ParticleSystem>(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetime(o.sizeOverLifetime),
      customData(o.customData),
      rng_(NextSeed()) {
  // A copy starts fresh: no live particles, not playing (playOnAwake starts it when enabled). Room
  // for them is made at the first emission, so a copy that never shows one takes none.
}

float ParticleSystem::Rand01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits over 2^24 fit a float exactly, so the result can be 0 but never 1.
  return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::OnEnable() {
  if (auto* r = RenderRegistry::Of(*this)) RenderRegistry::Add(r->particleSystems, this);
  if (main.playOnAwake) Play(false);
}

// Particles and play state stay, so a system disabled while playing carries on from there when
// enabled again.
void ParticleSystem::OnDisable() {
  if (auto* r = RenderRegistry::Existing(*this)) RenderRegistry::Remove(r->particleSystems, this);
}

void ParticleSystem::ApplyPlayToChildren(int what) {
  Transform* t = transform();
  if (!t) return;
  for (Transform* child : t->children()) {
    // The calls below pass false because this loop already covers the descendants; otherwise each
    // system found would start a walk of its own.
    for (ParticleSystem* ps : child->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
      switch (what) {
        case 0: ps->Play(false); break;
        case 1: ps->Stop(false); break;
        case 2: ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); break;
        case 3: ps->Clear(false); break;
        case 4: ps->Pause(false); break;
      }
    }
  }
}

void ParticleSystem::Play(bool withChildren) {
  // A paused system resumes where it was, a stopped or no longer emitting one restarts its cycle,
  // and one still emitting is left alone. Particles alive from an earlier run stay.
  if (paused_) {
    paused_ = false;
  } else if (!playing_ || !emitting_) {
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    delayLeft_ = main.startDelay.Evaluate(Rand01());
    burstFired_.assign(emission.bursts.size(), 0);
  }
  if (withChildren) ApplyPlayToChildren(0);
}

// With plain StopEmitting, living particles play out, since Simulate keeps ageing them. Dropping
// the pause is what lets them move again.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  playing_ = false;
  emitting_ = false;
  paused_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
  if (withChildren) ApplyPlayToChildren(behavior == ParticleSystemStopBehavior::StopEmittingAndClear ? 2 : 1);
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren) ApplyPlayToChildren(3);
}

void ParticleSystem::Pause(bool withChildren) {
  if (playing_) paused_ = true;
  if (withChildren) ApplyPlayToChildren(4);
}

void ParticleSystem::Emit(int count) {
  // Particles only show: with nothing ever drawn, none are made.
  if (Engine::Current().gameWorkOnly()) return;
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // Particles over the limit are dropped, not queued: Simulate has already taken them off its
  // carry.
  if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
  Particle p;
  Vector3 pos, dir{0, 0, 1};
  if (shape.enabled) {
    float r = shape.radius;
    switch (shape.shapeType) {
      case ParticleSystemShapeType::Sphere:
      case ParticleSystemShapeType::Hemisphere: {
        // An even z together with a ring radius of sqrt(1 - z * z) spreads directions evenly over
        // the sphere; z = 0.6 gives s = 0.8.
        float z = Rand01() * 2.0f - 1.0f, a = Rand01() * Mathf::PI * 2.0f, s = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {s * std::cos(a), s * std::sin(a), z};
        if (shape.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::fabs(dir.z);
        // The cube root fills the volume evenly: half the radius holds an eighth of the ball, so a
        // draw of 0.125 lands there.
        pos = dir * (r * std::cbrt(Rand01()));
        break;
      }
      case ParticleSystemShapeType::Cone: {
        float a = Rand01() * Mathf::PI * 2.0f, d = std::sqrt(Rand01());
        Vector2 disc{std::cos(a) * d, std::sin(a) * d};
        pos = {disc.x * r, disc.y * r, 0};
        // Directions spread with the distance from the centre, as a cone's surface does.
        float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        // At 45 degrees spread is 1, so a rim particle leaves along (1, 0, 1) normalized and a
        // central one straight ahead. The clamp stops short of 90, where the tangent has no limit.
        dir = Vector3{disc.x * spread, disc.y * spread, 1}.normalized();
        break;
      }
      case ParticleSystemShapeType::Box:
        pos = {(Rand01() - 0.5f) * shape.scale.x, (Rand01() - 0.5f) * shape.scale.y, (Rand01() - 0.5f) * shape.scale.z};
        dir = {0, 0, 1};
        break;
      case ParticleSystemShapeType::Circle: {
        float a = Rand01() * Mathf::PI * 2.0f, d = std::sqrt(Rand01());
        dir = {std::cos(a), std::sin(a), 0};
        pos = dir * (d * r);
        break;
      }
    }
  }
  // The floor keeps age / lifetime a valid division. Constant curves use up a draw too, so making
  // one random leaves the later draws in place.
  p.lifetime = std::max(1e-3f, main.startLifetime.Evaluate(Rand01()));
  float speed = main.startSpeed.Evaluate(Rand01());
  p.startSize = main.startSize.Evaluate(Rand01());
  p.rotation = main.startRotation.Evaluate(Rand01());
  // A gradient start colour follows the system's time through its duration, as the editor shows it.
  p.startColor = main.startColor.Evaluate(main.duration > 0 ? time_ / main.duration : 0.0f, Rand01());
  // Kept for life, so a randomly picked colour does not flicker from frame to frame.
  p.random = Rand01();
  p.position = pos;
  p.velocity = dir * speed;
  // Converted once at birth, so later moves of the object leave the particle behind. Velocity is
  // turned but not scaled.
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    if (Transform* t = transform()) {
      p.position = t->TransformPoint(pos);
      p.velocity = t->rotation() * p.velocity;
    }
  }
  if (particles_.capacity() == 0) particles_.reserve(64);
  particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  dt *= main.simulationSpeed;

  // Age and move what is alive; dead particles are swapped out (order does not matter).
  Vector3 gravity{0, -9.81f * main.gravityModifier, 0};
  if (main.simulationSpace == ParticleSystemSimulationSpace::Local) {
    // Local particles turn with the object, so gravity is turned back to keep pulling down in the
    // world.
    if (Transform* t = transform()) gravity = Quaternion::Inverse(t->rotation()) * gravity;
  }
  const float dragKeep = main.drag > 0 ? std::max(0.0f, 1.0f - main.drag * dt) : 1.0f;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // i stays put, so the particle moved into this slot still gets its own step.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.velocity *= dragKeep;
    p.position += p.velocity * dt;
    ++i;
  }

  if (!playing_ || !emitting_) {
    // A finished one-shot system stops playing once its last particle is gone.
    if (!emitting_ && particles_.empty()) playing_ = false;
    return;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // Time past the delay is still used: 0.02 left and a step of 0.05 leave 0.03 to emit in.
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  float remaining = dt;
  while (remaining > 0 && emitting_) {
    float duration = std::max(1e-3f, main.duration);
    // Steps are cut at the end of the cycle: with duration 1, time 0.9 and 0.3 to go, 0.1 ends
    // this cycle and 0.2 opens the next.
    float step = std::min(remaining, duration - time_);
    float from = time_, to = time_ + step;
    if (emission.enabled) {
      // Fractions carry over, so low rates still emit: at 10 per second and 0.016 s steps, the
      // seventh reaches 1.12, emits one and keeps 0.12.
      emitCarry_ += emission.rateOverTime.Evaluate(Rand01()) * step;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= n;
      Emit(n);
      for (size_t b = 0; b < emission.bursts.size(); ++b) {
        const ParticleBurst& burst = emission.bursts[b];
        if (burstFired_.size() < emission.bursts.size()) burstFired_.resize(emission.bursts.size(), 0);
        for (;;) {
          int fired = burstFired_[b];
          if (burst.cycleCount > 0 && fired >= burst.cycleCount) break;
          float at = burst.time + fired * std::max(1e-3f, burst.repeatInterval);
          // A cycle fires when it falls in [from, to), so one landing exactly on `to` waits for
          // the next step. The interval's floor makes `at` advance, which ends the loop even when
          // cycleCount is 0.
          if (at >= to || at < from - 1e-6f) {
            if (at < from - 1e-6f) { burstFired_[b]++; continue; }  // missed while delayed: skip
            break;
          }
          Emit(burst.count);
          burstFired_[b]++;
        }
      }
    }
    time_ = to;
    remaining -= step;
    if (time_ >= duration - 1e-6f) {
      if (main.loop) {
        time_ = 0;
        burstFired_.assign(emission.bursts.size(), 0);
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
  float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
  Color c = p.startColor;
  if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(t, p.random);
  if (customData.enabled && customData.modes[0] == ParticleSystemCustomDataMode::Color)
    c = c * customData.colors[0].Evaluate(t, p.random);
  return c;
}

float ParticleSystem::ParticleSize(const Particle& p) const {
  if (!sizeOverLifetime.enabled) return p.startSize;
  float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
  // Halfway through life, with start 1, end 0 and startSize 2, the size is 1.
  return p.startSize * (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t);
}

Vector3 ParticleSystem::ParticleWorldPosition(const Particle& p, const Matrix4x4& localToWorld) const {
  // EmitOne already placed these in the world; the matrix would apply the object's transform
  // twice.
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
  return localToWorld.MultiplyPoint3x4(p.position);
}

}  // namespace platform
