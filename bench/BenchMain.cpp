// The main() of every benchmark program: Qt needs an application object for
// fonts and palettes, and the benchmarks run headless.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

#include <string>
#include <string_view>
#include <vector>

#include "RatioReporter.h"

namespace {

// Figures are medians of five runs unless the command line asks otherwise:
// one run on a busy machine says little. Later flags win, so the caller's
// own come after these.
std::vector<char*> WithDefaultRepetitions(int argc, char** argv) {
  static char repetitions[] = "--benchmark_repetitions=5";
  static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  std::vector<char*> args(argv, argv + argc);
  bool asked = false;
  for (int i = 1; i < argc; ++i) asked = asked || std::string_view(argv[i]).starts_with("--benchmark_repetitions");
  if (!asked) args.insert(args.begin() + 1, {repetitions, aggregatesOnly});
  args.push_back(nullptr);
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  std::vector<char*> args = WithDefaultRepetitions(argc, argv);
  argc = static_cast<int>(args.size()) - 1;
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QApplication app(argc, argv);
  // Cairo draws the whole scene every time, single-threaded, as its users
  // run it. Our rows that reuse a kept picture or paint only a changed area
  // do another kind of work, which the ratio must not pass off as drawing
  // faster.
  const std::string cached =
      "not like for like: ours reuses the picture kept from earlier paints and paints only what changed; "
      "Cairo draws the whole scene";
  RatioReporter reporter({{"/FirstPaint/",
                           "File > Open's paint in a shown window on all cores (a fresh picture painted whole, the "
                           "frame copied to the backing store, the timeline strip), against Cairo drawing the whole "
                           "scene on one"},
                          {"/FirstPaintOneCore/", "the same paint with the whole process kept to one core, against "
                                                  "Cairo on one"},
                          {"/OursAfresh/", "like for like: every curve stroked anew, as Cairo does"},
                          {"/Ours/", "not like for like: a whole repaint over the picture kept from earlier paints; "
                                     "Cairo draws the whole scene"},
                          {"/OursOneCore/", "not like for like: the same whole repaint with the whole process kept "
                                            "to one core; Cairo draws the whole scene"},
                          {"/OursAfterEdit/", cached},
                          {"/DragLongPath/", cached},
                          {"/DragShortPath/", cached},
                          {"/PenClick/", cached}},
                         "/Cairo/");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
