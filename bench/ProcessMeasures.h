#pragma once

#include <benchmark/benchmark.h>

#include <functional>

// What the whole process costs, as opposed to the thread that runs a
// benchmark: the program paints in bands on several threads and makes masks
// on workers, and its movies are encoded by a child process, so a figure of
// the calling thread alone tells less than the program costs.
namespace process {

// CPU time of every thread of this process so far, in seconds.
double CpuSeconds();
// CPU time of the child processes that ended and were waited for (the movie
// encoder), in seconds.
double ChildrenCpuSeconds();

struct Memory {
  // Resident now (VmRSS) and the highest it has been (VmHWM), in MB.
  double residentMB = 0.0;
  double peakMB = 0.0;
};
Memory ResidentMemory();

// For every row: the CPU column counts all threads of the process, and the
// time column is wall-clock time, so that work handed to other threads is
// neither hidden nor counted twice.
void WholeProcess(benchmark::internal::Benchmark* row);

// Runs `work` with every thread of the process, and those it starts, kept
// on one CPU, as when the machine's other cores are busy; the threads get
// back the CPUs they had afterwards. False when the system refused, and
// then `work` did not run.
bool OnOneCore(const std::function<void()>& work);

// A row's function with its arguments, run on one core (OnOneCore).
template <typename Row, typename... Args>
auto OneCoreRow(Row row, Args... args) {
  return [=](benchmark::State& state) {
    if (!OnOneCore([&] { row(state, args...); })) state.SkipWithError("could not keep the process to one CPU");
  };
}

}  // namespace process
