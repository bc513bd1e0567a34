/*
 * Turns a finished run folder into one HTML page with the goals, the plots and the summary table.
 * It settles which goals apply, reads the fights, has a Python script draw the plots into the
 * folder, and then writes the page around what it finds there. The goals are judged from the
 * single fights, while the table comes from the summary file.
 */
#include "SimReport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "board/BoardData.h"

#include "SimSummary.h"
#include "SimSweep.h"

namespace volleyra_sim {

namespace fs = std::filesystem;

namespace {

// Works in one pass, so the ampersands it adds are not escaped again. Double quotes are covered
// because the result is also used inside attributes.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// Runs the plotting script with the folder as its one argument (no shell in between).
bool RunPlot(const std::string& runDir, std::string& error) {
  const std::string script = std::string(VOLLEYRA_TOOLS_DIR) + "/balance/plot.py";
  pid_t pid = ::fork();
  // An exec call returns only when it fails, so each line here is the fallback of the one before
  // it. Leaving with _exit keeps the child from running the parent's exit handlers or flushing its
  // copied buffers.
  if (pid == 0) {
    // Debian's interpreter first: matplotlib comes from its python3-matplotlib.
    ::execl("/usr/bin/python3", "python3", script.c_str(), runDir.c_str(), static_cast<char*>(nullptr));
    ::execlp("python3", "python3", script.c_str(), runDir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  // The failed fork is tested first, because waiting on -1 would wait for any child.
  if (pid < 0 || ::waitpid(pid, &status, 0) < 0) {
    error = "cannot start python3 for the plots";
    return false;
  }
  // The exit status means something only after a normal exit, so death by a signal is tested
  // separately. A missing interpreter arrives here as 127.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "plot.py failed on " + runDir + " (is python3-matplotlib installed? scripts/setup-deps tools)";
    return false;
  }
  return true;
}

std::vector<SummaryRow> ReadSummary(const std::string& path) {
  std::vector<SummaryRow> rows;
  std::ifstream in(path);
  std::string line;
  // Skips the header line.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string part; std::getline(ss, part, ',');) f.push_back(part);
    // The fields are taken by position, so their order must match the file's columns. A line with
    // another number of fields is passed over without an error.
    if (f.size() != 13) continue;
    SummaryRow r;
    r.level = f[0] == "survival" ? 0 : std::stoi(f[0]);
    r.bot = f[1];
    r.aimError = std::stof(f[2]);
    r.fights = std::stoi(f[3]);
    r.winRate = std::stod(f[4]);
    r.winLo = std::stod(f[5]);
    r.winHi = std::stod(f[6]);
    r.turnsMedian = std::stod(f[7]);
    r.turnsP10 = std::stod(f[8]);
    r.turnsP90 = std::stod(f[9]);
    r.secondsMedian = std::stod(f[10]);
    r.lossTurnMedian = std::stod(f[11]);
    r.winTurnMedian = std::stod(f[12]);
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

bool SimReport::Write(const std::string& runDir, const SimGoals& shipped, std::string& error) {
  const std::string summaryPath = runDir + "/summary.csv";
  if (!fs::exists(summaryPath) || !fs::exists(runDir + "/runs.csv")) {
    error = runDir + " holds no runs.csv and summary.csv (run volleyra-sim --out " + runDir + " first)";
    return false;
  }
  // Declared outside the branch because the goals pointer may refer to it until the page is
  // written.
  SimGoals own;
  const SimGoals* goals = &shipped;
  if (fs::exists(runDir + "/goals.json")) {
    if (!SimGoals::Load(runDir + "/goals.json", own, error)) return false;
    goals = &own;
  } else {
    // The plots draw the goals from the run folder.
    std::error_code ec;
    // The error code keeps a failed copy from throwing; this report still uses the goals passed
    // in. Once copied, the file counts as the run's own goals the next time.
    fs::copy_file(Corvane::Volleyra::BoardData::ConfigDir() + "/balance-goals.json", runDir + "/goals.json", ec);
  }
  std::vector<FightRow> rows;
  if (!SimSweep::Read(runDir + "/runs.csv", rows, error)) return false;
  // Must come before the page is written, since the images are found by listing the folder.
  if (!RunPlot(runDir, error)) return false;
  const std::vector<SummaryRow> summary = ReadSummary(summaryPath);
  std::ofstream html(runDir + "/report.html");
  html << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Volleyra balance</title>\n"
          "<style>body{font-family:sans-serif;margin:2em;background:#15171c;color:#e8e8e8}"
          "table{border-collapse:collapse}td,th{padding:2px 10px;text-align:right;border-bottom:1px solid #333}"
          "img{max-width:98%;margin:4px;background:#fff}.missed{color:#ff8a6a}.met{color:#8fdc8f}"
          ".none{color:#999}</style></head><body>\n"
          "<h1>Volleyra balance run</h1>\n<h2>Goals</h2>\n<ul>\n";
  for (const GoalResult& g : goals->Check(rows))
    html << "<li class=\"" << (!g.measured ? "none" : g.met ? "met" : "missed") << "\">" << Escape(g.Line()) << "</li>\n";
  html << "</ul>\n<h2>Plots</h2>\n";
  std::vector<std::string> pngs;
  for (const auto& e : fs::directory_iterator(runDir))
    if (e.path().extension() == ".png") pngs.push_back(e.path().filename().string());
  // Directory listings have no fixed order, so sorting keeps the page the same from run to run.
  std::sort(pngs.begin(), pngs.end());
  for (const std::string& p : pngs) html << "<img src=\"" << Escape(p) << "\" alt=\"" << Escape(p) << "\">\n";
  html << "<h2>Summary</h2>\n<table>\n<tr>";
  // Header and rows are both split at commas, so the columns line up only while no field contains
  // one.
  std::stringstream header(SummaryRow::Header());
  for (std::string h; std::getline(header, h, ',');) html << "<th>" << Escape(h) << "</th>";
  html << "</tr>\n";
  for (const SummaryRow& r : summary) {
    html << "<tr>";
    std::stringstream cells(r.Csv());
    for (std::string c; std::getline(cells, c, ',');) html << "<td>" << Escape(c) << "</td>";
    html << "</tr>\n";
  }
  html << "</table>\n</body></html>\n";
  // A stream stays failed once it has failed, so this one test also covers the opening and the
  // earlier writes.
  if (!html) {
    error = "cannot write " + runDir + "/report.html";
    return false;
  }
  return true;
}

}  // namespace volleyra_sim
