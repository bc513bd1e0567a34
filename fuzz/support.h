#pragma once
// What the fuzz targets share: a scratch folder per process, the loaders' file names, and a quiet
// log (the readers log what they refuse; a fuzzer would drown in it).
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A folder of this process's own, made once; `name` tells the targets apart.
const std::string& ScratchDir(const std::string& name);
// Writes the input to `dir`/`file` and returns the path.
std::string WriteInput(const std::string& dir, const std::string& file, const uint8_t* data, size_t size);
// Silences the log's echo and sets up what every target needs once.
void Init();

}  // namespace fuzz
