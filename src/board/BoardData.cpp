/*
 * Turns three JSON files into the game's economy, board and difficulty values, refusing a file at
 * its first bad field. Each loader builds a Reader, which loads the file with its schema, then
 * pulls fields through typed getters that throw BoardDataError. The economy goes straight into the
 * caller's config, the board comes back as a BoardSettings that ApplyTo later puts onto the
 * manager, and the difficulty table is replaced only after its rows have passed. Difficulty checks
 * depend on the board's template counts and start range, so those must be known before
 * LoadDifficulty is called.
 */
#include "board/BoardData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/GameConfig.h"
#include "board/GameManager.h"
#include "platform/data/assets.h"

namespace Corvane::Volleyra {

using nlohmann::json;
using platform::Color;

namespace {

// Reads typed fields of one file and names the file and the field path in every error.
class Reader {
 public:
  // Errors from DataFile are rethrown as BoardDataError, so they reach the caller as the same type
  // as those from the checks below.
  Reader(const std::string& path, const char* schema) : file_(platform::DataFile::FileName(path)) {
    try {
      root_ = platform::DataFile::Read(path, schema);
    } catch (const platform::DataFileError& e) {
      throw BoardDataError(e.file(), e.pointer(), e.expected());
    }
  }

  const json& root() const { return root_; }

  // Field paths are only spelt out for an error: a sound file builds none.
  const json& Field(const json& obj, const std::string& parent, const char* key) const {
    // A value that is no object is blamed on the parent path, since the key has nowhere to be; an
    // absent key is blamed on its own path.
    if (!obj.is_object()) throw BoardDataError(file_, parent, "must be an object");
    auto it = obj.find(key);
    if (it == obj.end()) throw BoardDataError(file_, Join(parent, key), "is missing");
    // The reference points into the parsed document, so it must not be kept after this Reader is
    // gone.
    return *it;
  }

  int Int(const json& obj, const std::string& parent, const char* key) const {
    const json& v = Field(obj, parent, key);
    // A number written 5.0 is held as floating point by the JSON library and is refused here, even
    // though its value is whole.
    if (!v.is_number_integer()) throw BoardDataError(file_, Join(parent, key), "must be a whole number");
    // Fetched as 64 bits so that 3000000000 can be compared with int's limits and refused;
    // narrowing it first would yield some other number.
    auto n = v.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      throw BoardDataError(file_, Join(parent, key), "is out of range");
    return static_cast<int>(n);
  }

  int IntAtLeast(const json& obj, const std::string& parent, const char* key, int min) const {
    int n = Int(obj, parent, key);
    if (n < min) throw BoardDataError(file_, Join(parent, key), "must be at least " + std::to_string(min));
    return n;
  }

  float Float(const json& obj, const std::string& parent, const char* key) const {
    return FloatValue(Field(obj, parent, key), parent, key);
  }

  float NonNegative(const json& obj, const std::string& parent, const char* key) const {
    float f = Float(obj, parent, key);
    if (f < 0) throw BoardDataError(file_, Join(parent, key), "must not be negative");
    return f;
  }

  float Positive(const json& obj, const std::string& parent, const char* key) const {
    float f = Float(obj, parent, key);
    // The test runs on the narrowed float, so a tiny value such as 1e-60, which rounds to 0, is
    // refused as well.
    if (!(f > 0)) throw BoardDataError(file_, Join(parent, key), "must be greater than 0");
    return f;
  }

  std::string String(const json& obj, const std::string& parent, const char* key) const {
    const json& v = Field(obj, parent, key);
    if (!v.is_string()) throw BoardDataError(file_, Join(parent, key), "must be text");
    return v.get<std::string>();
  }

  // An empty list passes here and no length is checked; a caller that needs a certain number of
  // weights tests the size itself, as ReadRow does.
  std::vector<float> Weights(const json& obj, const std::string& parent, const char* key) const {
    const json& v = Field(obj, parent, key);
    if (!v.is_array()) throw BoardDataError(file_, Join(parent, key), "must be a list of numbers");
    std::vector<float> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      // Passing the index makes an error name the entry, such as /brickProbabilities/2 for the
      // third weight.
      float f = FloatValue(v[i], parent, key, static_cast<int>(i));
      if (f < 0) throw BoardDataError(file_, Join(parent, key, static_cast<int>(i)), "must not be negative");
      out.push_back(f);
    }
    return out;
  }

  std::vector<Color> Colors(const json& obj, const std::string& parent, const char* key) const {
    const json& v = Field(obj, parent, key);
    if (!v.is_array() || v.empty()) throw BoardDataError(file_, Join(parent, key), "must be a non-empty list of colours");
    std::vector<Color> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) out.push_back(ColorValue(v[i], Join(parent, key, static_cast<int>(i))));
    return out;
  }

  const std::string& file() const { return file_; }

 private:
  // "/parent/key", or "/parent/key/index" for an entry of a list.
  static std::string Join(const std::string& parent, const char* key, int index = -1) {
    // The parent is empty for a top-level field, so "speed" becomes "/speed"; parent
    // "/startCellCount" with key "max" becomes "/startCellCount/max". A negative index adds
    // nothing.
    std::string path = parent + "/" + key;
    if (index >= 0) path += "/" + std::to_string(index);
    return path;
  }

  float FloatValue(const json& v, const std::string& parent, const char* key, int index = -1) const {
    if (!v.is_number()) throw BoardDataError(file_, Join(parent, key, index), "must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) throw BoardDataError(file_, Join(parent, key, index), "must be a finite number");
    return static_cast<float>(d);
  }

  // "#RRGGBB" or "#RRGGBBAA".
  Color ColorValue(const json& v, const std::string& path) const {
    const char* expected = "must be a colour written \"#RRGGBB\" or \"#RRGGBBAA\"";
    if (!v.is_string()) throw BoardDataError(file_, path, expected);
    const std::string& s = v.get_ref<const std::string&>();
    // With the length fixed at 7 or 9, six or eight digits follow the '#', so the pair loop below
    // never reads past the end.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw BoardDataError(file_, path, expected);
    // Alpha starts at 1 and stays there for the six-digit form. "#FF8000" gives the bytes 255, 128
    // and 0, hence red 1, green about 0.502, blue 0 and alpha 1.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
      int byte = 0;
      for (size_t j = i; j < i + 2; ++j) {
        char ch = s[j];
        int d = (ch >= '0' && ch <= '9')   ? ch - '0'
                : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                           : -1;
        if (d < 0) throw BoardDataError(file_, path, expected);
        byte = byte * 16 + d;
      }
      c[k] = byte / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
  }

  std::string file_;
  json root_;
};

// Reads one row, for a story level or for Survival, and checks it against the board's template
// counts. The required fields come first, so the row is known to be an object by the time the
// optional ones are looked for. An absent optional field keeps its default from DifficultyLevel: 0
// or an empty list.
DifficultyLevel ReadRow(const Reader& r, const json& row, const std::string& path, const DifficultyShape& shape) {
  DifficultyLevel d;
  d.addBallProbability = r.NonNegative(row, path, "addBallProbability");
  d.addCoinProbability = r.NonNegative(row, path, "addCoinProbability");
  d.gridUpProbability = r.NonNegative(row, path, "gridUpProbability");
  d.x2DamageProbability = r.NonNegative(row, path, "x2DamageProbability");
  d.nTurnToUpgradeMinCellCount = r.IntAtLeast(row, path, "nTurnToUpgradeMinCellCount", 0);
  d.nTurnToUpgradeMaxCellCount = r.IntAtLeast(row, path, "nTurnToUpgradeMaxCellCount", 0);
  d.upgradeMinCellCount = r.IntAtLeast(row, path, "upgradeMinCellCount", 0);
  d.upgradeMaxCellCount = r.IntAtLeast(row, path, "upgradeMaxCellCount", 0);
  if (row.contains("nTurnToRaiseUpgradeMaxCellCount"))
    d.nTurnToRaiseUpgradeMaxCellCount = r.IntAtLeast(row, path, "nTurnToRaiseUpgradeMaxCellCount", 0);
  if (row.contains("firstLinesBricksScale")) d.firstLinesBricksScale = r.Weights(row, path, "firstLinesBricksScale");
  d.bricksProbablity = r.Weights(row, path, "bricksProbablity");
  d.supperCellsProbablity = r.Weights(row, path, "supperCellsProbablity");
  // Only a shortfall is refused, because the sum below indexes one weight per template; extra
  // weights are allowed and left out of that sum.
  if (d.bricksProbablity.size() < shape.brickTemplates)
    throw BoardDataError(r.file(), path + "/bricksProbablity",
                         "has " + std::to_string(d.bricksProbablity.size()) + " weights, the board has " +
                             std::to_string(shape.brickTemplates) + " brick templates");
  if (d.supperCellsProbablity.size() < shape.superCellTemplates)
    throw BoardDataError(r.file(), path + "/supperCellsProbablity",
                         "has " + std::to_string(d.supperCellsProbablity.size()) + " weights, the board has " +
                             std::to_string(shape.superCellTemplates) + " super cell templates");
  // Only weights that match a template count: with 2 templates, the list 0, 0, 5 sums to 0 and is
  // refused. Super cells get no such test, so a row may give them all a weight of 0.
  float bricks = 0;
  for (size_t i = 0; i < shape.brickTemplates; ++i) bricks += d.bricksProbablity[i];
  if (shape.brickTemplates > 0 && !(bricks > 0))
    throw BoardDataError(r.file(), path + "/bricksProbablity", "must give at least one brick template a weight");
  return d;
}

}  // namespace

std::string BoardData::ConfigDir() { return platform::Assets::PathOf("config"); }

// Each value is stored as soon as it passes, so a throw midway leaves the earlier fields of the
// config already set.
void BoardData::LoadEconomy(const std::string& path, GameConfig& c) {
  Reader r(path, "economy");
  const json& j = r.root();
  // Fixes one rule for the amounts: a whole number of 0 or more at the top level of the file.
  // UnlockSurvivalAtLevel starts from 1 and is therefore read on its own.
  auto amount = [&](const char* key) { return r.IntAtLeast(j, "", key, 0); };
  c.rewardedVideoAmount = amount("rewardedVideoAmount");
  c.paymentRewardAmount = amount("paymentRewardAmount");
  c.rewardedShareAmount = amount("rewardedShareAmount");
  c.rewardedMoreGameAmount = amount("rewardedMoreGameAmount");
  c.continueCost = amount("continueCost");
  c.vLazerItemPrice = amount("vLazerItemPrice");
  c.hLazerItemPrice = amount("hLazerItemPrice");
  c.bombItemPrice = amount("bombItemPrice");
  c.x2DamageItemPrice = amount("x2DamageItemPrice");
  c.vLazerProbablyPrice = amount("vLazerProbablyPrice");
  c.hLazerProbablyPrice = amount("hLazerProbablyPrice");
  c.bombProbablyPrice = amount("bombProbablyPrice");
  c.x2DamageProbablyPrice = amount("x2DamageProbablyPrice");
  c.gridUpProbablyPrice = amount("gridUpProbablyPrice");
  c.addBallProbablyPrice = amount("addBallProbablyPrice");
  c.addCoinProbablyPrice = amount("addCoinProbablyPrice");
  c.vLazerProbablyPrice_Step = amount("vLazerProbablyPrice_Step");
  c.hLazerProbablyPrice_Step = amount("hLazerProbablyPrice_Step");
  c.bombProbablyPrice_Step = amount("bombProbablyPrice_Step");
  c.x2DamageProbablyPrice_Step = amount("x2DamageProbablyPrice_Step");
  c.gridUpProbablyPrice_Step = amount("gridUpProbablyPrice_Step");
  c.addBallProbablyPrice_Step = amount("addBallProbablyPrice_Step");
  c.addCoinProbablyPrice_Step = amount("addCoinProbablyPrice_Step");
  c.FbInviteMessage = r.String(j, "", "FbInviteMessage");
  c.FbInviteTitle = r.String(j, "", "FbInviteTitle");
  c.PackageName = r.String(j, "", "PackageName");
  c.RecommendGameUrl = r.String(j, "", "RecommendGameUrl");
  c.UnlockSurvivalAtLevel = r.IntAtLeast(j, "", "UnlockSurvivalAtLevel", 1);
}

// Fills a fresh BoardSettings and returns it only when every field has passed, so no half-read
// board reaches the caller. The lower limits differ by field: speeds must be above 0 and rows and
// columns at least 1, while NearlyLoseSpace may be 0.
BoardSettings BoardData::LoadBoard(const std::string& path) {
  Reader r(path, "board");
  const json& j = r.root();
  BoardSettings b;
  b.speed = r.Positive(j, "", "speed");
  b.fastSpeed = r.Positive(j, "", "fastSpeed");
  b.spawnFrequency = r.Positive(j, "", "spawnFrequency");
  b.NearlyLoseSpace = r.IntAtLeast(j, "", "NearlyLoseSpace", 0);
  b.numberOfRow = r.IntAtLeast(j, "", "numberOfRow", 1);
  b.numberOfColumn = r.IntAtLeast(j, "", "numberOfColumn", 1);
  b.cellColors = r.Colors(j, "", "cellColors");
  b.cellEmissionColors = r.Colors(j, "", "cellEmissionColors");
  // The two lists are paired by index, in the way Cell::GetColorFromCount reads colors[j + 1]
  // together with emissionColors[j + 1].
  if (b.cellEmissionColors.size() != b.cellColors.size())
    throw BoardDataError(r.file(), "/cellEmissionColors", "must have one entry per entry of cellColors");
  b.colorStep = r.IntAtLeast(j, "", "colorStep", 1);
  b.brickProbabilities = r.Weights(j, "", "brickProbabilities");
  b.superCellProbabilities = r.Weights(j, "", "superCellProbabilities");
  // The ends sit in a nested object, so its path is passed along for errors to name
  // /startCellCount/min rather than /min. Equal ends are accepted.
  const json& start = r.Field(j, "", "startCellCount");
  b.startMinCellCount = r.IntAtLeast(start, "/startCellCount", "min", 1);
  b.startMaxCellCount = r.IntAtLeast(start, "/startCellCount", "max", 1);
  if (b.startMaxCellCount < b.startMinCellCount)
    throw BoardDataError(r.file(), "/startCellCount/max", "must not be below startCellCount.min");
  const json& steps = r.Field(j, "", "upgradeSteps");
  b.x2DamageProbably_Step = r.NonNegative(steps, "/upgradeSteps", "x2DamageProbably_Step");
  b.vLazerProbably_Step = r.NonNegative(steps, "/upgradeSteps", "vLazerProbably_Step");
  b.hLazerProbably_Step = r.NonNegative(steps, "/upgradeSteps", "hLazerProbably_Step");
  b.bombProbably_Step = r.NonNegative(steps, "/upgradeSteps", "bombProbably_Step");
  b.gridUpProbably_Step = r.NonNegative(steps, "/upgradeSteps", "gridUpProbably_Step");
  b.addCoinProbably_Step = r.NonNegative(steps, "/upgradeSteps", "addCoinProbably_Step");
  b.addBallProbably_Step = r.NonNegative(steps, "/upgradeSteps", "addBallProbably_Step");
  return b;
}

// Reads and checks all rows aside and moves them into config at the end, so a throw leaves the
// previous table untouched. The shape's start range must be that of the board in use, because it
// decides whether a row passes.
void BoardData::LoadDifficulty(const std::string& path, DifficultyConfig& config, const DifficultyShape& shape) {
  Reader r(path, "difficulty");
  const json& j = r.root();
  const json& levels = r.Field(j, "", "DifficultyByLevels");
  if (!levels.is_array()) throw BoardDataError(r.file(), "/DifficultyByLevels", "must be a list of rows");
  // More rows than story levels are allowed, but the surplus ones are still read and checked like
  // the others.
  if (static_cast<int>(levels.size()) < shape.storyLevels)
    throw BoardDataError(r.file(), "/DifficultyByLevels",
                         "has " + std::to_string(levels.size()) + " rows, the story has " +
                             std::to_string(shape.storyLevels) + " levels");
  int startMin = shape.startMinCellCount, startMax = shape.startMaxCellCount;

  std::vector<DifficultyLevel> rows;
  for (size_t i = 0; i < levels.size(); ++i) {
    std::string at = "/DifficultyByLevels/" + std::to_string(i);
    rows.push_back(ReadRow(r, levels[i], at, shape));
    // Each row is judged alone, from the board's start range and not from where the row before it
    // would have ended.
    if (!RangeStaysOrdered(startMin, startMax, rows.back()))
      throw BoardDataError(r.file(), at, "lets the smallest brick number overtake the largest");
  }
  DifficultyLevel survival = ReadRow(r, r.Field(j, "", "DifficultySurvival"), "/DifficultySurvival", shape);
  if (!RangeStaysOrdered(startMin, startMax, survival))
    throw BoardDataError(r.file(), "/DifficultySurvival", "lets the smallest brick number overtake the largest");

  config.DifficultyByLevels = std::move(rows);
  config.DifficultySurvival = std::move(survival);
}

// Equal ends still count as ordered. Take a start of 1 and 2, with the smallest growing by 1 every
// 2 turns and the largest by 1 every 3: the period is 6 turns, in which the gap rises by 3 - 2 =
// 1. The gap starts at -1, and at n = 1 there are 1999 / 6 = 333 repeats left, so -1 + 333 is
// above 0 and the row is refused.
bool BoardData::RangeStaysOrdered(int startMin, int startMax, const DifficultyLevel& row, int turns) {
  // Each end grows by its step every so many turns (0: never). Over one common period of the two
  // the gap between them changes by a fixed amount, so the first period, and how often it repeats
  // within `turns`, tell where the smallest number would overtake the largest: every row of the
  // table is tested at each start, and walking a long game turn by turn is most of reading it.
  const long long everyLo = row.nTurnToUpgradeMinCellCount > 0 ? row.nTurnToUpgradeMinCellCount : 1;
  // An end that never grows gets an interval of 1 and a step of 0, which keeps the divisions below
  // away from zero without changing the gap.
  const long long everyHi = row.nTurnToUpgradeMaxCellCount > 0 ? row.nTurnToUpgradeMaxCellCount : 1;
  const long long stepLo = row.nTurnToUpgradeMinCellCount > 0 ? row.upgradeMinCellCount : 0;
  const long long stepHi = row.nTurnToUpgradeMaxCellCount > 0 ? row.upgradeMaxCellCount : 0;
  // Euclid's algorithm leaves the greatest common divisor in a. Intervals of 4 and 6 leave 2, so
  // the period is 4 / 2 * 6 = 12 turns.
  long long a = everyLo, b = everyHi;
  while (b != 0) {
    const long long t = a % b;
    a = b;
    b = t;
  }
  const long long period = everyLo / a * everyHi;
  const long long perPeriod = period / everyLo * stepLo - period / everyHi * stepHi;
  // A game shorter than one period is walked only as far as it lasts.
  const long long walk = std::min<long long>(period, turns);
  long long gap = static_cast<long long>(startMin) - startMax;  // smallest minus largest
  long long untilLo = everyLo, untilHi = everyHi;
  for (long long n = 1; n <= walk; ++n) {
    // Both ends take their step before the gap is tested, so a turn on which they grow together is
    // judged by the net change.
    if (--untilLo == 0) {
      gap += stepLo;
      untilLo = everyLo;
    }
    if (--untilHi == 0) {
      gap -= stepHi;
      untilHi = everyHi;
    }
    // When each period raises the gap, this point of the period is at its worst in its last repeat
    // within the game. Otherwise its first occurrence is already the worst, so no repeats are
    // added.
    const long long repeats = perPeriod > 0 ? (turns - n) / period : 0;
    if (gap + repeats * perPeriod > 0) return false;
  }
  return true;
}

// Nothing is checked here, as LoadBoard has done that; settings filled in by other means pass
// through as they are. A field added to BoardSettings needs a line here too, or the manager keeps
// its old value.
void BoardSettings::ApplyTo(GameManager& g) const {
  g.speed = speed;
  g.fastSpeed = fastSpeed;
  g.spawnFrequency = spawnFrequency;
  g.NearlyLoseSpace = NearlyLoseSpace;
  g.numberOfRow = numberOfRow;
  g.numberOfColumn = numberOfColumn;
  g.cellColors = cellColors;
  g.cellEmissionColors = cellEmissionColors;
  g.colorStep = colorStep;
  g.brickProbabilities = brickProbabilities;
  g.superCellProbabilities = superCellProbabilities;
  g.startMinCellCount = startMinCellCount;
  g.startMaxCellCount = startMaxCellCount;
  g.x2DamageProbably_Step = x2DamageProbably_Step;
  g.vLazerProbably_Step = vLazerProbably_Step;
  g.hLazerProbably_Step = hLazerProbably_Step;
  g.bombProbably_Step = bombProbably_Step;
  g.gridUpProbably_Step = gridUpProbably_Step;
  g.addCoinProbably_Step = addCoinProbably_Step;
  g.addBallProbably_Step = addBallProbably_Step;
}

}  // namespace Corvane::Volleyra
