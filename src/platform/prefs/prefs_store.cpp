#include "platform/prefs/prefs_store.h"

#include <sys/stat.h>

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/device/atomic_file.h"
#include "platform/device/date_time.h"

namespace platform {
namespace {

using json = nlohmann::json;

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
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
  Load();
  RemoveStaleTemporaries(path_);
  writer_ = std::make_unique<FileWriter>(path_);
  hookId_ = engine.AddPhaseHook(EnginePhase::SavePrefs, [this] { SaveAtFrameEnd(); });
}

PrefsStore::~PrefsStore() {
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
  if (!ReadWholeFile(path_, text, &missing, &error)) {
    if (missing) return;  // first run
  } else {
    // Strict shape: anything unexpected means the file is not ours or is damaged.
    try {
      const json doc = json::parse(text);
      if (!doc.is_object()) throw std::runtime_error("not a JSON object");
      std::map<std::string, Value, std::less<>> loaded;
      if (auto it = doc.find("ints"); it != doc.end()) {
        if (!it->is_object()) throw std::runtime_error("\"ints\" is not an object");
        for (const auto& [key, v] : it->items()) {
          if (!v.is_number_integer()) throw std::runtime_error("int entry \"" + key + "\" is not an integer");
          const bool fits = v.is_number_unsigned()
                                ? v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                : v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                      v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
          if (!fits) throw std::runtime_error("int entry \"" + key + "\" is out of range");
          const auto n = v.get<std::int64_t>();
          loaded[key] = static_cast<std::int32_t>(n);
        }
      }
      if (auto it = doc.find("strings"); it != doc.end()) {
        if (!it->is_object()) throw std::runtime_error("\"strings\" is not an object");
        for (const auto& [key, v] : it->items()) {
          if (!v.is_string()) throw std::runtime_error("string entry \"" + key + "\" is not a string");
          loaded[key] = v.get<std::string>();
        }
      }
      entries_ = std::move(loaded);
      loadResult_ = LoadResult::Loaded;
      return;
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  // Unreadable: keep the file for whoever wants to look at it, and start from defaults.
  const std::string aside = AsideName(path_);
  if (std::rename(path_.c_str(), aside.c_str()) == 0) {
    recoveredPath_ = aside;
    Debug::LogError("Saved preferences " + path_ + " could not be read (" + error + "); kept as " + aside +
                    ", starting from defaults");
  } else {
    Debug::LogError("Saved preferences " + path_ + " could not be read (" + error +
                    ") nor moved aside; starting from defaults");
  }
  loadResult_ = LoadResult::Recovered;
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
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (auto* v = std::get_if<std::string>(&it->second); v && *v == value) return;
    it->second = std::string(value);
  } else {
    entries_.emplace(std::string(key), std::string(value));
  }
  MarkChanged();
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

void PrefsStore::MarkChanged() {
  dirty_ = true;
  frameSaveDue_ = true;
}

void PrefsStore::SaveAtFrameEnd() {
  CollectWriteResults();
  if (frameSaveDue_) Save();
}

bool PrefsStore::CollectWriteResults() {
  FileWriter::Results r = writer_->TakeResults();
  for (const auto& e : r.errors) Debug::LogError("Could not save preferences: " + e);
  // Pending again, but not due: a failing disk is retried on the next change or Save(), not
  // every frame.
  if (r.lastFailed) dirty_ = true;
  return !r.lastFailed;
}

bool PrefsStore::WaitForWrites() {
  writer_->Wait();
  return CollectWriteResults();
}

void PrefsStore::Save() {
  frameSaveDue_ = false;
  if (!dirty_) return;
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
  writer_->Write(doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
  dirty_ = false;
}

}  // namespace platform
