#pragma once
namespace reliability {
// SIGKILL trials per run of the crash test: a few dozen in CI, more with --trials N.
inline int g_crashTrials = 24;
}  // namespace reliability
