/*
 * Builds the data folder of one run in memory first: the base folder's JSON files go into a map
 * keyed by file name, overlay files are merged into it, single values are set on top, and only
 * then is the map written out. The order decides who wins, since each layer changes what the
 * earlier ones left. A bad file or setting returns before anything is written.
 */
#include "SimData.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace volleyra_sim {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Objects merge key by key; anything else is replaced.
void Merge(json& into, const json& from) {
  // A key missing from the target is created as null by the index operator, and null is no object,
  // so the new value replaces it whole. {"a":1,"b":{"c":2}} merged with {"b":{"d":3}} gives
  // {"a":1,"b":{"c":2,"d":3}}, while an array is swapped as one piece.
  if (into.is_object() && from.is_object()) {
    for (auto it = from.begin(); it != from.end(); ++it) Merge(into[it.key()], it.value());
  } else {
    into = from;
  }
}

// "file.a.0.b=value": walks the path in the named file and replaces an existing value, keeping its
// kind (a number stays a number), so a mistyped path or value is refused here rather than silently
// ignored by the game.
bool ApplySet(std::map<std::string, json>& files, const std::string& set, std::string& error) {
  // Only the first equals sign splits, so the value may contain more of them.
  const size_t eq = set.find('=');
  if (eq == std::string::npos) {
    error = "--set wants FILE.PATH=VALUE, not '" + set + "'";
    return false;
  }
  std::vector<std::string> path;
  std::stringstream ss(set.substr(0, eq));
  for (std::string part; std::getline(ss, part, '.');) path.push_back(part);
  const std::string text = set.substr(eq + 1);
  // At least one key must follow the file name, so a whole file cannot be replaced. Looking up
  // with count avoids adding an empty file to the map.
  if (path.size() < 2 || !files.count(path[0] + ".json")) {
    error = "--set " + set + ": no data file '" + (path.empty() ? "" : path[0]) + ".json'";
    return false;
  }
  json* node = &files[path[0] + ".json"];
  for (size_t i = 1; i < path.size(); ++i) {
    const std::string& key = path[i];
    // Presence is tested before indexing because the index operator would insert a missing key.
    if (node->is_object() && node->contains(key)) {
      node = &(*node)[key];
    } else if (node->is_array() && !key.empty() && key.find_first_not_of("0123456789") == std::string::npos &&
               std::stoul(key) < node->size()) {
      node = &(*node)[std::stoul(key)];
    } else {
      error = "--set " + set + ": '" + key + "' is not in " + path[0] + ".json";
      return false;
    }
  }
  json value;
  try {
    value = json::parse(text);
  } catch (const json::parse_error&) {
    value = text;  // a bare word is a string
  }
  // A string field given 12 is refused, since the text parses as a number; it needs "12" with the
  // quotes. A null field matches no kind and cannot be set.
  const bool sameKind = (node->is_number() && value.is_number()) || (node->is_string() && value.is_string()) ||
                        (node->is_boolean() && value.is_boolean()) || (node->is_array() && value.is_array()) ||
                        (node->is_object() && value.is_object());
  if (!sameKind) {
    error = "--set " + set + ": the value must be a " + std::string(node->type_name()) + " like the one it replaces";
    return false;
  }
  if (node->is_number_integer() && !value.is_number_integer()) {
    error = "--set " + set + ": the value must be a whole number";
    return false;
  }
  *node = value;
  return true;
}

}  // namespace

bool ReadJson(const std::string& path, json& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  try {
    // A parse error throws before the assignment, so the caller's value stays as it was.
    out = json::parse(in);
  } catch (const json::parse_error& e) {
    error = path + ": " + e.what();
    return false;
  }
  return true;
}

bool SimData::Prepare(const std::string& baseDir, const std::string& overlayDir, const std::vector<std::string>& sets,
                      const std::string& outDir, std::string& error) {
  std::map<std::string, json> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(baseDir, ec)) {
    if (entry.path().extension() != ".json") continue;
    if (!ReadJson(entry.path(), files[entry.path().filename().string()], error)) return false;
  }
  // A folder that cannot be opened gives an empty listing, so the failure shows only in the error
  // code.
  if (ec) {
    error = "cannot list " + baseDir + ": " + ec.message();
    return false;
  }
  if (!overlayDir.empty()) {
    if (!fs::is_directory(overlayDir)) {
      error = "--data " + overlayDir + " is not a folder";
      return false;
    }
    for (const auto& entry : fs::directory_iterator(overlayDir)) {
      if (entry.path().extension() != ".json") continue;
      json j;
      if (!ReadJson(entry.path(), j, error)) return false;
      // A file found only in the overlay starts here as null and is taken over whole.
      Merge(files[entry.path().filename().string()], j);
    }
  }
  for (const std::string& s : sets)
    if (!ApplySet(files, s, error)) return false;
  fs::create_directories(outDir, ec);
  for (const auto& [name, j] : files) {
    std::ofstream out(fs::path(outDir) / name);
    out << j.dump(2) << "\n";
    if (!out) {
      error = "cannot write " + (fs::path(outDir) / name).string();
      return false;
    }
  }
  // Schemas and other files the loaders may look for next to the data.
  for (const auto& entry : fs::directory_iterator(baseDir)) {
    // JSON files were written above in merged form; a file already in the target folder is kept.
    const fs::path target = fs::path(outDir) / entry.path().filename();
    if (entry.is_regular_file() && entry.path().extension() != ".json" && !fs::exists(target)) fs::copy(entry.path(), target, ec);
  }
  return true;
}

}  // namespace volleyra_sim
