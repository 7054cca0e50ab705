#pragma once

#include <QStringList>
#include <optional>

#include "app/CPropertyView.h"
#include "framework/CPoint.h"
#include "model/InfoFigures.h"

// The pane below the canvas: where the mouse is on the canvas in drawing
// units, the selection's bounds and point count, and the edited frame with
// its time. Shows; edits nothing.
class CInfoPane : public CPropertyView {
  Q_OBJECT

 public:
  explicit CInfoPane(QWidget* parent = nullptr);

  void Refresh() override;
  // The drawing point under the mouse, or none while it is off the canvas.
  void SetPointer(std::optional<CPoint> point);

  // The lines shown: position, selection, frame and time.
  static QStringList Texts(std::optional<CPoint> pointer, const InfoFigures& figures);
  QStringList Shown() const;

 private:
  std::optional<CPoint> m_pointer;
  QList<QLabel*> m_lines;
};
