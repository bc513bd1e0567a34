#pragma once
// Material: a shader choice plus named properties ("_BaseColor", "_EmissionColor", floats, a texture)
// and keywords ("_EMISSION"). Shared through std::shared_ptr; a renderer's material() makes the
// renderer its own copy on first use, sharedMaterial() changes every user.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace platform {

enum class ShaderKind {
  Lit,       // sun, point lights and sky ambient; emission adds a glow
  Unlit,     // flat colour (times texture); emission still adds
  Particle,  // camera-facing particles (soft dot or the material's texture)
  Sky,       // gradient sky: "_TopColor", "_HorizonColor", "_BottomColor", "_SunColor", "_SunSize"
};

enum class BlendMode { Opaque, Transparent, Additive };

class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = "Material");
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  static std::shared_ptr<Material> Create(ShaderKind shader = ShaderKind::Lit, Color base = Color::white()) {
    auto m = std::make_shared<Material>(shader);
    m->SetColor("_BaseColor", base);
    return m;
  }

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  ShaderKind shader() const { return shader_; }
  void SetShader(ShaderKind s) { shader_ = s; }
  BlendMode blend = BlendMode::Opaque;
  // Drawn in ascending order within each pass (opaque first, then blended).
  int renderQueue = 0;

  void SetColor(std::string_view property, Color c);
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float v);
  float GetFloat(std::string_view property) const;
  bool HasProperty(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture2D> tex);
  const std::shared_ptr<Texture2D>& mainTexture() const { return texture_; }

  // `color` is "_BaseColor".
  Color color() const { return base_; }
  void SetColor(Color c) { base_ = c; }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  // What the backend reads per draw, without string look-ups.
  const Color& baseColor() const { return base_; }
  const Color& emissionColor() const { return emission_; }
  bool emissionOn() const { return emissionOn_; }
  // Emission as drawn: the colour when "_EMISSION" is on, black otherwise.
  Color effectiveEmission() const { return emissionOn_ ? emission_ : Color{0, 0, 0, 0}; }

 private:
  std::string name_;
  ShaderKind shader_;
  Color base_ = Color::white();
  Color emission_ = Color::black();
  bool emissionOn_ = false;
  std::shared_ptr<Texture2D> texture_;
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform
