#include <QtTest>

#include <optional>

#include "canvas/navigation/CCanvasNavigator.h"
#include "model/CBezierPath.h"

namespace {

const QSize kViewport(100, 100);
const CRect kLarge{0, 0, 1000, 1000};
const CRect kSmall{0, 0, 50, 50};

// What happens to the view between two looks at the drawing.
enum class Between { Nothing, Zoom, ScrollAway };

void Move(CCanvasNavigator& nav, Between between) {
  switch (between) {
    case Between::Nothing:
      break;
    case Between::Zoom:
      nav.ZoomAbout(2.0, QPoint(0, 0));
      break;
    case Between::ScrollAway:
      nav.ScrollBy(-5000, 0);
      break;
  }
  nav.TakeRescale();
}

}  // namespace

Q_DECLARE_METATYPE(Between)

class TestCanvasNavigator : public QObject {
  Q_OBJECT

 private slots:
  // The drawing shrinks under the view (a point dragged back in): the bars
  // keep their length while a drag goes on, so a slider does not run away
  // from the mouse, unless what they measured no longer holds: another
  // scale, or a view moved out of their span.
  void spansOnlyGrowWhileDragged_data() {
    QTest::addColumn<Between>("between");
    QTest::addColumn<bool>("dragging");
    QTest::addColumn<bool>("keepsLength");
    QTest::newRow("not dragged") << Between::Nothing << false << false;
    QTest::newRow("dragged") << Between::Nothing << true << true;
    QTest::newRow("dragged after a zoom") << Between::Zoom << true << false;
    QTest::newRow("dragged after scrolling away") << Between::ScrollAway << true << false;
  }

  void spansOnlyGrowWhileDragged() {
    QFETCH(Between, between);
    QFETCH(bool, dragging);
    QFETCH(bool, keepsLength);
    CCanvasNavigator nav;
    nav.UpdateSpans(kLarge, kViewport, false);
    const ScrollSpan large = nav.SpanX();
    Move(nav, between);
    nav.UpdateSpans(kSmall, kViewport, dragging);
    // The same view without the drawing's past.
    CCanvasNavigator fresh;
    Move(fresh, between);
    fresh.UpdateSpans(kSmall, kViewport, false);
    QVERIFY(fresh.SpanX() != large);
    QCOMPARE(nav.SpanX(), keepsLength ? large : fresh.SpanX());
    QCOMPARE(nav.BarX(), ScrollBarSetting::For(nav.SpanX(), nav.View().PlaceX(), kViewport.width(),
                                               canvas_navigation::kScrollLine));
  }

  // A bar counting in units of several pixels cannot give every place back:
  // moving one bar leaves the other axis exactly where it was.
  void aBarLeftAloneKeepsItsPlace() {
    CCanvasNavigator nav;
    nav.ZoomAbout(CViewTransform::kMaxScale, QPoint(0, 0));
    nav.ScrollBy(37, 45);
    const std::int32_t far = CBezierPath::kMaxCoordinate;
    nav.UpdateSpans(CRect{0, 0, far, far}, kViewport, false);
    QVERIFY(nav.BarX().unit > 1 && nav.BarY().unit > 1);
    nav.FollowBars(nav.BarX().value, nav.BarY().value + 1);
    QCOMPARE(nav.View().PlaceX(), qint64{37});
    QCOMPARE(nav.View().PlaceY(), nav.BarY().PlaceOf(nav.BarY().value + 1));
  }
};

QTEST_MAIN(TestCanvasNavigator)
#include "TestCanvasNavigator.moc"
