#include "SimTune.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "SimData.h"
#include "SimSummary.h"
#include "SimSweep.h"
#include "board/BoardData.h"
#include "story/DataManager.h"

namespace volleyra_sim {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Number growth per turn, gentlest first: largest +step every period, smallest likewise. The
// smallest end's first step never comes before the largest's, so no notch inverts the range.
struct Growth {
  int maxStep, maxPeriod, minStep, minPeriod;
};
constexpr Growth kGrowth[] = {{1, 3, 1, 6}, {2, 5, 1, 5}, {1, 2, 1, 4}, {2, 3, 1, 3}, {3, 4, 1, 4}, {1, 1, 1, 2}};
constexpr int kGrowthNotches = static_cast<int>(sizeof kGrowth / sizeof kGrowth[0]);

int NotchOf(const json& row) {
  const double rate = row["upgradeMaxCellCount"].get<double>() / std::max(1, row["nTurnToUpgradeMaxCellCount"].get<int>());
  int best = 0;
  for (int i = 1; i < kGrowthNotches; ++i)
    if (std::fabs(static_cast<double>(kGrowth[i].maxStep) / kGrowth[i].maxPeriod - rate) <
        std::fabs(static_cast<double>(kGrowth[best].maxStep) / kGrowth[best].maxPeriod - rate))
      best = i;
  return best;
}

double Sum(const json& list) {
  double s = 0;
  for (const json& v : list) s += v.get<double>();
  return s;
}

// The row's weights of what is not a brick: pickups and super cells.
double Others(const json& row) {
  return row["addBallProbability"].get<double>() + row["addCoinProbability"].get<double>() +
         row["gridUpProbability"].get<double>() + row["x2DamageProbability"].get<double>() +
         Sum(row["supperCellsProbablity"]);
}

double BrickShare(const json& row) {
  const double bricks = Sum(row["bricksProbablity"]);
  return bricks / (bricks + Others(row));
}

double Round3(double v) { return std::round(v * 1000) / 1000; }

// Scales the brick weights (their proportions kept) so bricks are `share` of a column's draw.
void SetBrickShare(json& row, double share) {
  const double bricks = Sum(row["bricksProbablity"]);
  const double wanted = share / (1 - share) * Others(row);
  for (json& w : row["bricksProbablity"]) w = Round3(w.get<double>() * wanted / bricks);
}

// What the tuner moves.
struct Knobs {
  int startHealth = 0, stepHealth = 0;
  std::vector<double> share, addBall;  // per story level
  int notch = 0;                       // added to every row's growth past the first five levels
  double survivalAddBall = 1;
  int survivalRaise = 0;  // nTurnToRaiseUpgradeMaxCellCount of the Survival row
};

struct Measure {
  std::vector<double> win, wonTurns;  // per story level
  double early = 0;                   // the tuned player's share of losses that come early
  double survivalMedian = 0;
  int missed = 0;
  double missBy = 0;  // how far the missed goals are off, in units of their bands
  std::vector<GoalResult> results;
};


class Tuner {
 public:
  Tuner(const SimGoals& goals, const TuneOptions& o) : goals_(goals), o_(o) {}

  bool Run(int& status, std::string& error) {
    const auto start = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::create_directories(o_.outDir, ec);
    log_.open(o_.outDir + "/tune.txt");
    base_ = o_.outDir + "/base";
    if (!SimData::Prepare(Corvane::Volleyra::BoardData::ConfigDir(), o_.dataDir, o_.sets, base_, error)) return false;
    if (!ReadJson(base_ + "/levels.json", levels_, error) || !ReadJson(base_ + "/difficulty.json", difficulty_, error))
      return false;
    if (!ChoosePlayers(error)) return false;
    const int n = static_cast<int>(difficulty_["DifficultyByLevels"].size());
    levelCount_ = std::min(n, levels_["MaxLevel"].get<int>());
    Targets();

    Knobs k;
    k.startHealth = levels_["StartHealth"];
    k.stepHealth = levels_["StepHealth"];
    for (int l = 1; l <= levelCount_; ++l) {
      const json& row = difficulty_["DifficultyByLevels"][l - 1];
      k.share.push_back(BrickShare(row));
      k.addBall.push_back(row["addBallProbability"]);
    }
    const json& sRow = difficulty_["DifficultySurvival"];
    k.survivalAddBall = sRow["addBallProbability"];
    k.survivalRaise = sRow.value("nTurnToRaiseUpgradeMaxCellCount", 0);
    if (k.survivalRaise == 0) k.survivalRaise = 60;  // numbers that accelerate: start gently

    Log("tuning " + story_->name + " (aim error " + Fmt("%g", story_->aimError) + ") on levels 1-" +
        std::to_string(levelCount_) + (survival_ ? " and " + survival_->name + " in Survival" : "") + ", " +
        std::to_string(o_.seeds) + " seeds from " + std::to_string(o_.firstSeed) + ", " + std::to_string(o_.jobs) +
        " workers");
    Log("targets per level (win rate, median turns of a won fight):");
    for (int l = 1; l <= levelCount_; ++l)
      Log("  level " + std::to_string(l) + ": " + Fmt("%.3f", winTarget_[l - 1]) + ", " + Fmt("%.1f", turnTarget_[l - 1]));

    Measure m;
    if (!Evaluate(k, "round 0 (the data as given)", m, error)) return false;
    Knobs best = k;
    Measure bestM = m;
    for (int round = 1; round <= o_.rounds; ++round) {
      if (round == 1) FitHealthOnce(k, m);
      else Step(k, m);
      if (!Evaluate(k, "round " + std::to_string(round), m, error)) return false;
      if (m.missed < bestM.missed || (m.missed == bestM.missed && m.missBy < bestM.missBy)) best = k, bestM = m;
      if (m.missed == 0) break;
    }
    Log("kept the round that missed " + std::to_string(bestM.missed) + " goals");
    const std::string dataDir = o_.outDir + "/data";
    if (!WriteData(best, dataDir, error)) return false;

    // The result on seeds the search never saw.
    const std::string checkData = o_.outDir + "/check-data";
    if (!SimData::Prepare(Corvane::Volleyra::BoardData::ConfigDir(), dataDir, {}, checkData, error)) return false;
    std::vector<FightRow> rows;
    if (!Play(checkData, o_.checkSeeds, o_.checkFirstSeed, true, rows, error)) return false;
    fs::remove_all(checkData, ec);
    if (!SimSweep::Write(o_.outDir + "/check", rows, error)) return false;
    fs::copy_file(o_.goalsPath, o_.outDir + "/check/goals.json", fs::copy_options::overwrite_existing, ec);
    status = 0;
    Log("check on " + std::to_string(o_.checkSeeds) + " fresh seeds from " + std::to_string(o_.checkFirstSeed) + ":");
    std::ofstream txt(o_.outDir + "/check/goals.txt");
    for (const GoalResult& r : goals_.Check(rows)) {
      if (!r.measured) continue;
      if (!r.met) status = 3;
      Log("  " + r.Line());
      txt << r.Line() << "\n";
    }
    fs::remove_all(base_, ec);
    Log("tuned in " + Fmt("%.0f", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()) +
        " s; the values are in " + dataDir + " (volleyra-sim --data " + dataDir + ")");
    return true;
  }

 private:
  void Log(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    log_ << line << "\n";
    log_.flush();
  }

  // The story is tuned for the player most of the story goals name; Survival for its goal's.
  bool ChoosePlayers(std::string& error) {
    std::map<std::string, int> count;
    for (const Goal& g : goals_.goals()) {
      if (g.kind == Goal::Kind::Survival) survival_ = goals_.Player(g.player), survivalGoal_ = &g;
      else ++count[g.player];
    }
    std::string most;
    for (const auto& [name, c] : count)
      if (most.empty() || c > count[most]) most = name;
    if (most.empty()) {
      error = o_.goalsPath + " has no story goal to tune for";
      return false;
    }
    story_ = goals_.Player(most);
    for (const Goal& g : goals_.goals()) {
      if (g.player != most) continue;
      if (g.kind == Goal::Kind::EarlyLosses) earlyGoal_ = &g;
      if (g.kind == Goal::Kind::LongestPlateau) plateauGoal_ = &g;
      if (g.kind == Goal::Kind::TurnsMedian) turnGoals_.push_back(&g);
    }
    return true;
  }

  void Targets() {
    std::vector<double> win(static_cast<size_t>(levelCount_), NAN), turns(static_cast<size_t>(levelCount_), NAN);
    for (const Goal& g : goals_.goals()) {
      if (g.player != story_->name) continue;
      for (int l = std::max(1, g.from); l <= std::min(g.to, levelCount_); ++l) {
        if (g.kind == Goal::Kind::WinRate) win[l - 1] = (g.lo + g.hi) / 2;
        if (g.kind == Goal::Kind::TurnsMedian) turns[l - 1] = (g.lo + g.hi) / 2;
      }
    }
    winTarget_ = SimTune::Interpolate(win, levelCount_);
    turnTarget_ = SimTune::Interpolate(turns, levelCount_);
  }

  json Row(const Knobs& k, int level) const {
    json row = difficulty_["DifficultyByLevels"][level - 1];
    row["addBallProbability"] = Round3(k.addBall[level - 1]);
    if (level > 5 && k.notch != 0) {
      const Growth& g = kGrowth[std::clamp(NotchOf(row) + k.notch, 0, kGrowthNotches - 1)];
      row["upgradeMaxCellCount"] = g.maxStep;
      row["nTurnToUpgradeMaxCellCount"] = g.maxPeriod;
      row["upgradeMinCellCount"] = g.minStep;
      row["nTurnToUpgradeMinCellCount"] = g.minPeriod;
    }
    SetBrickShare(row, k.share[level - 1]);
    return row;
  }

  bool WriteData(const Knobs& k, const std::string& dir, std::string& error) const {
    std::error_code ec;
    fs::create_directories(dir, ec);
    json levels = {{"StartHealth", k.startHealth}, {"StepHealth", k.stepHealth}};
    json difficulty = {{"DifficultyByLevels", difficulty_["DifficultyByLevels"]},
                       {"DifficultySurvival", difficulty_["DifficultySurvival"]}};
    for (int l = 1; l <= levelCount_; ++l) difficulty["DifficultyByLevels"][l - 1] = Row(k, l);
    json& s = difficulty["DifficultySurvival"];
    s["addBallProbability"] = Round3(k.survivalAddBall);
    s["nTurnToRaiseUpgradeMaxCellCount"] = k.survivalRaise;
    std::ofstream(dir + "/levels.json") << levels.dump(2) << "\n";
    std::ofstream out(dir + "/difficulty.json");
    out << difficulty.dump(2) << "\n";
    if (!out) {
      error = "cannot write " + dir + "/difficulty.json";
      return false;
    }
    return true;
  }

  bool Play(const std::string& data, long long seeds, long long firstSeed, bool allGoals, std::vector<FightRow>& rows,
            std::string& error) {
    std::vector<FightSpec> fights;
    for (const GoalPlayer& p : goals_.players()) {
      std::vector<int> levels;
      bool survival = false;
      goals_.Needs(p.name, levels, survival);
      if (!allGoals) {
        // While searching: the tuned player on every level, the Survival player in Survival.
        levels.clear();
        if (&p == story_)
          for (int l = 1; l <= levelCount_; ++l) levels.push_back(l);
        survival = survival && &p == survival_;
      }
      if (survival) levels.push_back(0);
      const auto more = SimSweep::Fights({p.bot}, {p.aimError}, levels, seeds, firstSeed, false);
      fights.insert(fights.end(), more.begin(), more.end());
    }
    return SimSweep::Play(fights, data, o_.maxMinutes * 60 * 60, o_.jobs, true, rows, error);
  }

  bool Evaluate(const Knobs& k, const std::string& name, Measure& m, std::string& error) {
    const std::string overlay = o_.outDir + "/candidate", data = o_.outDir + "/candidate-data";
    if (!WriteData(k, overlay, error) || !SimData::Prepare(base_, overlay, {}, data, error)) return false;
    std::vector<FightRow> rows;
    const auto start = std::chrono::steady_clock::now();
    if (!Play(data, o_.seeds, o_.firstSeed, false, rows, error)) return false;
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::remove_all(overlay, ec);
    m = Measure();
    std::map<int, std::vector<const FightRow*>> byLevel;
    std::vector<double> survivalTurns;
    int early = 0, losses = 0;
    for (const FightRow& r : rows) {
      if (r.level == 0) {
        survivalTurns.push_back(r.turns);
        continue;
      }
      byLevel[r.level].push_back(&r);
      if (r.outcome == "lost" && earlyGoal_ && r.level >= earlyGoal_->from && r.level <= earlyGoal_->to) {
        ++losses;
        early += r.turns <= earlyGoal_->byTurn;
      }
    }
    for (int l = 1; l <= levelCount_; ++l) {
      std::vector<double> won, all;
      int wins = 0;
      for (const FightRow* r : byLevel[l]) {
        all.push_back(r->turns);
        if (r->outcome == "won") won.push_back(r->turns), ++wins;
      }
      m.win.push_back(all.empty() ? 0 : static_cast<double>(wins) / all.size());
      // Too few wins to tell a length: the length of all fights stands in.
      m.wonTurns.push_back(SimSummary::Percentile(won.size() >= 3 ? won : all, 0.5));
    }
    m.early = losses ? static_cast<double>(early) / losses : 0;
    m.survivalMedian = SimSummary::Percentile(survivalTurns, 0.5);
    m.results = goals_.Check(rows);
    for (const GoalResult& r : m.results) {
      if (!r.measured || r.met) continue;
      ++m.missed;
      const Goal& g = *r.goal;
      const double scale = std::max(1e-3, g.hi - g.lo > 0 ? g.hi - g.lo : g.hi);
      m.missBy += g.kind == Goal::Kind::Survival ? (g.share - r.value) / g.share
                                                 : std::max(g.lo - r.value, r.value - g.hi) / scale;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Log("");
    Log(name + ": " + std::to_string(rows.size()) + " fights in " + Fmt("%.0f", seconds) + " s; StartHealth " +
        std::to_string(k.startHealth) + ", StepHealth " + std::to_string(k.stepHealth) + ", growth notch " +
        std::to_string(k.notch) + ", Survival add-ball " + Fmt("%.3f", k.survivalAddBall) + " raised every " +
        std::to_string(k.survivalRaise) + " turns");
    std::string line = "  level: win / won turns / brick share / add-ball";
    Log(line);
    for (int l = 1; l <= levelCount_; ++l)
      Log("  " + std::to_string(l) + ": " + Fmt("%.2f", m.win[l - 1]) + " / " + Fmt("%g", m.wonTurns[l - 1]) + " / " +
          Fmt("%.3f", k.share[l - 1]) + " / " + Fmt("%.3f", k.addBall[l - 1]));
    Log("  early losses " + Fmt("%.1f %%", m.early * 100) + ", Survival median " + Fmt("%g", m.survivalMedian) +
        " turns");
    for (const GoalResult& r : m.results)
      if (r.measured) Log("  " + r.Line());
    return true;
  }

  // The health formula first. Within a stretch of levels that shares a line of the formula a
  // fight grows by StepHealth over the bricks a turn per level: the plateau goal sets how large
  // StepHealth must be (2.5 times the least, so noise in the medians does not join levels into a
  // plateau). StartHealth then puts the levels whose length a goal pins nearest to their bands
  // (each goal weighs the same, however many levels it covers). The other levels' targets follow
  // the formula at the bricks a turn they showed, so the curve keeps the formula's shape: rising
  // within a stretch, stepping up between them, never flat.
  void FitHealthOnce(Knobs& k, const Measure& m) {
    std::vector<double> perTurn;
    for (int l = 1; l <= levelCount_; ++l)
      perTurn.push_back(::DataManager::HealthForLevel(l, k.startHealth, k.stepHealth) / std::max(1.0, m.wonTurns[l - 1]));
    perTurn = SimTune::Smooth(perTurn);
    double typical = 0;
    for (double b : perTurn) typical += b / perTurn.size();
    if (plateauGoal_)
      k.stepHealth = static_cast<int>(std::ceil(2.5 * plateauGoal_->tolerance * typical / std::max(1.0, plateauGoal_->hi)));
    double best = INFINITY;
    int bestStart = k.startHealth;
    for (int s = 0; s <= 1000; ++s) {
      if (s / 2 + k.stepHealth < 1) continue;
      double err = 0;
      for (const Goal* g : turnGoals_) {
        double e = 0;
        for (int l = g->from; l <= std::min(g->to, levelCount_); ++l) {
          const double t = ::DataManager::HealthForLevel(l, s, k.stepHealth) / perTurn[l - 1];
          // Fewer bricks a line lengthen a fight at once; more shorten it only while the player
          // keeps up with them: a level the formula makes too long is all but ruled out.
          const double margin = (g->hi - g->lo) * 0.2;
          const double d = std::log(std::clamp(t, g->lo + margin, g->hi - margin) / t);
          e += (d < 0 ? 1000 : 1) * d * d / (std::min(g->to, levelCount_) - g->from + 1);
        }
        err += e;
      }
      // Among equals, the start health nearest the band centres.
      for (const Goal* g : turnGoals_) {
        const int l = std::min(g->to, levelCount_);
        const double t = ::DataManager::HealthForLevel(l, s, k.stepHealth) / perTurn[l - 1];
        err += 1e-6 * std::fabs(std::log(t / ((g->lo + g->hi) / 2)));
      }
      if (err < best) best = err, bestStart = s;
    }
    k.startHealth = bestStart;
    for (int l = 1; l <= levelCount_; ++l) {
      const double natural = ::DataManager::HealthForLevel(l, k.startHealth, k.stepHealth) / perTurn[l - 1];
      double target = natural;
      for (const Goal* g : turnGoals_)
        if (l >= g->from && l <= g->to) {
          const double margin = (g->hi - g->lo) * 0.2;
          target = std::clamp(natural, g->lo + margin, g->hi - margin);
        }
      turnTarget_[l - 1] = target;
      // Bricks a turn scale about with the brick share.
      k.share[l - 1] = std::clamp(k.share[l - 1] * natural / target, 0.2, 0.85);
    }
    Log("fitted the health formula: StartHealth " + std::to_string(k.startHealth) + ", StepHealth " +
        std::to_string(k.stepHealth) + "; targets of won fights' median turns now:");
    std::string line = " ";
    for (int l = 1; l <= levelCount_; ++l) line += " " + Fmt("%.1f", turnTarget_[l - 1]);
    Log(line);
    EarlyStep(k, m);
    SurvivalStep(k, m);
  }

  void Step(Knobs& k, const Measure& m) {
    std::vector<double> lengthStep, winStep;
    for (int l = 1; l <= levelCount_; ++l) {
      // A fight longer than its target wants more bricks a line; a win rate above its target
      // fewer add-ball pickups. Both damped and bounded: the figures carry noise.
      const double t = std::max(2.0, m.wonTurns[l - 1]);
      lengthStep.push_back(std::clamp(std::log((t - 1) / (turnTarget_[l - 1] - 1)) * 0.8, -0.3, 0.3));
      winStep.push_back(std::clamp((winTarget_[l - 1] - m.win[l - 1]) * 2.5, -0.4, 0.4));
    }
    lengthStep = SimTune::Smooth(lengthStep);
    winStep = SimTune::Smooth(winStep);
    for (int l = 1; l <= levelCount_; ++l) {
      k.share[l - 1] = std::clamp(k.share[l - 1] * std::exp(lengthStep[l - 1]), 0.2, 0.85);
      k.addBall[l - 1] = std::clamp(k.addBall[l - 1] * std::exp(winStep[l - 1]), 0.2, 5.0);
    }
    // Early losses: faster growing numbers put the pressure later, where more balls meet it.
    EarlyStep(k, m);
    SurvivalStep(k, m);
  }

  // One notch faster number growth past level 5, and at once the add-ball weight that about
  // makes up for it, so the next round measures where the losses come rather than how many. Too
  // fast a growth brings the losses early again: a notch that made them worse is taken back and
  // the search over notches ends there.
  void EarlyStep(Knobs& k, const Measure& m) {
    if (!earlyGoal_) return;
    auto scale = [&](double by) {
      for (int l = std::max(6, earlyGoal_->from); l <= std::min(levelCount_, earlyGoal_->to); ++l)
        k.addBall[l - 1] = std::clamp(k.addBall[l - 1] * by, 0.2, 5.0);
    };
    // Worse by more than the noise of a share of some 300 losses on the tuning seeds.
    if (notchRaised_ && m.early > earlyBefore_ + 0.03) {
      --k.notch;
      scale(1 / 1.25);
      notchRaised_ = false, notchDone_ = true;
      return;
    }
    notchRaised_ = false;
    if (notchDone_ || m.early <= earlyGoal_->hi || k.notch >= kGrowthNotches - 1) return;
    earlyBefore_ = m.early;
    ++k.notch;
    scale(1.25);
    notchRaised_ = true;
  }

  void SurvivalStep(Knobs& k, const Measure& m) {
    if (!survivalGoal_) return;
    double share = 0;
    for (const GoalResult& r : m.results)
      if (r.goal == survivalGoal_) share = r.value;
    // Where the runs end follows the add-ball weight; how spread they are, the acceleration.
    const double aim = std::sqrt(std::max(1.0, survivalGoal_->lo) * survivalGoal_->hi);
    const double off = std::log(std::max(1.0, m.survivalMedian) / aim);
    k.survivalAddBall = std::clamp(k.survivalAddBall * std::exp(std::clamp(-0.5 * off, -0.3, 0.3)), 0.2, 4.0);
    if (share < survivalGoal_->share && std::fabs(off) < 0.3)
      k.survivalRaise = std::clamp(static_cast<int>(std::lround(k.survivalRaise * 0.7)), 5, 400);
  }

  const SimGoals& goals_;
  const TuneOptions& o_;
  std::ofstream log_;
  std::string base_;
  json levels_, difficulty_;
  int levelCount_ = 0;
  const GoalPlayer* story_ = nullptr;
  const GoalPlayer* survival_ = nullptr;
  const Goal* survivalGoal_ = nullptr;
  const Goal* earlyGoal_ = nullptr;
  const Goal* plateauGoal_ = nullptr;
  bool notchRaised_ = false, notchDone_ = false;
  double earlyBefore_ = 0;
  std::vector<const Goal*> turnGoals_;
  std::vector<double> winTarget_, turnTarget_;
};

}  // namespace

std::vector<double> SimTune::Interpolate(const std::vector<double>& pinned, int levels) {
  std::vector<double> out(static_cast<size_t>(levels), 0);
  std::vector<int> at;
  for (int i = 0; i < static_cast<int>(pinned.size()) && i < levels; ++i)
    if (!std::isnan(pinned[i])) at.push_back(i);
  if (at.empty()) return out;
  for (int i = 0; i < levels; ++i) {
    auto hi = std::lower_bound(at.begin(), at.end(), i);
    if (hi == at.end()) out[i] = pinned[at.back()];
    else if (*hi == i || hi == at.begin()) out[i] = pinned[*hi];
    else {
      const int a = *(hi - 1), b = *hi;
      out[i] = pinned[a] + (pinned[b] - pinned[a]) * (i - a) / (b - a);
    }
  }
  return out;
}

std::vector<double> SimTune::Smooth(const std::vector<double>& v) {
  std::vector<double> out(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const double left = i > 0 ? v[i - 1] : v[i], right = i + 1 < v.size() ? v[i + 1] : v[i];
    out[i] = (left + 2 * v[i] + right) / 4;
  }
  return out;
}

bool SimTune::Run(const SimGoals& goals, const TuneOptions& options, int& status, std::string& error) {
  Tuner t(goals, options);
  return t.Run(status, error);
}

}  // namespace volleyra_sim
