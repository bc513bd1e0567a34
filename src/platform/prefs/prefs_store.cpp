#include "platform/prefs/prefs_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/data/data_file.h"
#include "platform/device/application.h"
#include "platform/device/atomic_file.h"
#include "platform/device/date_time.h"

namespace platform {
namespace {

using json = nlohmann::json;

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// JSON has no NaN or Infinity and the parser refuses numbers beyond a double's range (1e400), so
// one such value would make the whole file unreadable. Outside strings each becomes null, which
// loses only its own entry (a null is of the wrong type for every key).
std::string WithoutNonFiniteNumbers(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false, escaped = false;
  auto tokenChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
  };
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      out += c;
      ++i;
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
      ++i;
      continue;
    }
    if (!tokenChar(c)) {
      out += c;
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && tokenChar(text[end])) ++end;
    const std::string token = text.substr(i, end - i);
    char* parsed = nullptr;
    const double value = std::strtod(token.c_str(), &parsed);
    const bool whole = parsed == token.c_str() + token.size();
    out += whole && !std::isfinite(value) ? std::string("null") : token;
    i = end;
  }
  return out;
}

// "prefs.json.broken-20261222-213000", with "-2", "-3", ... if that name is taken.
std::string AsideName(const std::string& path) {
  const DateTime now = DateTime::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute(), now.Second());
  const std::string base = path + ".broken-" + stamp;
  std::string name = base;
  for (int n = 2; Exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

PrefsStore::PrefsStore(Engine& engine)
    : engine_(engine),
      directory_(engine.config().dataDir.empty() ? Application::persistentDataPath()
                                                 : engine.config().dataDir),
      path_(directory_ + "/" + kFileName) {
  if (!engine.config().savesInMemory) {
    MakeDirectories(directory_);
    lock_ = std::make_unique<DataFolderLock>(directory_);
    lockedOut_ = lock_->state() == DataFolderLock::State::HeldByAnother;
    // A folder where no lock can be made (read-only) is still tried: its writes fail and say so.
    if (lock_->state() == DataFolderLock::State::Unavailable)
      Debug::Log("Saved preferences: " + lock_->error() + "; saving without a lock");
    Load();
    if (lockedOut_) {
      Debug::LogError("Saved preferences: " + lock_->error() + "; this copy plays without saving its progress");
    } else {
      RemoveStaleTemporaries(path_);
      writer_ = std::make_unique<FileWriter>(path_);
    }
  }
  hookId_ = engine.AddPhaseHook(EnginePhase::SavePrefs, [this] { SaveAtFrameEnd(); });
}

PrefsStore::~PrefsStore() {
  // The hook captures `this`, so it has to go before the members do. A value set through
  // SetStringWithNextSave alone leaves dirty_ false and is not written here.
  engine_.RemovePhaseHook(hookId_);
  if (dirty_) Save();
  WaitForWrites();
}

void PrefsStore::SetDataDirectory(std::string directory) {
  Application::SetPersistentDataPath(std::move(directory));
}

void PrefsStore::Load() {
  std::string text;
  bool missing = false;
  std::string error;
  // A file far larger than a save is refused by its size before a byte of it is read.
  if (!ReadWholeFile(path_, text, &missing, &error, kMaxFileBytes)) {
    if (missing) return;  // first run
  } else {
    // The file's shape must be ours; single entries of the wrong type only lose themselves.
    try {
      const json doc = DataFile::ParseJson(WithoutNonFiniteNumbers(text), kFileName);
      if (!doc.is_object()) throw std::runtime_error("not a JSON object");
      for (const char* section : {"ints", "strings"})
        if (auto it = doc.find(section); it != doc.end() && !it->is_object())
          throw std::runtime_error(std::string("\"") + section + "\" is not an object");
      std::map<std::string, Value, std::less<>> loaded;
      std::vector<std::string> bad;
      if (auto it = doc.find("ints"); it != doc.end()) {
        for (const auto& [key, v] : it->items()) {
          const bool fits = v.is_number_integer() &&
                            (v.is_number_unsigned()
                                 ? v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                 : v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                       v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
          if (key.size() > kMaxKeyBytes) bad.push_back(key.substr(0, 40) + "... (key too long)");
          else if (fits) loaded[key] = static_cast<std::int32_t>(v.get<std::int64_t>());
          else bad.push_back(key + " (" + v.dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 40) + ")");
        }
      }
      if (auto it = doc.find("strings"); it != doc.end()) {
        for (const auto& [key, v] : it->items()) {
          if (key.size() > kMaxKeyBytes) bad.push_back(key.substr(0, 40) + "... (key too long)");
          else if (!v.is_string()) bad.push_back(key + " (not text)");
          else if (v.get_ref<const std::string&>().size() > kMaxTextBytes) bad.push_back(key + " (text too long)");
          else loaded.emplace(key, v.get<std::string>());
        }
      }
      entries_ = std::move(loaded);
      loadResult_ = LoadResult::Loaded;
      originalText_ = std::move(text);
      if (!bad.empty()) {
        std::string list;
        for (const auto& b : bad) list += (list.empty() ? "" : ", ") + b;
        KeepOriginalAside("entries of the wrong type read as their defaults: " + list);
      }
      return;
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  // Unreadable: keep the file for whoever wants to look at it, and start from defaults.
  loadResult_ = LoadResult::Recovered;
  if (lockedOut_) {  // the copy that owns the folder decides what becomes of it
    Debug::LogError("Saved preferences " + path_ + " could not be read (" + error + "); starting from defaults");
    return;
  }
  const std::string aside = AsideName(path_);
  if (std::rename(path_.c_str(), aside.c_str()) == 0) {
    recoveredPath_ = aside;
    Debug::LogError("Saved preferences " + path_ + " could not be read (" + error + "); kept as " + aside +
                    ", starting from defaults");
  } else {
    Debug::LogError("Saved preferences " + path_ + " could not be read (" + error +
                    ") nor moved aside; starting from defaults");
  }
}

void PrefsStore::KeepOriginalAside(const std::string& why) {
  std::string kept;
  if (!originalKept_ && !originalText_.empty() && !lockedOut_) {
    const std::string aside = AsideName(path_);
    std::string error;
    if (WriteFileAtomically(aside, originalText_, &error)) {
      kept = "; the original is kept as " + aside;
      recoveredPath_ = aside;
    } else {
      kept = "; the original could not be kept (" + error + ")";
    }
    originalKept_ = true;
    originalText_.clear();
  }
  Debug::LogError("Saved preferences " + path_ + ": " + why + kept);
  MarkChanged();  // the mended entries are written with the next save
}

void PrefsStore::Keep(const std::vector<SavedKey>& keys) {
  std::vector<std::string> replaced, unknown;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const SavedKey* rule = nullptr;
    for (const SavedKey& k : keys)
      if (k.Matches(it->first) && (!rule || (rule->prefix && !k.prefix))) rule = &k;
    if (!rule || it->first.size() > kMaxKeyBytes) {
      unknown.push_back(it->first.substr(0, 40));
      it = entries_.erase(it);
      continue;
    }
    auto* i = std::get_if<std::int32_t>(&it->second);
    auto* t = std::get_if<std::string>(&it->second);
    if (rule->kind == SavedKey::Kind::Int && i) {
      if (*i < rule->min || *i > rule->max) {
        const std::int32_t was = *i;
        *i = std::clamp(*i, rule->min, rule->max);
        replaced.push_back(it->first + " " + std::to_string(was) + " -> " + std::to_string(*i));
      }
    } else if (rule->kind == SavedKey::Kind::Text && t && t->size() <= rule->maxLength) {
      // sound
    } else {
      replaced.push_back(it->first + " -> default");
      it = entries_.erase(it);
      continue;
    }
    ++it;
  }
  if (!unknown.empty()) {
    std::string names;
    for (size_t n = 0; n < unknown.size() && n < 5; ++n) names += (n ? ", " : "") + unknown[n];
    if (unknown.size() > 5) names += ", ...";
    Debug::Log("Saved preferences: dropped " + std::to_string(unknown.size()) + " unknown key" +
               (unknown.size() == 1 ? "" : "s") + " (" + names + ")");
  }
  std::string list;
  for (const auto& r : replaced) list += (list.empty() ? "" : ", ") + r;
  if (!replaced.empty()) KeepOriginalAside("values outside what the game keeps were replaced: " + list);
  else if (!unknown.empty()) KeepOriginalAside("unknown keys were dropped");
  originalText_.clear();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return defaultValue;  // a string entry under this key
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(defaultValue);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
  if (key.size() > kMaxKeyBytes) {
    Debug::LogError("Saved preferences: a key of " + std::to_string(key.size()) + " bytes is not kept");
    return;
  }
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (auto* v = std::get_if<std::int32_t>(&it->second); v && *v == value) return;
    it->second = static_cast<std::int32_t>(value);
  } else {
    entries_.emplace(std::string(key), static_cast<std::int32_t>(value));
  }
  MarkChanged();
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  if (Store(key, value)) MarkChanged();
}

// The result of Store is dropped on purpose: dirty_ stays as it is, and the value goes out with
// the next snapshot, which holds all entries.
void PrefsStore::SetStringWithNextSave(std::string_view key, std::string_view value) { Store(key, value); }

bool PrefsStore::Store(std::string_view key, std::string_view value) {
  if (key.size() > kMaxKeyBytes || value.size() > kMaxTextBytes) {
    Debug::LogError("Saved preferences: an entry of " + std::to_string(key.size() + value.size()) +
                    " bytes is not kept");
    return false;
  }
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (auto* v = std::get_if<std::string>(&it->second); v && *v == value) return false;
    it->second = std::string(value);
  } else {
    entries_.emplace(std::string(key), std::string(value));
  }
  return true;
}

bool PrefsStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  MarkChanged();
}

void PrefsStore::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  MarkChanged();
}

// dirty_ means the map differs from what was handed over or written; frameSaveDue_ means the
// coming frame end should save. They part after a failed write, which sets dirty_ alone.
void PrefsStore::MarkChanged() {
  dirty_ = true;
  frameSaveDue_ = true;
}

void PrefsStore::SaveAtFrameEnd() {
  // Results come first: if Save() ran before this, an older failure collected afterwards could
  // mark the snapshot just handed over as pending again.
  CollectWriteResults();
  if (frameSaveDue_) Save();
}

bool PrefsStore::CollectWriteResults() {
  if (!writer_) return true;
  FileWriter::Results r = writer_->TakeResults();
  for (const auto& e : r.errors) Debug::LogError("Could not save preferences: " + e);
  // With no finished write there is no news, so the earlier failure state stands.
  if (r.finished > 0) {
    const bool wasFailing = lastSaveFailed_;
    lastSaveFailed_ = r.lastFailed;
    if (!r.errors.empty()) lastSaveError_ = r.errors.back();
    // The callback runs when saving starts to fail, not on each failure. If results collected one
    // by one are failed, failed, fine, failed, it runs for the first and the fourth.
    if (r.lastFailed && !wasFailing && onSaveFailed) onSaveFailed(lastSaveError_);
  }
  // Pending again, but not due: a failing disk is retried on the next change or Save(), not
  // every frame.
  if (r.lastFailed) dirty_ = true;
  return !r.lastFailed;
}

void PrefsStore::RecordFailure(const std::string& error) {
  Debug::LogError("Could not save preferences: " + error);
  const bool wasFailing = lastSaveFailed_;
  lastSaveFailed_ = true;
  lastSaveError_ = error;
  if (!wasFailing && onSaveFailed) onSaveFailed(error);
}

bool PrefsStore::WaitForWrites() {
  if (!writer_) return true;
  writer_->Wait();
  CollectWriteResults();
  return !lastSaveFailed_;
}

void PrefsStore::Save() {
  frameSaveDue_ = false;
  if (!dirty_) return;
  if (!writer_) {
    dirty_ = false;
    return;
  }
  json ints = json::object();
  json strings = json::object();
  for (const auto& [key, value] : entries_) {
    if (auto* i = std::get_if<std::int32_t>(&value))
      ints[key] = *i;
    else
      strings[key] = std::get<std::string>(value);
  }
  json doc = {{"version", 1}, {"ints", std::move(ints)}, {"strings", std::move(strings)}};
  // Invalid UTF-8 in a value must not stop the save; it is stored with replacement characters.
  std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  if (text.size() > kMaxFileBytes) {
    // The next start would set such a file aside and lose everything: the one on disk stays.
    RecordFailure("the save would be " + std::to_string(text.size()) + " bytes, more than a start reads back");
    return;  // still pending
  }
  writer_->Write(std::move(text));
  dirty_ = false;
}

}  // namespace platform
