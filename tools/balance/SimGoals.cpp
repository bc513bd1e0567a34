/*
 * Loads the balance goals and judges the fights of a sweep against them. Loading refuses inverted
 * ranges and goals for unknown players, and checking relies on that. For each goal the check picks
 * the fights of its player, groups them by level, and works out one figure with an interval where
 * the kind has one. The figure alone decides whether the goal is met; the interval is there for
 * the reader.
 */
#include "SimGoals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/data/data_file.h"

namespace volleyra_sim {

namespace {

std::string Levels(int from, int to) {
  return from == to ? "level " + std::to_string(from) : "levels " + std::to_string(from) + "-" + std::to_string(to);
}

// The fights of one player, by level (0: Survival).
using ByLevel = std::map<int, std::vector<const FightRow*>>;

// A null outcome takes every fight. The turns that passed the filter can be handed back, so that
// the caller can build an interval from the same values.
double Median(const std::vector<const FightRow*>& fights, const char* outcome, std::vector<double>* turnsOut = nullptr) {
  std::vector<double> turns;
  for (const FightRow* f : fights)
    if (!outcome || f->outcome == outcome) turns.push_back(f->turns);
  if (turnsOut) *turnsOut = turns;
  return SimSummary::Percentile(turns, 0.5);
}

int Wins(const std::vector<const FightRow*>& fights) {
  int wins = 0;
  for (const FightRow* f : fights) wins += f->outcome == "won";
  return wins;
}

}  // namespace

std::string Goal::Describe() const {
  const std::string at = Levels(from, to);
  switch (kind) {
    case Kind::WinRate: return player + ", " + at + ": win rate " + Fmt("%g", lo) + "-" + Fmt("%g", hi);
    case Kind::TurnsMedian: return player + ", " + at + ": median turns of a won fight " + Fmt("%g", lo) + "-" + Fmt("%g", hi);
    case Kind::LargestStep: return player + ", " + at + ": win rate steps between neighbours at most " + Fmt("%g", hi);
    case Kind::LongestPlateau:
      return player + ", " + at + ": at most " + Fmt("%g", hi) + " neighbouring levels with the same median length (±" +
             Fmt("%g", tolerance) + " turn)";
    case Kind::EarlyLosses:
      return player + ", " + at + ": losses by turn " + std::to_string(byTurn) + " at most " + Fmt("%g", hi * 100) +
             " % of losses";
    case Kind::Survival:
      return player + ", Survival: " + Fmt("%g", share * 100) + " % of runs or more last " + Fmt("%g", lo) + "-" +
             Fmt("%g", hi) + " turns";
  }
  return player;
}

std::string GoalResult::Line() const {
  std::string s = std::string(!measured ? "not played" : met ? "met   " : "MISSED") + "  " + goal->Describe();
  if (!measured) return s;
  // These two kinds hold shares from 0 to 1 and print as percentages, so 0.25 shows as 25.0 %.
  const bool percent = goal->kind == Goal::Kind::EarlyLosses || goal->kind == Goal::Kind::Survival;
  auto num = [&](double v) { return percent ? Fmt("%.1f %%", v * 100) : Fmt("%.3g", v); };
  s += ": " + num(value);
  if (lo != hi) s += " [" + num(lo) + ", " + num(hi) + "]";
  if (!where.empty()) s += " " + where;
  return s;
}

bool SimGoals::Load(const std::string& path, SimGoals& out, std::string& error) {
  error.clear();  // the band check below reads it
  nlohmann::json j;
  try {
    // The fields below are read without testing that they are present, so they depend on the file
    // fitting this schema.
    j = platform::DataFile::Read(path, "balance-goals");
  } catch (const platform::DataFileError& e) {
    error = e.what();
    return false;
  }
  // Drops what the object held before. A failure further down leaves it partly filled, so use it
  // only after a true result.
  out = SimGoals();
  out.seeds_ = j.value("Seeds", 0LL);
  for (const auto& p : j["Players"]) {
    const std::string name = p["Name"];
    // Goals refer to players by name and the lookup returns the first match, so names must be
    // unique.
    if (out.Player(name)) {
      error = path + ": player \"" + name + "\" is named twice";
      return false;
    }
    out.players_.push_back({name, p["Bot"], p["AimError"].get<float>()});
  }
  for (size_t i = 0; i < j["Goals"].size(); ++i) {
    const auto& g = j["Goals"][i];
    const std::string at = path + ": Goals/" + std::to_string(i);
    Goal goal;
    goal.player = g["Player"];
    // Check dereferences this lookup without a null test, which holds because unknown names are
    // refused here.
    if (!out.Player(goal.player)) {
      error = at + ": no player \"" + goal.player + "\" in Players";
      return false;
    }
    if (g.contains("Levels")) {
      goal.from = g["Levels"][0];
      goal.to = g["Levels"][1];
      if (goal.from > goal.to) {
        error = at + "/Levels: the first level is above the last";
        return false;
      }
    }
    auto band = [&](const nlohmann::json& b) {
      goal.lo = b[0];
      goal.hi = b[1];
      if (goal.lo > goal.hi) error = at + ": a band's low end is above its high end";
      // Tells success by the message still being empty, hence the clearing at the top.
      return error.empty();
    };
    if (g.contains("WinRate")) {
      goal.kind = Goal::Kind::WinRate;
      if (!band(g["WinRate"])) return false;
    } else if (g.contains("TurnsMedian")) {
      goal.kind = Goal::Kind::TurnsMedian;
      if (!band(g["TurnsMedian"])) return false;
    } else if (g.contains("LargestStep")) {
      goal.kind = Goal::Kind::LargestStep;
      goal.hi = g["LargestStep"];
    } else if (g.contains("LongestPlateau")) {
      goal.kind = Goal::Kind::LongestPlateau;
      goal.hi = g["LongestPlateau"]["Levels"];
      goal.tolerance = g["LongestPlateau"]["Turns"];
    } else if (g.contains("EarlyLosses")) {
      goal.kind = Goal::Kind::EarlyLosses;
      goal.byTurn = g["EarlyLosses"]["ByTurn"];
      goal.hi = g["EarlyLosses"]["AtMost"];
    } else {
      goal.kind = Goal::Kind::Survival;
      if (!band(g["Survival"]["Turns"])) return false;
      goal.share = g["Survival"]["AtLeast"];
    }
    // The two sides are equal in just the two bad cases: a Survival goal with Levels, or another
    // goal without them.
    if ((goal.kind == Goal::Kind::Survival) == g.contains("Levels")) {
      error = at + ": a Survival goal has no Levels, every other goal has them";
      return false;
    }
    out.goals_.push_back(goal);
  }
  return true;
}

// The pointer leads into the player list, so it lasts only as long as that list is unchanged.
const GoalPlayer* SimGoals::Player(const std::string& name) const {
  for (const GoalPlayer& p : players_)
    if (p.name == name) return &p;
  return nullptr;
}

// Adds to the levels already in the list but overwrites the survival flag. Goals on levels 1-3 and
// 2-5 give 1, 2, 3, 4, 5, each once and in order.
void SimGoals::Needs(const std::string& player, std::vector<int>& levels, bool& survival) const {
  survival = false;
  for (const Goal& g : goals_) {
    if (g.player != player) continue;
    if (g.kind == Goal::Kind::Survival) survival = true;
    // A Survival goal keeps its range at 0-0; the test on the first level stops it from adding
    // level 0.
    for (int l = g.from; g.from > 0 && l <= g.to; ++l)
      if (std::find(levels.begin(), levels.end(), l) == levels.end()) levels.push_back(l);
  }
  std::sort(levels.begin(), levels.end());
}

// Tries every start and extends it as far as the tolerance allows. Values 5, 7, 7.5, 8, 12 with
// tolerance 1 give length 3 from index 1. An empty list gives 0.
int SimGoals::LongestPlateau(const std::vector<double>& values, double tolerance, size_t& start) {
  int best = 0;
  start = 0;
  for (size_t a = 0; a < values.size(); ++a) {
    double lo = values[a], hi = values[a];
    size_t b = a;
    // Compares the spread of the whole run, not just the last step, so a slow drift ends it. The
    // tiny margin absorbs rounding.
    while (b + 1 < values.size() && std::max(hi, values[b + 1]) - std::min(lo, values[b + 1]) <= tolerance + 1e-9) {
      ++b;
      lo = std::min(lo, values[b]);
      hi = std::max(hi, values[b]);
    }
    // Strictly longer, so the earliest of equal runs is kept.
    if (static_cast<int>(b - a + 1) > best) best = static_cast<int>(b - a + 1), start = a;
  }
  return best;
}

void SimGoals::MedianInterval(std::vector<double> v, double& lo, double& hi) {
  lo = hi = 0;
  if (v.empty()) return;
  std::sort(v.begin(), v.end());
  // The ranks lie 1.96 standard deviations of a binomial count around the middle. For 25 values
  // half is 4.9, so the ends are indexes floor(7.6) = 7 and ceil(17.4) - 1 = 17. With few values
  // the ranks fall outside the list and are clamped: a single value is both ends.
  const double n = static_cast<double>(v.size()), half = 1.96 * std::sqrt(n) / 2;
  const auto at = [&](double rank) { return v[static_cast<size_t>(std::clamp(rank, 0.0, n - 1))]; };
  lo = at(std::floor(n / 2 - half));
  hi = at(std::ceil(n / 2 + half) - 1);
}

// Gives one result per goal, in the goals' order. Each result points at its goal inside this
// object, which must therefore outlive the results.
std::vector<GoalResult> SimGoals::Check(const std::vector<FightRow>& rows) const {
  std::vector<GoalResult> out;
  for (const Goal& g : goals_) {
    GoalResult r;
    r.goal = &g;
    const GoalPlayer& p = *Player(g.player);
    ByLevel fights;
    for (const FightRow& f : rows)
      if (f.bot == p.bot && f.aimError == p.aimError) fights[f.level].push_back(&f);
    const int from = g.kind == Goal::Kind::Survival ? 0 : g.from, to = g.kind == Goal::Kind::Survival ? 0 : g.to;
    r.measured = true;
    // One missing level leaves the whole goal unmeasured. Past this point every level has a fight,
    // so dividing by their number is sound.
    for (int l = from; l <= to; ++l) r.measured = r.measured && fights.count(l);
    if (!r.measured) {
      out.push_back(r);
      continue;
    }
    switch (g.kind) {
      case Goal::Kind::WinRate:
      case Goal::Kind::TurnsMedian: {
        // The figure is the level furthest outside the band (or nearest its edge when all are in).
        double worst = -1e9;
        for (int l = from; l <= to; ++l) {
          const auto& fs = fights[l];
          double v, lo, hi;
          if (g.kind == Goal::Kind::WinRate) {
            v = static_cast<double>(Wins(fs)) / static_cast<double>(fs.size());
            SimSummary::WinInterval(Wins(fs), static_cast<int>(fs.size()), lo, hi);
          } else {
            std::vector<double> turns;
            v = Median(fs, "won", &turns);
            MedianInterval(turns, lo, hi);
          }
          // Negative inside the band, positive outside it. With a band of 0.6-0.8, a rate of 0.7
          // gives -0.1 and 0.95 gives 0.15, so the second level is shown and the goal is missed.
          const double outside = std::max(g.lo - v, v - g.hi);
          if (outside > worst) worst = outside, r.value = v, r.lo = lo, r.hi = hi, r.where = "at level " + std::to_string(l);
        }
        r.met = worst <= 1e-9;
        break;
      }
      case Goal::Kind::LargestStep: {
        // Starting below zero lets even a step of 0 record its levels and interval. A range of one
        // level has no step and ends at 0.
        r.value = -1;
        for (int l = from; l < to; ++l) {
          const auto &a = fights[l], &b = fights[l + 1];
          const double pa = static_cast<double>(Wins(a)) / a.size(), pb = static_cast<double>(Wins(b)) / b.size();
          // Rises count like drops. 18 of 20 wins followed by 12 of 20 is a step of 0.3, with an
          // interval of about 0.05 to 0.55.
          const double step = std::fabs(pb - pa);
          if (step > r.value) {
            // Two independent rates: the interval of their difference (normal approximation).
            const double half = 1.96 * std::sqrt(pa * (1 - pa) / a.size() + pb * (1 - pb) / b.size());
            r.value = step, r.lo = std::max(0.0, step - half), r.hi = step + half;
            r.where = "at levels " + std::to_string(l) + "-" + std::to_string(l + 1);
          }
        }
        r.value = std::max(0.0, r.value);
        r.met = r.value <= g.hi + 1e-9;
        break;
      }
      case Goal::Kind::LongestPlateau: {
        std::vector<double> medians;
        for (int l = from; l <= to; ++l) medians.push_back(Median(fights[l], "won"));
        size_t start = 0;
        r.value = LongestPlateau(medians, g.tolerance, start);
        // Equal ends tell the printed line to leave the interval out.
        r.lo = r.hi = r.value;
        // The medians start at the goal's first level, so with levels from 4, index 1 and length 3
        // the text names levels 5-7.
        r.where = "at " + Levels(from + static_cast<int>(start), from + static_cast<int>(start) + static_cast<int>(r.value) - 1);
        r.met = r.value <= g.hi;
        break;
      }
      case Goal::Kind::EarlyLosses:
      case Goal::Kind::Survival: {
        // Fights are pooled over the levels, so a level with more losses weighs more in the
        // early-loss share. Won and undecided fights do not enter that share at all.
        int hits = 0, n = 0;
        for (int l = from; l <= to; ++l)
          for (const FightRow* f : fights[l]) {
            if (g.kind == Goal::Kind::EarlyLosses) {
              if (f->outcome != "lost") continue;
              ++n;
              hits += f->turns <= g.byTurn;
            } else {
              // A run still going at the cap may yet outlast the band: it counts as outside.
              ++n;
              hits += f->outcome == "lost" && f->turns >= g.lo && f->turns <= g.hi;
            }
          }
        // Without a single loss the early-loss share is 0, which meets any limit of 0 or more.
        r.value = n ? static_cast<double>(hits) / n : 0;
        SimSummary::WinInterval(hits, n, r.lo, r.hi);
        r.where = "(" + std::to_string(hits) + " of " + std::to_string(n) + (g.kind == Goal::Kind::Survival ? " runs)" : " losses)");
        // Early losses have an upper limit, Survival a lower one.
        r.met = g.kind == Goal::Kind::EarlyLosses ? r.value <= g.hi + 1e-9 : r.value >= g.share - 1e-9;
        break;
      }
    }
    out.push_back(r);
  }
  return out;
}

}  // namespace volleyra_sim
