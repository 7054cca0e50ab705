/*
 * Runs numbered shares of work on threads, falling back to the calling thread, and waits for them
 * all.
 */
#include "canvas/picture/SideBySide.h"

#include <system_error>
#include <thread>
#include <vector>

namespace side_by_side {

void Run(std::size_t shares, const std::function<void(std::size_t)>& share) {
  std::vector<std::thread> workers;
  std::vector<std::size_t> leftOver;
  for (std::size_t i = 1; i < shares; ++i) {
    try {
      workers.emplace_back(share, i);
    } catch (const std::system_error&) {
      // Kept for later so that share 0 and the remaining threads start first.
      leftOver.push_back(i);
    }
  }
  if (shares > 0) share(0);
  for (const std::size_t i : leftOver) share(i);
  for (std::thread& worker : workers) worker.join();
}

}  // namespace side_by_side
