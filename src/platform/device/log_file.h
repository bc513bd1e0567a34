#pragma once
// Keeps the debug log in "volleyra.log" in the data folder; while it is open only errors are echoed
// to stderr, so the console carries what the player asked for. The app installs it once at start-up; a log over 1 MiB is moved to "volleyra.log.1" first so it cannot grow forever.
#include <string>

namespace platform {

class LogFile {
 public:
  // Opens (appending) the file in `directory`, or in the data folder when empty. False if the file
  // cannot be opened; the log then goes to stderr only.
  static bool Install(const std::string& directory = "");
  static void Uninstall();
  static bool IsInstalled();
  static std::string Path();  // empty when not installed
};

}  // namespace platform
