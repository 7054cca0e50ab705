/*
 * Makes masks on worker threads from copies of drawings. Want queues the jobs, Take moves the
 * front one into progress, Make paints it unlocked and files the result, and TakeFinished empties
 * the finished list. One mutex guards the three lists, and a job's key stays in one of them from
 * Take until it is collected or dropped. Raising the generation makes a mask being painted give up
 * and its result be dropped.
 */
#include "canvas/picture/CMaskPrefetcher.h"

#include <algorithm>

#include "model/UnselectedCopy.h"

int CMaskPrefetcher::DefaultThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // The core count may be reported as 0 when unknown, which gives -1 here and so one thread; 8
  // cores give 7.
  return std::max(1, cores - 1);
}

CMaskPrefetcher::CMaskPrefetcher(int threads, std::function<void()> onFinished)
    : m_onFinished(std::move(onFinished)) {
  for (int i = 0; i < threads; ++i) m_threads.emplace_back([this] { Work(); });
}

CMaskPrefetcher::~CMaskPrefetcher() {
  {
    const std::lock_guard lock(m_mutex);
    m_exiting = true;
    m_waiting.clear();
    // Masks being painted see the new number between two paths and give up, so joining the threads
    // below does not wait for whole drawings.
    ++m_generation;
  }
  m_wake.notify_all();
  m_threads.clear();
}

void CMaskPrefetcher::Want(std::span<const Wanted> wanted, QSize size, const CViewTransform& view) {
  std::deque<Job> before;
  {
    const std::lock_guard lock(m_mutex);
    // Emptying the queue first lets the drawings be copied below without the lock, while no worker
    // can start a job that may no longer be wanted.
    before.swap(m_waiting);
  }
  std::deque<Job> waiting;
  for (const Wanted& want : wanted) {
    if (want.drawing == nullptr || want.key.size != size) continue;
    const auto old = std::find_if(before.begin(), before.end(), [&](const Job& job) { return job.key == want.key; });
    if (old != before.end()) {
      // The key includes the points' hash and the view, so the copy made earlier still serves and
      // only its place in the order changes.
      waiting.push_back(std::move(*old));
      before.erase(old);
    } else if (!InHand(want.key)) {
      waiting.push_back(Job{want.key, UnselectedCopy(*want.drawing), view});
    }
  }
  {
    const std::lock_guard lock(m_mutex);
    m_waiting = std::move(waiting);
  }
  m_wake.notify_all();
}

bool CMaskPrefetcher::InHand(const CDrawingMaskCache::Key& key) const {
  const std::lock_guard lock(m_mutex);
  const auto same = [&](const CDrawingMaskCache::Key& other) { return other == key; };
  return std::any_of(m_waiting.begin(), m_waiting.end(), [&](const Job& job) { return same(job.key); }) ||
         std::any_of(m_inProgress.begin(), m_inProgress.end(), same) ||
         std::any_of(m_finished.begin(), m_finished.end(), [&](const Made& made) { return same(made.key); });
}

bool CMaskPrefetcher::RunOne() {
  std::unique_lock lock(m_mutex);
  Job job;
  std::uint64_t generation = 0;
  if (!Take(lock, job, generation)) return false;
  Make(lock, std::move(job), generation, m_scratch);
  return true;
}

std::vector<CMaskPrefetcher::Made> CMaskPrefetcher::TakeFinished() {
  const std::lock_guard lock(m_mutex);
  std::vector<Made> finished;
  finished.swap(m_finished);
  return finished;
}

void CMaskPrefetcher::Stop() {
  std::unique_lock lock(m_mutex);
  m_waiting.clear();
  m_finished.clear();
  ++m_generation;
  // Waiting releases the mutex, which Make needs to take its key out of progress.
  m_idle.wait(lock, [this] { return m_inProgress.empty(); });
  // A mask finished between the generation's move and the wait's end was
  // dropped by Make; nothing of before the stop is left.
  m_finished.clear();
}

void CMaskPrefetcher::Work() {
  QImage scratch;
  std::unique_lock lock(m_mutex);
  while (true) {
    m_wake.wait(lock, [this] { return m_exiting || !m_waiting.empty(); });
    if (m_exiting) return;
    Job job;
    std::uint64_t generation = 0;
    if (!Take(lock, job, generation)) continue;
    if (Make(lock, std::move(job), generation, scratch) && m_onFinished) {
      // Held through the callback, the mutex would block the owning thread, and a callback locking
      // it again would deadlock.
      lock.unlock();
      m_onFinished();
      lock.lock();
    }
  }
}

bool CMaskPrefetcher::Take(std::unique_lock<std::mutex>&, Job& job, std::uint64_t& generation) {
  if (m_waiting.empty()) return false;
  job = std::move(m_waiting.front());
  m_waiting.pop_front();
  // Listed under the same hold of the lock that took it from the queue, so InHand cannot find the
  // key missing in between.
  m_inProgress.push_back(job.key);
  generation = m_generation.load();
  return true;
}

bool CMaskPrefetcher::Make(std::unique_lock<std::mutex>& lock, Job job, std::uint64_t generation, QImage& scratch) {
  lock.unlock();
  CDrawingMaskCache::Mask mask;
  const bool made = CDrawingMaskCache::MakeMask(mask, job.drawing, job.key.size, job.view, -1, scratch,
                                                [&] { return m_generation.load() != generation; });
  lock.lock();
  m_inProgress.erase(std::find(m_inProgress.begin(), m_inProgress.end(), job.key));
  // The generation is compared again because Stop may come after the last path's check, when the
  // mask is already complete.
  const bool filed = made && m_generation.load() == generation;
  if (filed) m_finished.push_back(Made{job.key, std::move(job.drawing), job.view, std::move(mask)});
  m_idle.notify_all();
  return filed;
}
