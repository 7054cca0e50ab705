#pragma once

#include <QObject>
#include <cstdint>

class QAbstractSpinBox;

// The merge key of a spin box's changes: one key for every change from one
// press of a mouse button or key (held down and repeating) or one run of
// wheel turns, so that the document makes one undo step of them all; a new
// key at the next press, turn after other input, or focus change.
class CSpinDragKey : public QObject {
  Q_OBJECT

 public:
  explicit CSpinDragKey(QAbstractSpinBox* box);

  std::uint64_t Key() const { return m_key; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::uint64_t m_key = 1;
  bool m_turning = false;
};
