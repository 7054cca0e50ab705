#include <QtTest>

#include <algorithm>
#include <random>
#include <vector>

#include "canvas/picture/CReachGrid.h"

namespace {

// Every item whose rectangle meets the area must be found, each once, and
// nothing that was taken out; the listing may hold items that only come
// near, which the caller sorts out.
QString Check(const CReachGrid& grid, const std::vector<QRect>& rects, const QRect& area) {
  const std::vector<std::size_t> near = grid.Near(area);
  if (!std::is_sorted(near.begin(), near.end()) || std::adjacent_find(near.begin(), near.end()) != near.end()) {
    return QStringLiteral("items listed out of order or twice");
  }
  for (std::size_t item = 0; item < rects.size(); ++item) {
    const bool listed = std::binary_search(near.begin(), near.end(), item);
    if (rects[item].intersects(area) && !listed) return QStringLiteral("item %1 meets the area but is missed").arg(item);
    if (rects[item].isEmpty() && listed) return QStringLiteral("item %1 was taken out but is listed").arg(item);
  }
  return {};
}

}  // namespace

class TestReachGrid : public QObject {
  Q_OBJECT

 private slots:
  // Items moved about at random, some to rectangles sticking out of the
  // image or lying wholly outside it, some taken out, and after every step
  // areas of every size looked up, the whole image and tile edges included.
  void lookupsFindEveryItemMeetingTheArea_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<std::uint32_t>("seed");
    QTest::newRow("whole tiles") << QSize(4 * CReachGrid::kTile, 2 * CReachGrid::kTile) << 1u;
    QTest::newRow("part tiles at the edges") << QSize(300, 170) << 2u;
    QTest::newRow("narrower than a tile") << QSize(20, 500) << 3u;
  }
  void lookupsFindEveryItemMeetingTheArea() {
    QFETCH(QSize, size);
    QFETCH(std::uint32_t, seed);
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto anyRect = [&] {
      const QPoint from(between(-80, size.width() + 40), between(-80, size.height() + 40));
      return QRect(from, QSize(between(1, size.width()), between(1, size.height())));
    };
    CReachGrid grid;
    grid.Reset(size);
    std::vector<QRect> rects(40);
    for (int step = 0; step < 400; ++step) {
      const auto item = static_cast<std::size_t>(between(0, static_cast<int>(rects.size()) - 1));
      // As the picture lists a path: its reach within the image, or nothing.
      const QRect now = between(0, 5) == 0 ? QRect() : anyRect() & QRect(QPoint(0, 0), size);
      grid.Move(item, rects[item], now);
      rects[item] = now;
      for (const QRect& area : {anyRect(), QRect(QPoint(0, 0), size), QRect(CReachGrid::kTile - 1, 0, 2, 2),
                                QRect(between(0, size.width() - 1), between(0, size.height() - 1), 1, 1)}) {
        const QString fault = Check(grid, rects, area);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(fault)));
      }
    }
  }

  // A reset forgets every item.
  void resetForgetsItems() {
    CReachGrid grid;
    grid.Reset(QSize(200, 200));
    grid.Move(3, {}, QRect(10, 10, 100, 100));
    QVERIFY(!grid.Near(QRect(50, 50, 1, 1)).empty());
    grid.Reset(QSize(200, 200));
    QVERIFY(grid.Near(QRect(0, 0, 200, 200)).empty());
  }
};

QTEST_MAIN(TestReachGrid)
#include "TestReachGrid.moc"
