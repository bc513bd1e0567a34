/*
 * Stores a material's properties by name. The base and emission colours have their own fields,
 * other colours and floats live in small lists searched linearly, and setting an unknown name adds
 * it.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace platform {

// These defaults depend on the constructor's shader; a later SetShader changes neither the
// properties nor the blend mode.
Material::Material(ShaderKind shader, std::string name) : name_(std::move(name)), shader_(shader) {
  if (shader == ShaderKind::Sky) {
    colors_ = {{"_TopColor", {0.20f, 0.38f, 0.75f, 1}},
               {"_HorizonColor", {0.75f, 0.82f, 0.92f, 1}},
               {"_BottomColor", {0.25f, 0.24f, 0.28f, 1}},
               {"_SunColor", {1.0f, 0.95f, 0.8f, 1}}};
    floats_ = {{"_SunSize", 0.04f}};
  }
  if (shader == ShaderKind::Particle) blend = BlendMode::Additive;
}

void Material::SetColor(std::string_view p, Color c) {
  if (p == "_BaseColor" || p == "_Color") {
    base_ = c;
    return;
  }
  if (p == "_EmissionColor") {
    emission_ = c;
    return;
  }
  for (auto& [name, value] : colors_) {
    if (name == p) {
      value = c;
      return;
    }
  }
  colors_.emplace_back(std::string(p), c);
}

Color Material::GetColor(std::string_view p) const {
  if (p == "_BaseColor" || p == "_Color") return base_;
  if (p == "_EmissionColor") return emission_;
  for (const auto& [name, value] : colors_)
    if (name == p) return value;
  // Black also stands for "not set"; HasProperty tells the two apart.
  return Color::black();
}

void Material::SetFloat(std::string_view p, float v) {
  for (auto& [name, value] : floats_) {
    if (name == p) {
      value = v;
      return;
    }
  }
  floats_.emplace_back(std::string(p), v);
}

float Material::GetFloat(std::string_view p) const {
  for (const auto& [name, value] : floats_)
    if (name == p) return value;
  return 0.0f;
}

bool Material::HasProperty(std::string_view p) const {
  // The built-in names count as present even if nothing was ever set.
  if (p == "_BaseColor" || p == "_Color" || p == "_EmissionColor" || p == "_MainTex" || p == "_BaseMap") return true;
  for (const auto& c : colors_)
    if (c.first == p) return true;
  for (const auto& f : floats_)
    if (f.first == p) return true;
  return false;
}

// The name is ignored: a material holds one texture, and a later call replaces it.
void Material::SetTexture(std::string_view, std::shared_ptr<Texture2D> tex) { texture_ = std::move(tex); }

void Material::EnableKeyword(std::string_view k) {
  // emissionOn_ mirrors the "_EMISSION" keyword, so both must change together; DisableKeyword
  // clears both.
  if (k == "_EMISSION") emissionOn_ = true;
  // Avoids duplicates when a keyword is enabled twice.
  if (!IsKeywordEnabled(k)) keywords_.emplace_back(k);
}

void Material::DisableKeyword(std::string_view k) {
  if (k == "_EMISSION") emissionOn_ = false;
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), k), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view k) const {
  return std::find(keywords_.begin(), keywords_.end(), k) != keywords_.end();
}

}  // namespace platform
