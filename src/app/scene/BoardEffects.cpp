/*
 * Plays short-lived board feedback: particle bursts, additive flashes, floating texts and a camera
 * shake. Build creates fixed pools up front, and each effect call takes the next slot in turn, so
 * an old effect is cut short when its slot comes round again. Update ages the flashes and texts
 * and hides finished ones, while LateUpdate moves the camera around its rest position. Sizes and
 * distances scale with the pitch given to Build.
 */
#include "app/scene/BoardEffects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/time.h"

namespace volleyra_app {

using platform::Color;
using platform::GameObject;
using platform::Vector3;

namespace {
constexpr int kBursts = 10, kFlashes = 8, kFloats = 8;

// Moves each channel the fraction k of the way to white and keeps alpha: 0.2 with k 0.55 becomes
// 0.64.
Color Lighter(Color c, float k) { return Color{c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
}  // namespace

void BoardEffects::Awake() { instance = this; }

void BoardEffects::OnDestroy() {
  // A newer instance may have taken over in the meantime, and must not be cleared.
  if (instance.get() == this) instance = nullptr;
  // Destroyed in the middle of a shake, it puts the camera back so the offset does not stay.
  if (auto* cam = camera_.get(); cam && kickLeft_ > 0) cam->SetPosition(cameraRest_);
}

void BoardEffects::Build(const BoardEffectSettings& settings, float pitch, int layer, platform::Transform* boardCamera) {
  settings_ = settings;
  pitch_ = pitch;
  camera_ = boardCamera;
  for (int i = 0; i < kBursts; ++i) {
    GameObject* go = GameObject::Create("Burst", transform());
    go->SetLayer(layer);
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.duration = settings.burstLifetime;
    ps->main.startLifetime = platform::MinMaxCurve(settings.burstLifetime * 0.6f, settings.burstLifetime);
    ps->main.startSpeed = platform::MinMaxCurve(settings.burstSpeed * 0.35f * pitch, settings.burstSpeed * pitch);
    ps->main.startSize = platform::MinMaxCurve(settings.burstSize * 0.5f * pitch, settings.burstSize * pitch);
    ps->main.drag = 4.0f;
    ps->main.gravityModifier = 0.6f;
    // Room for three full bursts, since an emitter can be reused while its earlier particles are
    // still alive.
    ps->main.maxParticles = settings.burstParticles * 3;
    // Particles in flight stay where they are when Burst moves the emitter for its next use.
    ps->main.simulationSpace = platform::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0.0f;
    ps->shape.shapeType = platform::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.3f * pitch;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.start = 1.0f;
    ps->sizeOverLifetime.end = 0.0f;
    bursts_.emplace_back(ps);
  }
  for (int i = 0; i < kFlashes; ++i) {
    // Each flash has its own material, because Update fades their colours separately.
    auto m = platform::Material::Create(platform::ShaderKind::Unlit, Color::white());
    m->blend = platform::BlendMode::Additive;
    GameObject* go = platform::CreatePrimitive(platform::PrimitiveType::Disc, "Flash", transform(), m);
    go->SetLayer(layer);
    go->GetComponent<platform::MeshRenderer>()->glowHalo = 0;
    go->SetActive(false);
    FlashSlot slot;
    slot.object = go;
    slot.material = m;
    flashes_.push_back(slot);
  }
  for (int i = 0; i < kFloats; ++i) {
    GameObject* go = GameObject::Create("FloatingText", transform());
    go->SetLayer(layer);
    auto* label = go->AddComponent<platform::TextMesh>();
    label->text.reserve(15);
    label->characterSize = 0.42f * pitch;
    label->outlineWidth = 0.1f;
    label->outlineColor = Color{0.02f, 0.02f, 0.06f, 0.9f};
    label->sortingOrder = 20;
    go->SetActive(false);
    FloatSlot slot;
    slot.label = label;
    floats_.push_back(slot);
  }
}

bool BoardEffects::DrawsNothing() {
  // With no current engine this answers false, so effects are shown.
  const platform::Engine* e = platform::Engine::CurrentOrNull();
  return e && e->gameWorkOnly();
}

void BoardEffects::Burst(Vector3 at, Color color) {
  if (bursts_.empty()) return;
  // With ten emitters, the eleventh burst reuses the first one.
  auto* ps = bursts_[nextBurst_++ % bursts_.size()].get();
  if (!ps) return;
  ps->transform()->SetPosition(at);
  // Set in place: assigning a fresh gradient would touch the heap.
  ps->main.startColor.mode = platform::ParticleSystemGradientMode::TwoColors;
  ps->main.startColor.colorMin = Color{color.r, color.g, color.b, 1};
  ps->main.startColor.colorMax = Lighter(color, 0.55f);
  ps->Emit(settings_.burstParticles);
}

void BoardEffects::Flash(Vector3 at, Color color, float size) {
  if (flashes_.empty() || DrawsNothing()) return;
  FlashSlot& f = flashes_[nextFlash_++ % flashes_.size()];
  GameObject* go = f.object.get();
  if (!go) return;
  go->transform()->SetPosition({at.x, at.y, at.z - 0.2f * pitch_});
  f.color = Lighter(color, 0.6f);
  f.age = 0;
  f.size = size;
  go->SetActive(true);
  Update();  // shows its first state this frame
}

void BoardEffects::FloatText(Vector3 at, const char* text, Color color) {
  if (floats_.empty() || DrawsNothing()) return;
  FloatSlot& f = floats_[nextFloat_++ % floats_.size()];
  platform::TextMesh* label = f.label.get();
  if (!label) return;
  // Cut to the 15 characters reserved in Build, so the assignment needs no new memory. The text
  // must be null-terminated.
  label->text.assign(text, std::min<size_t>(std::strlen(text), 15));
  f.color = color;
  f.from = Vector3{at.x, at.y, at.z - 0.5f * pitch_};
  f.age = 0;
  label->transform()->SetPosition(f.from);
  label->color = color;
  label->gameObject()->SetActive(true);
}

void BoardEffects::Kick(float strength) {
  platform::Transform* cam = camera_.get();
  if (!cam) return;
  // The rest position is taken only when no shake is running; during one, the camera is already
  // displaced and would drift.
  if (kickLeft_ <= 0) cameraRest_ = cam->position();
  kickLeft_ = settings_.kickSeconds;
  kickAmount_ = std::max(kickAmount_ * (kickLeft_ > 0 ? 1.0f : 0.0f), strength * settings_.kickStrength * pitch_);
}

void BoardEffects::Update() {
  const float dt = platform::Time::deltaTime();
  for (FlashSlot& f : flashes_) {
    GameObject* go = f.object.get();
    if (!go || !go->activeSelf()) continue;
    const float t = f.age / settings_.flashSeconds;
    if (t >= 1) {
      go->SetActive(false);
      continue;
    }
    // Grows from 55% to full size over the flash's life.
    const float s = settings_.flashSize * pitch_ * f.size * (0.55f + 0.45f * t);
    go->transform()->SetLocalScale({s, s, 1});
    // Additive blending fades by darkening, as black adds nothing: halfway through, 0.25 of the
    // colour is left.
    const float fade = (1 - t) * (1 - t);
    f.material->SetColor("_BaseColor", Color{f.color.r * fade, f.color.g * fade, f.color.b * fade, 1});
    f.age += dt;
  }
  for (FloatSlot& f : floats_) {
    platform::TextMesh* label = f.label.get();
    if (!label || !label->gameObject()->activeSelf()) continue;
    f.age += dt;
    const float t = f.age / settings_.floatSeconds;
    if (t >= 1) {
      label->gameObject()->SetActive(false);
      continue;
    }
    // Rises fast and then slows down: half the time covers 0.75 of the height.
    const float rise = 1 - (1 - t) * (1 - t);
    label->transform()->SetPosition(f.from + Vector3::up() * (settings_.floatRise * pitch_ * rise));
    // Opaque for the first 60% of its life, then fading evenly: at t = 0.8 alpha is 0.5, and the
    // outline follows at 0.45.
    label->color = Color{f.color.r, f.color.g, f.color.b, t < 0.6f ? 1.0f : (1 - t) / 0.4f};
    label->outlineColor.a = 0.9f * label->color.a;
  }
}

void BoardEffects::LateUpdate() {
  platform::Transform* cam = camera_.get();
  if (!cam || kickLeft_ <= 0) return;
  kickLeft_ -= platform::Time::deltaTime();
  if (kickLeft_ <= 0) {
    kickAmount_ = 0;
    // The exact rest position is restored, so repeated kicks leave no offset behind.
    cam->SetPosition(cameraRest_);
    return;
  }
  // A quick shudder that dies away: two frequencies, so it never looks like a swing.
  const float t = settings_.kickSeconds - kickLeft_;
  const float decay = kickLeft_ / settings_.kickSeconds;
  // Squared, so halfway through only a quarter of the strength remains.
  const float a = kickAmount_ * decay * decay;
  cam->SetPosition(cameraRest_ + Vector3{a * std::sin(t * 71.0f), a * std::sin(t * 53.0f + 1.3f), 0});
}

}  // namespace volleyra_app
