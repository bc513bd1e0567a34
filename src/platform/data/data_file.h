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

  // Where the fingerprints of files that passed their schema check are kept between starts (a
  // file in the data folder); "" keeps none. Parse skips the check of a text, and the parse of
  // its schema, when the same text passed against the same schema before: the files are the same
  // bytes at every start, and checking them is most of the cost of reading them. The syntax is
  // always read, and a file that changed in any byte is checked in full.
  static void RememberChecksIn(std::string path);

  // Loaders that can wait to build their data until it is first needed ask here whether these
  // exact bytes passed their schema and the loader's own checks at an earlier start; only then may
  // the parse wait. A file that is new or changed in any byte is loaded in full at start, and
  // RememberLoaded marks it once every check of its loader passed. What a loader passed holds for
  // the same program file only: another build may check more.
  static bool LoadedBefore(std::string_view text, const std::string& schema);
  static void RememberLoaded(std::string_view text, const std::string& schema);

  // The whole file as text. Throws DataFileError when it cannot be read or is too large.
  static std::string ReadText(const std::string& path);

  // "board.json" from "assets/config/board.json".
  static std::string FileName(const std::string& path);
};

}  // namespace platform
