#pragma once
// The designer's tuning of the board templates (ball, launcher, dots, coin pickup) from
// templates.json in the config folder. Every field there is required and typed; a bad one stops the
// build with an error naming the file and the field. Without the file the scene's own values stand.
#include <string>

namespace volleyra_app {

struct BoardTemplateSettings;

class BoardTemplates {
 public:
  static constexpr const char* File = "templates.json";
  // Reads `path` into `settings`; false (and `settings` untouched) when there is no such file.
  // Throws Corvane::Volleyra::BoardDataError on a missing, mistyped or out-of-range field.
  static bool Load(const std::string& path, BoardTemplateSettings& settings);
};

}  // namespace volleyra_app
