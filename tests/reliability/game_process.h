#pragma once
// Runs the game binary as a child process, the way a player or a script would, and reports how it
// ended: exit code or signal, and what it wrote to stdout and stderr.
#include <string>
#include <vector>

namespace reliability {

struct GameRun {
  int exitCode = -1;  // -1 when it ended by a signal
  int signal = 0;
  bool timedOut = false;
  std::string out, err;
};

struct GameLimits {
  int killAfterMs = -1;     // SIGKILL after this long (-1: let it end)
  int timeoutMs = 60000;    // SIGKILL and report timedOut after this long
  long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes: writes beyond it fail as on a full disk
  bool asNobody = false;    // drop root so file permissions apply
};

GameRun RunGame(const std::vector<std::string>& args, const GameLimits& limits = {});

std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);

}  // namespace reliability
