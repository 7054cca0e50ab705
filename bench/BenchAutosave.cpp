// The autosave of the seeded benchmark animation (5 layers of 100 keyframes
// of 100 paths each): the time the window is blocked (the copy of the
// animation the worker then owns, and handing it over), and the whole write
// (the text made and written through the safe writer on the worker) that
// follows it.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "ProcessMeasures.h"
#include "SceneGenerator.h"
#include "app/CAutosaveFolder.h"
#include "app/CAutosaver.h"
#include "model/CNimloStudioDoc.h"

namespace {

constexpr scene::ViewSize kView{1920, 1080};
const scene::AnimationShape kShape;

// A document holding the benchmark animation with unsaved changes, and its
// autosaver writing into a temporary folder.
class CAutosavedDocument {
 public:
  CAutosavedDocument()
      : m_autosaver(m_document, CAutosaveFolder(m_folder.path()), ProcessIdentity::Current(), {}) {
    m_document.NewDocumentFrom(scene::Animation(kShape, kView));
    m_document.SetModifiedFlag(true);
    m_autosaver.SetInterval(CAutosaver::kDefaultIntervalSeconds);
  }

  bool Ok() const { return m_folder.isValid(); }
  CAutosaver& Autosaver() { return m_autosaver; }

 private:
  QTemporaryDir m_folder;
  CNimloStudioDoc m_document;
  CAutosaver m_autosaver;
};

// Only the tick is timed: the write it starts finishes between iterations.
void AutosaveWindowBlocked(benchmark::State& state) {
  CAutosavedDocument document;
  if (!document.Ok()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  for (auto _ : state) {
    if (!document.Autosaver().Tick()) state.SkipWithError("no write started");
    state.PauseTiming();
    if (!document.Autosaver().WaitForWrite().Ok()) state.SkipWithError("the write failed");
    state.ResumeTiming();
  }
}

void AutosaveWholeWrite(benchmark::State& state) {
  CAutosavedDocument document;
  if (!document.Ok()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  for (auto _ : state) {
    if (!document.Autosaver().Tick()) state.SkipWithError("no write started");
    if (!document.Autosaver().WaitForWrite().Ok()) state.SkipWithError("the write failed");
  }
}

}  // namespace

BENCHMARK(AutosaveWindowBlocked)->Unit(benchmark::kMillisecond)->Apply(process::WholeProcess);
BENCHMARK(AutosaveWholeWrite)->Unit(benchmark::kMillisecond)->Apply(process::WholeProcess);
