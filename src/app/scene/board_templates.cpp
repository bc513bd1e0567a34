#include "app/scene/board_templates.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/board_scene.h"
#include "board/BoardData.h"

namespace volleyra_app {

using Corvane::Volleyra::BoardDataError;
using json = nlohmann::json;

namespace {

class Fields {
 public:
  Fields(std::string file, const json& root) : file_(std::move(file)), root_(root) {}

  const json& Get(const char* key) const {
    auto it = root_.find(key);
    if (it == root_.end()) throw BoardDataError(file_, key, "is missing");
    return *it;
  }
  float Number(const char* key, float lo, float hi) const {
    const json& v = Get(key);
    if (!v.is_number()) throw BoardDataError(file_, key, "must be a number");
    float f = v.get<float>();
    if (!(f >= lo && f <= hi))
      throw BoardDataError(file_, key, "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
    return f;
  }
  int Integer(const char* key, int lo, int hi) const {
    const json& v = Get(key);
    if (!v.is_number_integer()) throw BoardDataError(file_, key, "must be a whole number");
    int i = v.get<int>();
    if (i < lo || i > hi)
      throw BoardDataError(file_, key, "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
    return i;
  }
  platform::Color Colour(const char* key) const {
    const json& v = Get(key);
    platform::Color c;
    if (!v.is_string() || !platform::Color::TryParseHtml(v.get<std::string>().c_str(), c))
      throw BoardDataError(file_, key, "must be a colour such as \"#FFAA00\"");
    return c;
  }

 private:
  std::string file_;
  const json& root_;
};

}  // namespace

bool BoardTemplates::Load(const std::string& path, BoardTemplateSettings& settings) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  const std::string file = std::filesystem::path(path).filename().string();
  std::ifstream in(path);
  json root = json::parse(in, nullptr, false, true);
  if (root.is_discarded() || !root.is_object()) throw BoardDataError(file, "", "is not a JSON object");
  Fields f(file, root);
  BoardTemplateSettings s = settings;
  s.ballDiameter = f.Number("ballDiameter", 0.05f, 0.9f);
  // Under 0.125 pitches: the floor lies that far below the launcher line, and a resting ball that
  // touched it would report a landing.
  s.ballColliderRadius = f.Number("ballColliderRadius", 0.01f, 0.12f);
  s.ballStuckSeconds = f.Number("ballStuckSeconds", 1.0f, 600.0f);
  s.launcherOffsetRotation = f.Number("launcherOffsetRotation", 0.0f, 89.0f);
  s.numberOfDots = static_cast<float>(f.Integer("numberOfDots", 1, 100));
  s.coinsPerPickup = f.Integer("coinsPerPickup", 0, 100000);
  s.coinRotateDuration = f.Number("coinRotateDuration", 0.05f, 60.0f);
  s.ballColor = f.Colour("ballColor");
  s.ballX2Color = f.Colour("ballX2Color");
  s.ballX2Emission = f.Colour("ballX2Emission");
  s.launcherColor = f.Colour("launcherColor");
  s.launcherEmission = f.Colour("launcherEmission");
  s.backdropColor = f.Colour("backdropColor");
  s.boardColor = f.Colour("boardColor");
  settings = s;
  return true;
}

}  // namespace volleyra_app
