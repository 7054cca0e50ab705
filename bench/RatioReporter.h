#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, followed by a table of ratios between pairs of
// benchmarks whose names differ only in one part ("/Ours/" against
// "/Cairo/"); several of ours may be compared with one of theirs. Each side is its median when repetitions were asked for, else
// its single run; both sides run in the same binary moments apart, so the
// ratio holds even when the machine is busy.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // One of ours, with a note printed under its table's heading that says
  // what kind of work is compared (empty for none).
  struct Comparison {
    std::string ours;
    std::string note;
  };

  RatioReporter(std::vector<Comparison> ours, std::string theirs);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Figure {
    double time = 0.0;
    benchmark::TimeUnit unit = benchmark::kNanosecond;
  };

  void PrintRatios(const Comparison& ours);

  std::vector<Comparison> m_ours;
  std::string m_theirs;
  // Keyed by the benchmark's name without any aggregate suffix, in the order run.
  std::vector<std::string> m_order;
  std::map<std::string, Figure> m_figures;
};
