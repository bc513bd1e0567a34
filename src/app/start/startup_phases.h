#pragma once
// Where a start's time goes: each step of the start marks its end, and the whole start is written
// to the log as one line (never to the console). Costs a clock read per mark.
namespace volleyra_app {

class StartupPhases {
 public:
  // The step that ends now; `name` must outlive the process (a string literal).
  static void Mark(const char* name);
  // One log line: milliseconds per step since main, then the sum.
  static void WriteToLog();
};

}  // namespace volleyra_app
