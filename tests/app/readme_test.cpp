// The README lists every option each program's --help gives, so a new option is never left out.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Output(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  ::pclose(p);
  return out;
}

// "--name" at the start of each option line of a usage text.
std::vector<std::string> Options(const std::string& help) {
  std::vector<std::string> names;
  std::istringstream in(help);
  for (std::string line; std::getline(in, line);) {
    const size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos || line.compare(at, 2, "--") != 0) continue;
    const size_t end = line.find_first_of(" =[", at);
    names.push_back(line.substr(at, end - at));
  }
  return names;
}

TEST(ReadmeTest, ListsEveryOptionOfBothPrograms) {
  std::ifstream file(VOLLEYRA_SOURCE_DIR "/README.md");
  std::stringstream readme;
  readme << file.rdbuf();
  for (const char* program : {VOLLEYRA_BINARY, VOLLEYRA_SIM_BINARY}) {
    const auto names = Options(Output(std::string("'") + program + "' --help 2>&1"));
    EXPECT_GE(names.size(), 10u) << program;
    for (const std::string& name : names)
      EXPECT_NE(readme.str().find("`" + name), std::string::npos) << program << " " << name << " is not in the README";
  }
}

}  // namespace
