/*
 * Turns the designer's JSON into board template settings, either completely or not at all. Load
 * parses the file, then pulls each value through a small checked reader that throws an error
 * naming the file and the JSON pointer of the bad field. Values gather in a working copy, which
 * replaces the caller's settings only after the last check has passed.
 */
#include "app/scene/board_templates.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/scene/board_scene.h"
#include "app/scene/BallTrail.h"
#include "board/BoardData.h"
#include "platform/data/data_file.h"

namespace volleyra_app {

using Corvane::Volleyra::BoardDataError;
using json = nlohmann::json;

namespace {

// Checked access to one JSON object. Each getter goes through Get, so a missing key is reported
// before its type, and the type before its range.
class Fields {
 public:
  Fields(std::string file, const json& root, std::string prefix = "")
      : file_(std::move(file)), prefix_(std::move(prefix)), root_(root) {}

  // The returned reference points into the parsed document, so it is good only while that document
  // lives. An explicit null counts as present and then fails the getter's type check.
  const json& Get(const char* key) const {
    auto it = root_.find(key);
    if (it == root_.end()) throw BoardDataError(file_, prefix_ + key, "is missing");
    return *it;
  }
  float Number(const char* key, float lo, float hi) const {
    const json& v = Get(key);
    if (!v.is_number()) throw BoardDataError(file_, prefix_ + key, "must be a number");
    // Narrowed before the comparison, so a limit written in the file passes: 0.9 becomes the same
    // float as the bound 0.9f. Both ends are inclusive.
    float f = v.get<float>();
    if (!(f >= lo && f <= hi))
      throw BoardDataError(file_, prefix_ + key, "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
    return f;
  }
  int Integer(const char* key, int lo, int hi) const {
    const json& v = Get(key);
    // Stricter than Number: 10.0 is stored as a floating-point value and refused here, while
    // Number takes 10 as well as 10.0.
    if (!v.is_number_integer()) throw BoardDataError(file_, prefix_ + key, "must be a whole number");
    int i = v.get<int>();
    if (i < lo || i > hi)
      throw BoardDataError(file_, prefix_ + key, "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
    return i;
  }
  platform::Color Colour(const char* key) const {
    const json& v = Get(key);
    platform::Color c;
    if (!v.is_string() || !platform::Color::TryParseHtml(v.get<std::string>().c_str(), c))
      throw BoardDataError(file_, prefix_ + key, "must be a colour such as \"#FFAA00\"");
    return c;
  }

 private:
  std::string file_;
  std::string prefix_;  // the JSON pointer of the object, as "/effects/" for "/effects/trailLength"
  // Held by reference, not copied: the object must outlive this reader.
  const json& root_;
};

}  // namespace

bool BoardTemplates::Load(const std::string& path, BoardTemplateSettings& settings) {
  std::error_code ec;
  // With an error code exists() does not throw, so a path that cannot be examined also counts as
  // absent.
  if (!std::filesystem::exists(path, ec)) return false;
  const std::string file = std::filesystem::path(path).filename().string();
  json root;
  try {
    root = platform::DataFile::Read(path, "templates");
  } catch (const platform::DataFileError& e) {
    // Rethrown as the board's own error type, so callers handle parse and field errors alike.
    throw BoardDataError(e.file(), e.pointer(), e.expected());
  }
  Fields f(file, root, "/");
  // Starting from the caller's values keeps its effects when the file has no such block.
  BoardTemplateSettings s = settings;
  s.ballDiameter = f.Number("ballDiameter", 0.05f, 0.9f);
  // Under 0.125 pitches: the floor lies that far below the launcher line, and a resting ball that
  // touched it would report a landing.
  s.ballColliderRadius = f.Number("ballColliderRadius", 0.01f, 0.12f);
  s.ballStuckSeconds = f.Number("ballStuckSeconds", 1.0f, 600.0f);
  s.launcherOffsetRotation = f.Number("launcherOffsetRotation", 0.0f, 89.0f);
  // Stored as a float but read as a whole number, so 2.5 dots is refused.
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
  // The feedback's tuning is optional as a whole; once given, every field of it is needed.
  if (auto it = root.find("effects"); it != root.end()) {
    // Checked first so the error names the block itself, not its first field as missing.
    if (!it->is_object()) throw BoardDataError(file, "/effects", "must be an object");
    Fields e(file, *it, "/effects/");
    // Refers to the working copy, so a bad effect field also discards the ball and launcher values
    // already read.
    BoardEffectSettings& x = s.effects;
    x.burstParticles = e.Integer("burstParticles", 0, 200);
    x.burstSpeed = e.Number("burstSpeed", 0.0f, 50.0f);
    x.burstLifetime = e.Number("burstLifetime", 0.05f, 5.0f);
    x.burstSize = e.Number("burstSize", 0.01f, 2.0f);
    x.flashSeconds = e.Number("flashSeconds", 0.01f, 2.0f);
    x.flashSize = e.Number("flashSize", 0.0f, 10.0f);
    x.hitFlashSeconds = e.Number("hitFlashSeconds", 0.01f, 1.0f);
    x.hitFlashAmount = e.Number("hitFlashAmount", 0.0f, 1.0f);
    x.kickStrength = e.Number("kickStrength", 0.0f, 1.0f);
    x.kickSeconds = e.Number("kickSeconds", 0.01f, 2.0f);
    x.floatSeconds = e.Number("floatSeconds", 0.05f, 5.0f);
    x.floatRise = e.Number("floatRise", 0.0f, 5.0f);
    // The upper limit comes from the trail's own constant, so the two stay in step; 0 is accepted.
    x.trailLength = e.Integer("trailLength", 0, BallTrail::kMaxSegments);
    x.glowFromCount = e.Integer("glowFromCount", 1, 100000);
  }
  settings = s;
  return true;
}

}  // namespace volleyra_app
