#include <QtTest>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/CTimeLineSource.h"

Q_DECLARE_METATYPE(FrameKind)

namespace {

// Two layers whose every on-grid cell is a solid key, recording each cell it
// is asked about, so a test sees which cells reach the implementation.
class FakeSource : public CTimeLineSource {
 public:
  std::int32_t GetLayerCount() const override { return 2; }
  std::string GetLayerName(std::int32_t) const override { return {}; }
  bool GetLayerFlag(std::int32_t) const override { return false; }
  std::int32_t GetLastFrame() const override { return 0; }

  mutable std::vector<std::pair<std::int32_t, std::int32_t>> m_asked;

 protected:
  FrameKind GetFrameKind(std::int32_t layer, std::int32_t frame) const override {
    m_asked.emplace_back(layer, frame);
    return FrameKind::SolidKey;
  }
};

}  // namespace

class TestTimeLineSource : public QObject {
  Q_OBJECT

 private slots:
  // The timeline asks about its current cell, which may lie off the grid
  // (-1 for none, a click left of the frames); such cells must read as empty
  // without the document being asked about a layer it does not have.
  void cellsOffTheGridAreEmpty_data() {
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("frame");
    QTest::addColumn<FrameKind>("kind");
    QTest::addColumn<bool>("asked");
    QTest::newRow("top layer, frame 0") << 0 << 0 << FrameKind::SolidKey << true;
    QTest::newRow("last layer, far frame") << 1 << 100000 << FrameKind::SolidKey << true;
    QTest::newRow("no layer") << -1 << 0 << FrameKind::Empty << false;
    QTest::newRow("layer past the last") << 2 << 0 << FrameKind::Empty << false;
    QTest::newRow("negative frame") << 0 << -3 << FrameKind::Empty << false;
  }

  void cellsOffTheGridAreEmpty() {
    QFETCH(int, layer);
    QFETCH(int, frame);
    QFETCH(FrameKind, kind);
    QFETCH(bool, asked);
    FakeSource source;
    QCOMPARE(source.KindAt(layer, frame), kind);
    QCOMPARE(source.m_asked.size(), asked ? 1u : 0u);
  }
};

QTEST_GUILESS_MAIN(TestTimeLineSource)
#include "TestTimeLineSource.moc"
