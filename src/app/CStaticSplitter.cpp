#include "app/CStaticSplitter.h"

#include <QResizeEvent>

#include "app/PaneLayout.h"

CStaticSplitter::CStaticSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {
  setChildrenCollapsible(false);
  connect(this, &QSplitter::splitterMoved, this, [this](int, int) { RememberDraggedSizes(); });
}

void CStaticSplitter::AddPane(QWidget* pane, int idealSize) {
  // A pane may become as small as the layout makes it, down to nothing; its
  // own minimum size must not take space from the others.
  pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  addWidget(pane);
  m_idealSizes.push_back(idealSize);
  // The last pane takes what is left; the others keep their size.
  for (int i = 0; i < count(); ++i) setStretchFactor(i, i == count() - 1 ? 1 : 0);
}

void CStaticSplitter::SetPaneInfo(int index, int idealSize) {
  if (index < 0 || index >= static_cast<int>(m_idealSizes.size())) return;
  m_idealSizes[static_cast<std::size_t>(index)] = idealSize;
}

int CStaticSplitter::IdealSize(int index) const {
  if (index < 0 || index >= static_cast<int>(m_idealSizes.size())) return 0;
  return m_idealSizes[static_cast<std::size_t>(index)];
}

int CStaticSplitter::AvailableExtent() const {
  const int extent = orientation() == Qt::Horizontal ? contentsRect().width() : contentsRect().height();
  return extent - handleWidth() * std::max(count() - 1, 0);
}

void CStaticSplitter::RecalcLayout() {
  if (m_idealSizes.empty()) return;
  const std::vector<int> sizes = pane_layout::FitPaneSizes(m_idealSizes, AvailableExtent());
  m_laying = true;
  setSizes(QList<int>(sizes.begin(), sizes.end()));
  m_laying = false;
}

void CStaticSplitter::resizeEvent(QResizeEvent* event) {
  QSplitter::resizeEvent(event);
  RecalcLayout();
}

void CStaticSplitter::RememberDraggedSizes() {
  if (m_laying) return;
  const QList<int> current = sizes();
  for (int i = 0; i + 1 < current.size() && i < static_cast<int>(m_idealSizes.size()); ++i) {
    m_idealSizes[static_cast<std::size_t>(i)] = current[i];
  }
}
