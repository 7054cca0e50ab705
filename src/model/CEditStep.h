#pragma once

#include <cstddef>

class CEditTarget;

// One undoable edit of the document. A step keeps only what it changed, so
// that the history's memory follows the edits, not the size of the drawing.
// Each kind of edit (paths now; layers and frames later) is its own step type.
//
// Redo is called only on a document in the state the step was recorded
// from, Undo only on one in the state the step left; the history keeps to
// that order.
class CEditStep {
 public:
  virtual ~CEditStep() = default;

  virtual void Undo(CEditTarget& doc) = 0;
  virtual void Redo(CEditTarget& doc) = 0;
  // An estimate of the heap and object bytes the step holds.
  virtual std::size_t ByteSize() const = 0;
  // True when undoing or redoing the step changes nothing the canvas shows
  // but the edited drawing's paths, current path and selection, and notes
  // where it changed curves in CEditTarget::CurvesChanging(), so that
  // views may repaint only there.
  virtual bool NotesChangedCurves() const { return false; }
  // Takes in the step that came right after this one, so that one undo
  // takes back both: what `later` changed must follow on what this step
  // left. False, with nothing changed, for steps that cannot be joined;
  // the history then keeps both.
  virtual bool Absorb(CEditStep& /*later*/) { return false; }

 protected:
  CEditStep() = default;
  CEditStep(const CEditStep&) = default;
  CEditStep& operator=(const CEditStep&) = default;
};
