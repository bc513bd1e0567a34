#pragma once
// The designer's board data in assets/config: the economy (economy.json), the difficulty table
// (difficulty.json) and the board's own values (board.json). Each file is checked against its
// schema (assets/schema) first; a missing, mistyped or out-of-range field stops start-up with an
// error naming the file and the JSON pointer of the field. The hand checks here are the rules
// across fields and files.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/DifficultyConfig.h"
#include "platform/data/data_file.h"
#include "platform/core/math.h"

class GameConfig;

namespace Corvane::Volleyra {

class GameManager;

// `field` is the JSON pointer of the field at fault ("/startCellCount/max").
class BoardDataError : public platform::DataFileError {
 public:
  BoardDataError(std::string file, std::string field, const std::string& problem)
      : DataFileError(std::move(file), std::move(field), problem) {}
  const std::string& field() const { return pointer(); }
};

// The board's scene values from board.json.
struct BoardSettings {
  float speed = 0;
  float fastSpeed = 0;
  float spawnFrequency = 0;
  int NearlyLoseSpace = 0;
  int numberOfRow = 0;
  int numberOfColumn = 0;
  std::vector<platform::Color> cellColors;
  std::vector<platform::Color> cellEmissionColors;
  int colorStep = 0;
  std::vector<float> brickProbabilities;
  std::vector<float> superCellProbabilities;
  int startMinCellCount = 0;
  int startMaxCellCount = 0;
  float x2DamageProbably_Step = 0;
  float vLazerProbably_Step = 0;
  float hLazerProbably_Step = 0;
  float bombProbably_Step = 0;
  float gridUpProbably_Step = 0;
  float addCoinProbably_Step = 0;
  float addBallProbably_Step = 0;

  void ApplyTo(GameManager& board) const;
};

// What the difficulty table must cover: the board's template counts and the story's levels.
struct DifficultyShape {
  size_t brickTemplates = 0;
  size_t superCellTemplates = 0;
  int storyLevels = 0;
  // The board's start range (board.json), which no row may let invert.
  int startMinCellCount = 1;
  int startMaxCellCount = 2;
};

class BoardData {
 public:
  static constexpr const char* EconomyFile = "economy.json";
  static constexpr const char* DifficultyFile = "difficulty.json";
  static constexpr const char* BoardFile = "board.json";

  // config/ of the assets folder (the build's, or the one --assets names).
  static std::string ConfigDir();
  static std::string PathOf(const char* file) { return ConfigDir() + "/" + file; }

  static void LoadEconomy(const std::string& path, GameConfig& config);
  static BoardSettings LoadBoard(const std::string& path);
  // Also checks that every row covers the templates and keeps the brick number range in order.
  static void LoadDifficulty(const std::string& path, DifficultyConfig& config, const DifficultyShape& shape);

  // A row whose smallest brick number would ever overtake the largest, over a long game.
  static bool RangeStaysOrdered(int startMin, int startMax, const DifficultyLevel& row, int turns = 2000);
};

}  // namespace Corvane::Volleyra
