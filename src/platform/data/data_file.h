#pragma once
// Reading a designer file: JSON parsed with the place of every fault, then checked against its
// JSON Schema (assets/schema/<name>.schema.json). A refusal names the file, the JSON pointer of the
// field and what was expected; the loaders keep hand checks only for rules across fields or files.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class DataFileError : public std::runtime_error {
 public:
  DataFileError(std::string file, std::string pointer, std::string expected);
  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }  // "" for the whole file
  const std::string& expected() const { return expected_; }

 private:
  std::string file_;
  std::string pointer_;
  std::string expected_;
};

class DataFile {
 public:
  // Designer files are small; anything far larger is not one.
  static constexpr std::size_t kMaxBytes = 4u << 20;
  static constexpr int kMaxDepth = 64;

  // Reads `path` and checks it against the schema `schema` ("board" for board.schema.json).
  // Throws DataFileError.
  static nlohmann::json Read(const std::string& path, const std::string& schema);
  // The same for text already in memory; `file` is the name errors give.
  static nlohmann::json Parse(std::string_view text, const std::string& file, const std::string& schema);
  // Only the syntax (size, depth, numbers that fit): for documents without a schema.
  static nlohmann::json ParseJson(std::string_view text, const std::string& file);
  // The schema check alone.
  static void Check(const nlohmann::json& doc, const std::string& file, const std::string& schema);

  // The whole file as text. Throws DataFileError when it cannot be read or is too large.
  static std::string ReadText(const std::string& path);

  // "board.json" from "assets/config/board.json".
  static std::string FileName(const std::string& path);
};

}  // namespace platform
