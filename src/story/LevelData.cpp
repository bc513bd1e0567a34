/*
 * Turns the level file's JSON text into a LevelData and refuses it at the first fault. Load reads
 * the file and hands its text to Parse, which takes the numbers first, then the roster, themes,
 * hero aura and the colours of each monster on the roster. A last pass checks that the colour
 * lists are long enough for every level. Small typed readers do the field work, passing along a
 * path such as file.Roster[2] so that a fault names its place.
 */
#include "story/LevelData.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/data/assets.h"
#include "platform/data/data_file.h"

using nlohmann::json;

namespace {

// The names a roster may use. A new monster has to be added here, and also to the message in
// Parse, which spells the list out by hand.
const std::set<std::string> kMonsterNames{"Dragon", "Alient", "Rhinoceros", "Stone", "Elemental"};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw LevelDataError(where + ": " + what); }

// Returns a reference into the parsed document, so the result must not outlive the root it came
// from.
const json& Need(const json& obj, const std::string& key, const std::string& where) {
  if (!obj.is_object()) Fail(where, "expected an object");
  auto it = obj.find(key);
  if (it == obj.end()) Fail(where + "." + key, "missing");
  return *it;
}

int Int(const json& obj, const std::string& key, const std::string& where) {
  const json& v = Need(obj, key, where);
  // Strict about type: 3 passes, while 3.0 and "3" are refused instead of being converted.
  if (!v.is_number_integer()) Fail(where + "." + key, "expected a whole number");
  return v.get<int>();
}

// `where` spells out the place of a colour only for a fault: the file holds a great many.
template <class Where>
platform::Color ParseColor(const json& v, const Where& where) {
  if (!v.is_string()) Fail(where(), "expected a colour such as \"#FF8800\"");
  platform::Color c;
  const std::string& s = v.get_ref<const std::string&>();
  if (!platform::Color::TryParseHtml(s.c_str(), c)) Fail(where(), "'" + s + "' is not a colour");
  return c;
}

platform::Color Col(const json& obj, const std::string& key, const std::string& where) {
  return ParseColor(Need(obj, key, where), [&] { return where + "." + key; });
}

const json& List(const json& obj, const std::string& key, const std::string& where) {
  const json& v = Need(obj, key, where);
  if (!v.is_array()) Fail(where + "." + key, "expected a list");
  return v;
}

std::vector<platform::Color> Colors(const json& obj, const std::string& key, const std::string& where) {
  std::vector<platform::Color> out;
  const json& list = List(obj, key, where);
  for (size_t i = 0; i < list.size(); ++i)
    out.push_back(ParseColor(list[i], [&] { return where + "." + key + "[" + std::to_string(i) + "]"; }));
  return out;
}

// A gradient is a list of two or more colours spread evenly from start to end.
template <class Where>
platform::Gradient ParseGradient(const json& v, const Where& where) {
  // The minimum of two also protects the key times below, which divide by the size less one.
  if (!v.is_array() || v.size() < 2) Fail(where(), "expected a gradient: a list of two or more colours");
  std::vector<platform::GradientColorKey> ck;
  std::vector<platform::GradientAlphaKey> ak;
  for (size_t i = 0; i < v.size(); ++i) {
    platform::Color c = ParseColor(v[i], [&] { return where() + "[" + std::to_string(i) + "]"; });
    // Three colours land at 0, 0.5 and 1.
    float t = static_cast<float>(i) / static_cast<float>(v.size() - 1);
    ck.push_back({c, t});
  }
  // Full at birth, fading out at the end.
  ak.push_back({1.0f, 0.0f});
  // Opacity holds until 0.6 of the span and then falls to zero, whatever the number of colours.
  ak.push_back({1.0f, 0.6f});
  ak.push_back({0.0f, 1.0f});
  platform::Gradient g;
  g.SetKeys(ck, ak);
  return g;
}

std::vector<platform::Gradient> Gradients(const json& obj, const std::string& key, const std::string& where) {
  std::vector<platform::Gradient> out;
  const json& list = List(obj, key, where);
  for (size_t i = 0; i < list.size(); ++i)
    out.push_back(ParseGradient(list[i], [&] { return where + "." + key + "[" + std::to_string(i) + "]"; }));
  return out;
}

}  // namespace

// Levels count from 1 and colour indices from 0: with MaxLevel 30 and ColorStep 10 this is 29 / 10
// = 2, so a list needs three entries. The test on ColorStep avoids a division by zero in an object
// that did not come from Parse.
int LevelData::highestColorIndex() const { return ColorStep > 0 ? (MaxLevel - 1) / ColorStep : 0; }

LevelData LevelData::Parse(const std::string& text, const std::string& src) {
  json root;
  try {
    root = platform::DataFile::Parse(text, src, "levels");
  } catch (const platform::DataFileError& e) {
    // Rethrown so that syntax faults reach the caller as the same type as the content faults found
    // below.
    throw LevelDataError(e.what());
  }
  LevelData d;
  d.MaxLevel = Int(root, "MaxLevel", src);
  if (d.MaxLevel < 1) Fail(src + ".MaxLevel", "must be at least 1");
  d.StartHealth = Int(root, "StartHealth", src);
  d.StepHealth = Int(root, "StepHealth", src);
  if (d.StartHealth < 0 || d.StepHealth < 0) Fail(src, "StartHealth and StepHealth must not be negative");
  // Integer halving matters here: 10 and 3 give 5 + 3 = 8, but a start of 1 with a step of 0 gives
  // 0 and is refused.
  if (d.StartHealth / 2 + d.StepHealth < 1) Fail(src + ".StepHealth", "level 1 would start with no health");
  d.ColorStep = Int(root, "ColorStep", src);
  // Has to hold before the check at the end of Parse, which divides by ColorStep.
  if (d.ColorStep < 1) Fail(src + ".ColorStep", "must be at least 1");
  // Optional: absent means 0, but a value that is present must still be a whole number.
  d.TotalEnermyColors = root.contains("TotalEnermyColors") ? Int(root, "TotalEnermyColors", src) : 0;

  const json& roster = List(root, "Roster", src);
  if (roster.empty()) Fail(src + ".Roster", "the enemy roster is empty");
  for (size_t i = 0; i < roster.size(); ++i) {
    std::string w = src + ".Roster[" + std::to_string(i) + "]";
    if (!roster[i].is_string()) Fail(w, "expected a monster name");
    std::string n = roster[i].get<std::string>();
    if (!kMonsterNames.count(n)) Fail(w, "unknown monster '" + n + "' (Dragon, Alient, Rhinoceros, Stone or Elemental)");
    d.roster.push_back(n);
  }

  const json& themes = List(root, "Themes", src);
  for (size_t i = 0; i < themes.size(); ++i) {
    std::string w = src + ".Themes[" + std::to_string(i) + "]";
    const json& t = themes[i];
    BattleTheme th;
    // A theme without a text name is called by its position, so the third one becomes "2".
    th.name = t.contains("Name") && t["Name"].is_string() ? t["Name"].get<std::string>() : std::to_string(i);
    th.skyTop = Col(t, "SkyTop", w);
    th.skyHorizon = Col(t, "SkyHorizon", w);
    th.skyBottom = Col(t, "SkyBottom", w);
    th.sun = Col(t, "Sun", w);
    th.ground = Col(t, "Ground", w);
    th.rock = Col(t, "Rock", w);
    th.accent = Col(t, "Accent", w);
    th.torchFlame = Col(t, "TorchFlame", w);
    d.themes.push_back(th);
  }
  d.heroAura = Gradients(root, "HeroAura", src);

  const json& monsters = Need(root, "Monsters", src);
  for (const std::string& name : d.roster) {
    // A roster may repeat a monster, whose colours are then read once. Monsters in the file that
    // the roster does not use are not read at all.
    if (d.monsters.count(name)) continue;
    std::string w = src + ".Monsters";
    const json& m = Need(monsters, name, w);
    w += "." + name;
    MonsterColors mc;
    mc.colors = Colors(m, "Colors", w);
    // Which lists are required depends on the monster. The checks at the end repeat these
    // conditions and must change with them; otherwise a list that was never read would be tested
    // as empty and fail.
    if (name != "Elemental") mc.hitEffectColors = Gradients(m, "HitEffectColors", w);
    if (name == "Dragon") mc.fireColors = Gradients(m, "FireColors", w);
    if (name == "Elemental") mc.bulletColors = Colors(m, "BulletColors", w);
    d.monsters[name] = std::move(mc);
  }

  // Every level that can be selected must find its colour index in every list.
  auto check = [&](const std::string& list, size_t have) {
    // Walks upward so that the message names the first level to fail: with ColorStep 10, levels 1
    // to 10 use index 0 and level 21 is the first to use 2, so a list of two entries fails there.
    for (int level = 1; level <= d.MaxLevel; ++level) {
      size_t c = static_cast<size_t>((level - 1) / d.ColorStep);
      if (c >= have)
        Fail(src + "." + list, "has " + std::to_string(have) + " entries, but level " + std::to_string(level) +
                                   " uses colour index " + std::to_string(c) + " (MaxLevel " +
                                   std::to_string(d.MaxLevel) + ", ColorStep " + std::to_string(d.ColorStep) + ")");
    }
  };
  check("Themes", d.themes.size());
  check("HeroAura", d.heroAura.size());
  for (const auto& [name, mc] : d.monsters) {
    check("Monsters." + name + ".Colors", mc.colors.size());
    if (name != "Elemental") check("Monsters." + name + ".HitEffectColors", mc.hitEffectColors.size());
    if (name == "Dragon") check("Monsters." + name + ".FireColors", mc.fireColors.size());
    if (name == "Elemental") check("Monsters." + name + ".BulletColors", mc.bulletColors.size());
  }
  return d;
}

std::string LevelData::DefaultPath() { return platform::Assets::PathOf("config/levels.json"); }

LevelData LevelData::Load(const std::string& path) {
  std::string text;
  try {
    text = platform::DataFile::ReadText(path);
  } catch (const platform::DataFileError& e) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The fault is then reported with the full path, to show where the file was looked for.
    if (e.expected().rfind("cannot be read", 0) == 0) Fail(path, "cannot be read");
    throw LevelDataError(e.what());  // too large to be a designer file
  }
  // Faults in the content carry just the file name as the root of their place.
  return Parse(text, platform::DataFile::FileName(path));
}
