#pragma once

#include <QSplitter>
#include <vector>

// A splitter with a fixed number of panes that keeps an ideal size per pane:
// every layout gives each pane but the last its ideal size while space
// remains, and the last pane what is left. Dragging a bar makes the sizes it
// leaves the new ideal sizes.
class CStaticSplitter : public QSplitter {
  Q_OBJECT

 public:
  CStaticSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

  // Adds a pane with its ideal size.
  void AddPane(QWidget* pane, int idealSize);
  // The ideal size of a row or column (SetRowInfo / SetColumnInfo).
  void SetPaneInfo(int index, int idealSize);
  int IdealSize(int index) const;
  // Lays the panes out by their ideal sizes now.
  void RecalcLayout();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int AvailableExtent() const;
  void RememberDraggedSizes();

  std::vector<int> m_idealSizes;
  bool m_laying = false;
};
