/*
 * Checks PenSegment::Between, which turns the last point and a click into a cubic segment: its
 * control points lie one and two thirds of the way along the straight line, in whole units, and it
 * ends on the click.
 */
#include <QtTest>

#include <limits>

#include "canvas/tools/PenSegment.h"

Q_DECLARE_METATYPE(CPoint)

class TestPenSegment : public QObject {
  Q_OBJECT

 private slots:
  void controlPointsAtTheThirds_data() {
    QTest::addColumn<CPoint>("last");
    QTest::addColumn<CPoint>("click");
    QTest::addColumn<CPoint>("c1");
    QTest::addColumn<CPoint>("c2");
    QTest::newRow("down and right") << CPoint{0, 0} << CPoint{10, 20} << CPoint{3, 6} << CPoint{6, 13};
    // The coordinate is truncated, not the offset from the last point: 10 - 10/3 is 6.67 and gives
    // 6, where a truncated offset of 3 would give 7.
    QTest::newRow("leftwards") << CPoint{10, 0} << CPoint{0, 0} << CPoint{6, 0} << CPoint{3, 0};
    // Truncation toward zero, not floor: not (-7, 0) and (-4, 0).
    QTest::newRow("negative truncates toward zero") << CPoint{-10, 0} << CPoint{0, 0} << CPoint{-6, 0}
                                                    << CPoint{-3, 0};
    // In y the thirds are 40.33 and 40.67; both become 40, as nothing is rounded up.
    QTest::newRow("short step") << CPoint{50, 40} << CPoint{52, 41} << CPoint{50, 40} << CPoint{51, 40};
    QTest::newRow("click on the last point") << CPoint{7, 9} << CPoint{7, 9} << CPoint{7, 9} << CPoint{7, 9};
    QTest::newRow("both negative") << CPoint{-1, -2} << CPoint{-11, -22} << CPoint{-4, -8} << CPoint{-7, -15};
  }

  void controlPointsAtTheThirds() {
    QFETCH(CPoint, last);
    QFETCH(CPoint, click);
    QFETCH(CPoint, c1);
    QFETCH(CPoint, c2);
    const PenSegment segment = PenSegment::Between(last, click);
    QCOMPARE(segment.c1, c1);
    QCOMPARE(segment.c2, c2);
    QCOMPARE(segment.end, click);
  }

  // Coordinates far beyond any screen must not overflow or convert out of range.
  void extremeCoordinatesStayInRange() {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Each axis spans 2^32 - 1, more than a 32-bit difference can hold; the thirds in x lie near
    // -715827883 and 715827882.
    const PenSegment segment = PenSegment::Between(CPoint{kMin, kMax}, CPoint{kMax, kMin});
    QVERIFY(segment.c1.x < 0 && segment.c1.x > kMin);
    QVERIFY(segment.c2.x > 0);
    // The parentheses keep the macro from splitting its argument at the comma within the braces.
    QCOMPARE(segment.end, (CPoint{kMax, kMin}));
  }
};

QTEST_GUILESS_MAIN(TestPenSegment)
#include "TestPenSegment.moc"
