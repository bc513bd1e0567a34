// Stands in for libFuzzer where it is not linked: runs every file of the corpus folders given,
// then `--mutations N` seeded mutations of each (flipped and repeated bytes, cut and doubled
// spans, numbers made huge), so a plain test build still puts every target through hostile input.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

std::string Mutate(std::string s, std::mt19937& rng) {
  static const char* const kTokens[] = {"1e400", "-1e400", "2147483648", "4294967306", "-1", "0", "1.5",
                                        "null", "\"\"", "[]", "{}", "[[[[[[[[", "\"x\"", "true", "\xff\xfe"};
  auto pick = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  const int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits; ++e) {
    const size_t at = pick(s.size() + 1);
    switch (pick(6)) {
      case 0:
        if (!s.empty()) s[pick(s.size())] = static_cast<char>(pick(256));
        break;
      case 1:
        s.insert(at, kTokens[pick(sizeof kTokens / sizeof *kTokens)]);
        break;
      case 2:
        s.erase(at, pick(32));
        break;
      case 3:
        if (!s.empty()) s.insert(at, s.substr(pick(s.size()), pick(64)));
        break;
      case 4: {  // replace a number with a hostile one
        const size_t d = s.find_first_of("0123456789", at);
        if (d != std::string::npos) s.replace(d, 1, kTokens[pick(5)]);
        break;
      }
      default:
        s.resize(pick(s.size() + 1));
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  int mutations = 0;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mutations") == 0 && i + 1 < argc) {
      mutations = std::atoi(argv[++i]);
      continue;
    }
    std::filesystem::path p(argv[i]);
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(p)) {
      for (const auto& e : std::filesystem::directory_iterator(p)) files.push_back(e.path());
    } else {
      files.push_back(p);
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      std::ifstream in(f, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      inputs.push_back(ss.str());
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "no corpus given\n");
    return 2;
  }
  std::mt19937 rng(1223);
  for (const std::string& input : inputs) {
    Run(input);
    for (int m = 0; m < mutations; ++m) Run(Mutate(input, rng));
  }
  std::printf("%zu inputs, %d mutations each: no fault\n", inputs.size(), mutations);
  return 0;
}
