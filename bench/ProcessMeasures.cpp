#include "ProcessMeasures.h"

#include <sched.h>
#include <sys/resource.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace process {

namespace {

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// The kernel's thread ids of this process; a thread started meanwhile is
// missed, which is why the pinning is done before the work starts any.
std::vector<pid_t> Threads() {
  std::vector<pid_t> ids;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
    ids.push_back(static_cast<pid_t>(std::stol(entry.path().filename().string())));
  }
  return ids;
}

// Gives every thread `cpus`; the calling thread last, so that its own
// later threads inherit them.
bool SetAll(const cpu_set_t& cpus) {
  bool ok = true;
  for (const pid_t id : Threads()) ok = sched_setaffinity(id, sizeof cpus, &cpus) == 0 && ok;
  return sched_setaffinity(0, sizeof cpus, &cpus) == 0 && ok;
}

double StatusMB(const std::string& text, const char* field) {
  const std::size_t at = text.find(field);
  if (at == std::string::npos) return 0.0;
  return std::stod(text.substr(at + std::char_traits<char>::length(field))) / 1024.0;  // counted in KiB
}

}  // namespace

double CpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + time.tv_nsec / 1e9;
}

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

Memory ResidentMemory() {
  std::ifstream status("/proc/self/status");
  const std::string text((std::istreambuf_iterator<char>(status)), std::istreambuf_iterator<char>());
  return Memory{StatusMB(text, "VmRSS:"), StatusMB(text, "VmHWM:")};
}

void WholeProcess(benchmark::internal::Benchmark* row) { row->MeasureProcessCPUTime()->UseRealTime(); }

bool OnOneCore(const std::function<void()>& work) {
  cpu_set_t before;
  CPU_ZERO(&before);
  if (sched_getaffinity(0, sizeof before, &before) != 0) return false;
  int first = 0;
  while (first < CPU_SETSIZE && !CPU_ISSET(first, &before)) ++first;
  if (first == CPU_SETSIZE) return false;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  if (!SetAll(one)) {
    SetAll(before);
    return false;
  }
  work();
  SetAll(before);
  return true;
}

}  // namespace process
