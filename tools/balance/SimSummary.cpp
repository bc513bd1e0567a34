/*
 * Turns fights into CSV lines and back, and condenses many fights into one statistics row per bot,
 * aim error and level. Csv, Header and Parse of a fight row share one fixed column order and must
 * change together. Summarise groups the rows, then feeds each group through WinInterval and
 * Percentile. Nothing here keeps state between calls.
 */
#include "SimSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

namespace volleyra_sim {

std::string Fmt(const char* f, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

namespace {
// Level 0 is written as a word, which FightRow::Parse turns back into 0.
std::string LevelName(int level) { return level == 0 ? "survival" : std::to_string(level); }
}  // namespace

std::string FightRow::Header() {
  return "level,seed,bot,aim_error,outcome,turns,game_seconds,monster_health,balls,bricks_by_balls,"
         "bricks_by_lasers,bricks_by_bombs,pickups";
}

// Nothing is quoted, so bot and outcome must hold no comma. Seconds keep two decimals, so a parsed
// row can differ slightly from the one written.
std::string FightRow::Csv() const {
  return LevelName(level) + "," + std::to_string(seed) + "," + bot + "," + Fmt("%g", aimError) + "," + outcome + "," +
         std::to_string(turns) + "," + Fmt("%.2f", gameSeconds) + "," + (level == 0 ? "" : std::to_string(monsterHealth)) + "," +
         std::to_string(balls) + "," + std::to_string(bricksByBall) + "," + std::to_string(bricksByLaser) + "," +
         std::to_string(bricksByBomb) + "," + std::to_string(pickups);
}

bool FightRow::Parse(const std::string& csv, FightRow& r) {
  std::vector<std::string> f;
  size_t start = 0;
  for (;;) {
    const size_t comma = csv.find(',', start);
    // At the last field comma is npos, and the huge length makes substr take the rest of the line.
    f.push_back(csv.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (f.size() != 13) return false;
  r.level = f[0] == "survival" ? 0 : std::atoi(f[0].c_str());
  r.seed = static_cast<unsigned>(std::strtoul(f[1].c_str(), nullptr, 10));
  r.bot = f[2];
  r.aimError = std::strtof(f[3].c_str(), nullptr);
  r.outcome = f[4];
  r.turns = std::atoi(f[5].c_str());
  r.gameSeconds = std::atof(f[6].c_str());
  // Survival's empty column reads back as 0.
  r.monsterHealth = std::atoi(f[7].c_str());
  r.balls = std::atoi(f[8].c_str());
  r.bricksByBall = std::atoi(f[9].c_str());
  r.bricksByLaser = std::atoi(f[10].c_str());
  r.bricksByBomb = std::atoi(f[11].c_str());
  r.pickups = std::atoi(f[12].c_str());
  // atoi yields 0 for text that is no number, so level 0 counts only when spelled out. On this
  // failure r has already been overwritten.
  return r.level > 0 || f[0] == "survival";
}

std::string SummaryRow::Header() {
  return "level,bot,aim_error,fights,win_rate,win_lo,win_hi,turns_median,turns_p10,turns_p90,seconds_median,"
         "loss_turn_median,win_turn_median";
}

std::string SummaryRow::Csv() const {
  return LevelName(level) + "," + bot + "," + Fmt("%g", aimError) + "," + std::to_string(fights) + "," +
         Fmt("%.3f", winRate) + "," + Fmt("%.3f", winLo) + "," + Fmt("%.3f", winHi) + "," + Fmt("%g", turnsMedian) +
         "," + Fmt("%g", turnsP10) + "," + Fmt("%g", turnsP90) + "," + Fmt("%.1f", secondsMedian) + "," +
         Fmt("%g", lossTurnMedian) + "," + Fmt("%g", winTurnMedian);
}

// The interval stays useful at the extremes: 10 wins of 10 give a centre of 0.861 and a half width
// of 0.139, so 0.722 to 1 rather than a zero-width range.
void SimSummary::WinInterval(int wins, int fights, double& lo, double& hi) {
  if (fights <= 0) {
    lo = 0, hi = 1;
    return;
  }
  const double z = 1.96, n = fights, p = wins / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  lo = std::max(0.0, centre - half);
  hi = std::min(1.0, centre + half);
}

// Interpolates between the two nearest ranks; p runs from 0 to 1. For 2, 4, 8, 10 and p = 0.9, at
// is 2.7, giving 8 * 0.3 + 10 * 0.7 = 9.4. The list is taken by value because it gets sorted.
double SimSummary::Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double at = p * static_cast<double>(v.size() - 1);
  const size_t i = static_cast<size_t>(at);
  const double f = at - static_cast<double>(i);
  return i + 1 < v.size() ? v[i] * (1 - f) + v[i + 1] * f : v[i];
}

std::vector<SummaryRow> SimSummary::Summarise(const std::vector<FightRow>& rows) {
  // The groups point into rows, which must stay unchanged until the loop below is done.
  std::map<std::tuple<std::string, float, int>, std::vector<const FightRow*>> groups;
  for (const FightRow& r : rows) groups[{r.bot, r.aimError, r.level}].push_back(&r);
  std::vector<SummaryRow> out;
  for (const auto& [key, fights] : groups) {
    SummaryRow s;
    s.bot = std::get<0>(key);
    s.aimError = std::get<1>(key);
    s.level = std::get<2>(key);
    s.fights = static_cast<int>(fights.size());
    int wins = 0;
    std::vector<double> turns, seconds, lossTurns, winTurns;
    for (const FightRow* f : fights) {
      wins += f->outcome == "won";
      turns.push_back(f->turns);
      seconds.push_back(f->gameSeconds);
      // A fight with any other outcome still counts in fights and in the overall medians, so it
      // lowers the win rate.
      if (f->outcome == "lost") lossTurns.push_back(f->turns);
      if (f->outcome == "won") winTurns.push_back(f->turns);
    }
    s.winRate = static_cast<double>(wins) / s.fights;
    WinInterval(wins, s.fights, s.winLo, s.winHi);
    s.turnsMedian = Percentile(turns, 0.5);
    s.turnsP10 = Percentile(turns, 0.1);
    s.turnsP90 = Percentile(turns, 0.9);
    s.secondsMedian = Percentile(seconds, 0.5);
    s.lossTurnMedian = Percentile(lossTurns, 0.5);
    s.winTurnMedian = Percentile(winTurns, 0.5);
    out.push_back(s);
  }
  std::sort(out.begin(), out.end(), [](const SummaryRow& a, const SummaryRow& b) {
    return std::tie(a.bot, a.aimError, a.level) < std::tie(b.bot, b.aimError, b.level);
  });
  return out;
}

}  // namespace volleyra_sim
