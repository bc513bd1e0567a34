/*
 * Turns a JSON text into a list of game models, refusing the whole document when it is malformed
 * but only trimming it when it is too large. Nesting is measured on the raw text before the parse,
 * then each entry is read through a FieldReader. A throw from any of these steps ends in the one
 * catch, which fills error and returns no list.
 */
#include "screens/RecommendGames.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Each setter fails with the key's name when the value has the wrong type.
struct FieldReader {
  // A reference into the parsed document, so a reader must not outlive it.
  const json& obj;
  // Prefix for messages, giving for example "Games[2].Order must be a whole number".
  std::string at;

  void Text(const char* key, std::string& out) const {
    auto it = obj.find(key);
    // A missing or null key leaves the model's default in place.
    if (it == obj.end() || it->is_null()) return;
    if (!it->is_string()) throw std::runtime_error(at + key + " must be text");
    out = it->get<std::string>();
  }
  void Int(const char* key, int& out) const {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    if (!it->is_number_integer()) throw std::runtime_error(at + key + " must be a whole number");
    // Read at 64 bits so that 3000000000 is seen as out of range before the narrowing cast.
    auto n = it->get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      throw std::runtime_error(at + key + " is out of range");
    out = static_cast<int>(n);
  }
  void Bool(const char* key, bool& out) const {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    if (!it->is_boolean()) throw std::runtime_error(at + key + " must be true or false");
    out = it->get<bool>();
  }
};

// The longest prefix of at most `bytes` bytes that does not end inside a UTF-8 sequence.
void CutAtCharacter(std::string& s, size_t bytes) {
  if (s.size() <= bytes) return;
  // s[n] is the first byte to go. While it is a continuation byte the cut would split a character,
  // so n moves back to the lead byte, which goes too: "aé" is 61 C3 A9, and a limit of 2 steps
  // from A9 to C3 and leaves "a".
  size_t n = bytes;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  s.resize(n);
}

}  // namespace

std::optional<RecommendGames> RecommendGames::FromJson(const std::string& text, std::string& error,
                                                       const RecommendListLimits& limits,
                                                       RecommendListTrimmed* trimmed) {
  RecommendListTrimmed local;
  RecommendListTrimmed& t = trimmed ? *trimmed : local;
  t = {};
  try {
    // Deeply nested input is refused before it can exhaust the stack of the recursive parser.
    int depth = 0, deepest = 0;
    // Brackets inside strings must not count as nesting, and an escaped quote does not end a
    // string.
    bool inString = false, escaped = false;
    for (char c : text) {
      if (inString) {
        if (escaped) escaped = false;
        else if (c == '\\') escaped = true;
        else if (c == '"') inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '[' || c == '{') {
        deepest = std::max(deepest, ++depth);
      } else if (c == ']' || c == '}') {
        --depth;
      }
    }
    if (deepest > 64) throw std::runtime_error("the document is nested too deeply");
    json root = json::parse(text);
    if (!root.is_object()) throw std::runtime_error("the document is not a JSON object");
    RecommendGames out;
    auto games = root.find("Games");
    // No list is a valid, empty result, not an error.
    if (games == root.end() || games->is_null()) return out;
    if (!games->is_array()) throw std::runtime_error("Games must be a list");
    for (size_t i = 0; i < games->size(); ++i) {
      const json& g = (*games)[i];
      const std::string at = "Games[" + std::to_string(i) + "].";
      if (!g.is_object()) throw std::runtime_error("Games[" + std::to_string(i) + "] must be an object");
      FieldReader r{g, at};
      RecommendGameModel m;
      r.Int("Index", m.Index);
      r.Text("Id", m.Id);
      r.Text("Name", m.Name);
      r.Text("AppStoreLink", m.AppStoreLink);
      r.Text("PlayStoreLink", m.PlayStoreLink);
      r.Int("Status", m.Status);
      r.Int("Order", m.Order);
      r.Bool("IsRecommended", m.IsRecommended);
      r.Text("AvatarUrl", m.AvatarUrl);
      r.Text("AppStorePackage", m.AppStorePackage);
      r.Text("PlayStorePackage", m.PlayStorePackage);
      // Counts accepted entries only, so one dropped as too long takes no place: with maxGames 2,
      // a good, an overlong and two good entries give two games, tooLong 1 and beyondCount 1.
      if (out.Games.size() >= limits.maxGames) {
        ++t.beyondCount;  // still read, so a malformed entry further on refuses the document alike
        continue;
      }
      // A shortened id or link would no longer match its target, so the entry is dropped; a
      // shortened name still reads.
      bool tooLong = m.Id.size() > limits.maxIdBytes;
      for (const std::string* f : {&m.AppStoreLink, &m.PlayStoreLink, &m.AvatarUrl, &m.AppStorePackage, &m.PlayStorePackage})
        tooLong = tooLong || f->size() > limits.maxTextBytes;
      if (tooLong) {
        ++t.tooLong;
        continue;
      }
      if (m.Name.size() > limits.maxNameBytes) {
        CutAtCharacter(m.Name, limits.maxNameBytes);
        ++t.namesCut;
      }
      out.Games.push_back(std::move(m));
    }
    return out;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}
