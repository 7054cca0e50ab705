/*
 * Hands every run on to the console report while keeping one time per benchmark name, and prints
 * the ratio tables at the end. ReportRuns fills m_order and m_figures as results arrive; Finalize
 * then goes through them once per comparison, finding each partner by swapping our part of the
 * name for theirs.
 */
#include "RatioReporter.h"

#include <cstdio>
#include <ostream>

namespace {

// Replaces the first match only, which is why the heading calls it twice to turn both slashes of
// "/Ours/" into spaces.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

RatioReporter::RatioReporter(std::vector<Comparison> ours, std::string theirs)
    : benchmark::ConsoleReporter(OO_Tabular), m_ours(std::move(ours)), m_theirs(std::move(theirs)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // With 5 repetitions, the five runs and the other aggregates are passed over and only the
    // median is kept.
    const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (!single && !median) continue;
    const std::string key = run.run_name.str();
    // A name enters the order once; a later figure under the same name overwrites the earlier one.
    if (m_figures.find(key) == m_figures.end()) m_order.push_back(key);
    m_figures[key] = Figure{run.GetAdjustedRealTime(), run.time_unit};
  }
  benchmark::ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
  for (const Comparison& ours : m_ours) PrintRatios(ours);
}

void RatioReporter::PrintRatios(const Comparison& comparison) {
  const std::string& ours = comparison.ours;
  std::ostream& out = GetOutputStream();
  bool header = false;
  for (const std::string& key : m_order) {
    if (key.find(ours) == std::string::npos) continue;
    // "Paint/Ours/1000" looks for "Paint/Cairo/1000"; a row without a partner is left out.
    const auto theirs = m_figures.find(Replaced(key, ours, m_theirs));
    if (theirs == m_figures.end()) continue;
    // For example, 2 ms against 4000 us becomes 0.002 s over 0.004 s, a ratio of 0.50.
    const Figure& a = m_figures[key];
    const Figure& b = theirs->second;
    // Both sides are registered with one unit; convert anyway so that a
    // mismatch cannot print a wrong ratio.
    const double ratio = (a.time / benchmark::GetTimeUnitMultiplier(a.unit)) /
                         (b.time / benchmark::GetTimeUnitMultiplier(b.unit));
    // The heading waits for the first pair, so a comparison without pairs prints nothing.
    if (!header) {
      out << "\nRatio" << Replaced(Replaced(ours, "/", " "), "/", " ") << "/" << Replaced(Replaced(m_theirs, "/", " "), "/", " ")
          << "(median when repeated; below 1 means ours is faster)\n";
      if (!comparison.note.empty()) out << "  " << comparison.note << "\n";
      header = true;
    }
    char line[256];
    std::snprintf(line, sizeof line, "%-56s %10.3f %s %10.3f %s   ratio %5.2f\n",
                  Replaced(key, ours, "/").c_str(), a.time, benchmark::GetTimeUnitString(a.unit), b.time,
                  benchmark::GetTimeUnitString(b.unit), ratio);
    out << line;
  }
}
