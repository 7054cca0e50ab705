// The main() of every benchmark program: Qt needs an application object for
// fonts and palettes, and the benchmarks run headless.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

#include "RatioReporter.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QApplication app(argc, argv);
  RatioReporter reporter({"/Ours/", "/OursAfresh/"}, "/Cairo/");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
