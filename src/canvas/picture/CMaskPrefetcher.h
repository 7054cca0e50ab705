#pragma once

#include <QImage>
#include <QSize>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "canvas/picture/CDrawingMaskCache.h"
#include "canvas/navigation/CViewTransform.h"
#include "model/CBezierPath.h"

// Makes coverage masks of drawings ahead of need, on worker threads, for
// the GUI thread to hand to its CDrawingMaskCache; so that a frame about to
// be shown finds its drawings' masks kept instead of stroking them.
//
// Every drawing is copied as it is asked for, and the workers read only
// their copies, so the document may change meanwhile. A finished mask is
// that of the copy's points, and the cache is searched by points: a mask of
// a drawing edited since is simply never found.
//
// All but the workers' own work runs on the thread that owns the object.
class CMaskPrefetcher {
 public:
  // A drawing's mask made, with the copy it was made of.
  struct Made {
    CDrawingMaskCache::Key key;
    std::vector<CBezierPath> drawing;
    CViewTransform view;
    CDrawingMaskCache::Mask mask;
  };
  // A drawing to make the mask of, by the key it will be kept under.
  struct Wanted {
    CDrawingMaskCache::Key key;
    const std::vector<CBezierPath>* drawing = nullptr;
  };

  // One worker a core beyond the one the GUI runs on, and at least one.
  static int DefaultThreads();

  // With no threads nothing is made until RunOne is called. `onFinished`
  // is called on the worker's thread after each mask it made.
  explicit CMaskPrefetcher(int threads, std::function<void()> onFinished = {});
  ~CMaskPrefetcher();
  CMaskPrefetcher(const CMaskPrefetcher&) = delete;
  CMaskPrefetcher& operator=(const CMaskPrefetcher&) = delete;

  // The masks to make, soonest first, at one size and view, replacing those
  // still waiting. A drawing being made or made and not taken yet is not
  // made again. Each drawing new to the list is copied now.
  void Want(std::span<const Wanted> wanted, QSize size, const CViewTransform& view);
  // Makes the first mask waiting on the calling thread; false when none waits.
  bool RunOne();
  // The masks finished since the last call, oldest first.
  std::vector<Made> TakeFinished();
  // Whether a drawing of the key is waiting, being made or made and not
  // taken yet.
  bool InHand(const CDrawingMaskCache::Key& key) const;
  // Drops every mask waiting or finished, makes the workers give up the
  // masks they are making, and returns once none is being made.
  void Stop();

 private:
  struct Job {
    CDrawingMaskCache::Key key;
    std::vector<CBezierPath> drawing;
    CViewTransform view;
  };

  void Work();
  // Takes the first job waiting into progress; false when none waits.
  bool Take(std::unique_lock<std::mutex>& lock, Job& job, std::uint64_t& generation);
  // Makes the job's mask with the lock released, then files it as finished
  // unless Stop came meanwhile. True when it was filed.
  bool Make(std::unique_lock<std::mutex>& lock, Job job, std::uint64_t generation, QImage& scratch);

  std::function<void()> m_onFinished;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<Job> m_waiting;
  std::vector<CDrawingMaskCache::Key> m_inProgress;
  std::vector<Made> m_finished;
  // Moves on at every Stop; a mask begun before then is dropped.
  std::atomic<std::uint64_t> m_generation{0};
  bool m_exiting = false;
  // Where RunOne paints.
  QImage m_scratch;
  // Last, so that the workers end before anything they use goes.
  std::vector<std::jthread> m_threads;
};
