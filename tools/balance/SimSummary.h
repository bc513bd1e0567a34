#pragma once
// One fight's row and the per-level, per-player summary.
#include <string>
#include <vector>

namespace volleyra_sim {

// One number in printf form ("%.3f", "%g"), as every table and line of the tool writes them.
std::string Fmt(const char* format, double v);

struct FightRow {
  int level = 0;  // 0: Survival
  unsigned seed = 0;
  std::string bot;
  float aimError = 0;
  std::string outcome;
  int turns = 0;
  double gameSeconds = 0;
  int monsterHealth = 0;
  int balls = 0;
  int bricksByBall = 0, bricksByLaser = 0, bricksByBomb = 0;
  int pickups = 0;

  static std::string Header();
  // Survival's monster cannot die: its health column is left empty.
  std::string Csv() const;
  static bool Parse(const std::string& csv, FightRow& row);
};

struct SummaryRow {
  int level = 0;
  std::string bot;
  float aimError = 0;
  int fights = 0;
  double winRate = 0, winLo = 0, winHi = 0;
  double turnsMedian = 0, turnsP10 = 0, turnsP90 = 0;
  double secondsMedian = 0;
  double lossTurnMedian = 0;  // NaN-free: 0 when nothing was lost
  double winTurnMedian = 0;   // 0 when nothing was won

  static std::string Header();
  std::string Csv() const;
};

class SimSummary {
 public:
  static std::vector<SummaryRow> Summarise(const std::vector<FightRow>& rows);
  // Wilson score interval at 95 %.
  static void WinInterval(int wins, int fights, double& lo, double& hi);
  static double Percentile(std::vector<double> values, double p);
};

}  // namespace volleyra_sim
