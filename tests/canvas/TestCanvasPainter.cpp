#include <QtTest>

#include <QPainter>

#include <vector>

#include "canvas/picture/CanvasPainter.h"
#include "canvas/Marquee.h"
#include "CanvasPixels.h"
#include "RenderCanvas.h"

using namespace canvas_pixels;
using Indices = std::vector<std::int32_t>;
Q_DECLARE_METATYPE(Indices)
Q_DECLARE_METATYPE(CRect)

namespace {

const QString kWhite = Name(canvas_style::kBackground);
const QString kBlack = Name(canvas_style::kCurve);
const QString kGreen = Name(canvas_style::kHandle);
const QString kBlue = Name(canvas_style::kMarquee);

const QSize kSize{100, 70};

bool InBox(int x, int y, QPoint centre, int reach) {
  return std::abs(x - centre.x()) <= reach && std::abs(y - centre.y()) <= reach;
}
bool OnRing(int x, int y, QPoint centre, int reach) {
  return InBox(x, y, centre, reach) && !InBox(x, y, centre, reach - 1);
}

//   c1 (20,20)        c2 (80,20)
//      |    ___----___    |
//      |  /            \  |
//   A0 (20,60)        A3 (80,60)
// The tangents are vertical, so handle pixels are easy to tell from the curve.
CBezierPath Arch() { return CBezierPath::FromPoints({{20, 60}, {20, 20}, {80, 20}, {80, 60}}); }
const QPoint kA0{20, 60};
const QPoint kA3{80, 60};
const QPoint kC1{20, 20};
const QPoint kC2{80, 20};

QImage Render(const std::vector<CBezierPath>& paths, std::int32_t current, const CRect& marquee = marquee::Absent()) {
  return RenderCanvas(kSize, paths, current, marquee);
}

}  // namespace

class TestCanvasPainter : public QObject {
  Q_OBJECT

 private slots:
  // Handles only for 0 <= current < number of paths.
  void emptyDrawingIsWhite_data() {
    QTest::addColumn<std::int32_t>("current");
    QTest::newRow("no current path") << -1;
    QTest::newRow("index equal to the count") << 0;
  }

  void emptyDrawingIsWhite() {
    QFETCH(std::int32_t, current);
    const QImage image = Render({}, current);
    QCOMPARE(image.size(), kSize);
    QCOMPARE(Count(image, canvas_style::kBackground), kSize.width() * kSize.height());
  }

  void onePointCurrentPath_data() {
    QTest::addColumn<bool>("selected");
    QTest::newRow("outlined") << false;
    QTest::newRow("filled when selected") << true;
  }

  void onePointCurrentPath() {
    QFETCH(bool, selected);
    CBezierPath point(CPoint{10, 10});
    if (selected) point.m_selected = {0};
    const QImage image = Render({point}, 0);

    // An outline of the 4 x 4 square (8, 8, 4, 4) runs along columns and rows
    // 8 and 12; the fill covers 8 to 11.
    const QPoint centre{10, 10};
    const auto expected = [&](int x, int y) {
      return selected ? (x >= 8 && x <= 11 && y >= 8 && y <= 11) : OnRing(x, y, centre, 2);
    };
    QCOMPARE(FirstStray(image, canvas_style::kHandle, expected), QPoint(-1, -1));
    QCOMPARE(Count(image, canvas_style::kHandle), 16);
    QCOMPARE(Count(image, canvas_style::kCurve), 0);
    QCOMPARE(At(image, 10, 10), selected ? kGreen : kWhite);
  }

  void fourPointCurrentPath_data() {
    QTest::addColumn<Indices>("selected");
    QTest::newRow("nothing selected") << Indices{};
    QTest::newRow("a selected control point stays outlined") << Indices{1};
    QTest::newRow("stale selection") << Indices{-3, 9};
  }

  void fourPointCurrentPath() {
    QFETCH(Indices, selected);
    CBezierPath arch = Arch();
    arch.m_selected = selected;
    const QImage image = Render({arch}, 0);

    // The curve, 4 pixels wide at the top of the arch (y = 30).
    for (int y = 28; y <= 31; ++y) QCOMPARE(At(image, 50, y), kBlack);
    QCOMPARE(At(image, 50, 27), kWhite);
    QCOMPARE(At(image, 50, 32), kWhite);

    for (const QPoint anchor : {kA0, kA3}) {
      for (int d = -2; d <= 2; ++d) {
        QCOMPARE(At(image, anchor.x() + d, anchor.y() - 2), kGreen);
        QCOMPARE(At(image, anchor.x() + d, anchor.y() + 2), kGreen);
        QCOMPARE(At(image, anchor.x() - 2, anchor.y() + d), kGreen);
        QCOMPARE(At(image, anchor.x() + 2, anchor.y() + d), kGreen);
      }
      // Below the anchor the flat end of the curve leaves the square empty.
      QCOMPARE(At(image, anchor.x() - 1, anchor.y() + 1), kWhite);
      QCOMPARE(At(image, anchor.x() + 1, anchor.y() + 1), kWhite);
    }
    for (const QPoint control : {kC1, kC2}) {
      for (int d = -1; d <= 1; ++d) {
        QCOMPARE(At(image, control.x() + d, control.y() - 1), kGreen);
        QCOMPARE(At(image, control.x() + d, control.y() + 1), kGreen);
      }
    }
    // Tangent lines from each anchor to its control point, above the curve.
    for (int y = 22; y <= 57; ++y) {
      QCOMPARE(At(image, kA0.x(), y), kGreen);
      QCOMPARE(At(image, kA3.x(), y), kGreen);
    }

    const auto handle = [](int x, int y) {
      const bool tangent = (x == kA0.x() || x == kA3.x()) && y >= kC1.y() && y <= kA0.y();
      return tangent || InBox(x, y, kA0, 2) || InBox(x, y, kA3, 2) || InBox(x, y, kC1, 1) || InBox(x, y, kC2, 1);
    };
    QCOMPARE(FirstStray(image, canvas_style::kHandle, handle), QPoint(-1, -1));
  }

  void selectedAnchorIsFilled() {
    CBezierPath arch = Arch();
    arch.m_selected = {3, 0};  // not in ascending order: still both found
    const QImage image = Render({arch}, 0);
    for (const QPoint anchor : {kA0, kA3}) {
      QCOMPARE(At(image, anchor.x() - 1, anchor.y() + 1), kGreen);
      QCOMPARE(At(image, anchor.x() - 2, anchor.y() + 1), kGreen);
      QCOMPARE(At(image, anchor.x() + 2, anchor.y() + 2), kWhite);  // a fill of 4 x 4 has no fifth row
    }
  }

  void nonCurrentPathShowsNoHandles_data() {
    QTest::addColumn<std::int32_t>("current");
    QTest::newRow("no current path") << -1;
    QTest::newRow("another path is current") << 1;
    QTest::newRow("index past the end") << 2;
  }

  void nonCurrentPathShowsNoHandles() {
    QFETCH(std::int32_t, current);
    CBezierPath arch = Arch();
    arch.m_selected = {0, 3};
    const CBezierPath farAway = CBezierPath::FromPoints({{500, 500}, {510, 500}, {520, 500}, {530, 500}});
    const QImage image = Render({arch, farAway}, current);
    QCOMPARE(Count(image, canvas_style::kHandle), 0);
    QCOMPARE(At(image, 50, 30), kBlack);
  }

  void marquee_data() {
    QTest::addColumn<CRect>("rect");
    QTest::newRow("as dragged down and right") << CRect{10, 20, 50, 40};
    QTest::newRow("dragged up and left") << CRect{50, 40, 10, 20};
    QTest::newRow("dragged down and left") << CRect{50, 20, 10, 40};
  }

  // However it was dragged, the outline runs through both corner points.
  void marquee() {
    QFETCH(CRect, rect);
    const QImage image = Render({}, -1, rect);
    const auto outline = [](int x, int y) {
      const bool inside = x >= 10 && x <= 50 && y >= 20 && y <= 40;
      return inside && (x == 10 || x == 50 || y == 20 || y == 40);
    };
    QCOMPARE(FirstStray(image, canvas_style::kMarquee, outline), QPoint(-1, -1));
    QCOMPARE(Count(image, canvas_style::kMarquee), 2 * 41 + 2 * 19);
    QCOMPARE(image, Render({}, -1, CRect{10, 20, 50, 40}));
  }

  void marqueeWithoutArea_data() {
    QTest::addColumn<CRect>("rect");
    QTest::addColumn<int>("pixels");
    QTest::newRow("a point") << CRect{30, 30, 30, 30} << 1;
    QTest::newRow("flat") << CRect{50, 30, 10, 30} << 41;
    QTest::newRow("thin") << CRect{30, 10, 30, 40} << 31;
  }

  void marqueeWithoutArea() {
    QFETCH(CRect, rect);
    QFETCH(int, pixels);
    const QImage image = Render({}, -1, rect);
    QCOMPARE(Count(image, canvas_style::kMarquee), pixels);
    QCOMPARE(At(image, 30, 30), kBlue);
  }

  // Only the left edge tells whether a marquee is shown.
  void absentMarquee_data() {
    QTest::addColumn<CRect>("rect");
    QTest::addColumn<bool>("shown");
    QTest::newRow("left at the absent value") << CRect{marquee::kNone, 5, 50, 50} << false;
    QTest::newRow("left below it") << CRect{marquee::kNone - 1, 5, 50, 50} << false;
    QTest::newRow("left just above it") << CRect{marquee::kNone + 1, 5, 50, 50} << true;
  }

  void absentMarquee() {
    QFETCH(CRect, rect);
    QFETCH(bool, shown);
    const QImage image = Render({}, -1, rect);
    QCOMPARE(At(image, 30, 5), shown ? kBlue : kWhite);
    if (!shown) QCOMPARE(Count(image, canvas_style::kBackground), kSize.width() * kSize.height());
  }

  void marqueeLiesAboveHandles() {
    // The bottom edge runs along the top row of the first anchor's square.
    const QImage image = Render({Arch()}, 0, CRect{10, 10, 90, kA0.y() - 2});
    QCOMPARE(At(image, kA0.x(), kA0.y() - 2), kBlue);
    QCOMPARE(At(image, kA0.x(), kA0.y() + 2), kGreen);
  }

  void laterPathsLieOnTop() {
    // A later current path's handles cover an earlier curve, and a later
    // curve is not hidden by an earlier one's handles: they are drawn last.
    const CBezierPath flat = CBezierPath::FromPoints({{0, 40}, {30, 40}, {70, 40}, {99, 40}});
    const QImage image = Render({flat, Arch()}, 1);
    QCOMPARE(At(image, kA0.x(), 40), kGreen);
    QCOMPARE(At(image, 50, 40), kBlack);
  }

  // The painter does not depend on the device: a pixmap shows the same.
  void paintsOnAnyDevice() {
    const std::vector<CBezierPath> paths{Arch()};
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);  // the painter turns it off
      PaintCanvas(painter, kSize, paths, 0, CRect{10, 10, 30, 30});
    }
    QCOMPARE(image, Render(paths, 0, CRect{10, 10, 30, 30}));
  }

  // Two straight segments meet at (20, 20) at 21 degrees, symmetric about the
  // diagonal, so the join's spike points up and left along it:
  //
  //   tip (12.2, 12.2)
  //     `.
  //       (20,20) ------ (68,53)
  //          |
  //       (53,68)
  //
  // The outer edges meet 11 pixels from the anchor. Qt's default miter limit
  // would cut the spike off at (14.2, 14.2); the canvas keeps it whole.
  void sharpCornerEndsInSpike() {
    const CBezierPath corner =
        CBezierPath::FromPoints({{68, 53}, {52, 42}, {36, 31}, {20, 20}, {31, 36}, {42, 52}, {53, 68}});
    const QImage image = RenderCanvas(QSize(80, 80), std::vector<CBezierPath>{corner}, -1, marquee::Absent());
    QCOMPARE(At(image, 15, 15), kBlack);
    QCOMPARE(At(image, 13, 13), kBlack);  // beyond where the default limit cuts
    QCOMPARE(At(image, 11, 11), kWhite);  // beyond the tip
    // The spike is a narrow wedge on the diagonal, not a blunt corner.
    QCOMPARE(At(image, 13, 15), kWhite);
    QCOMPARE(At(image, 15, 13), kWhite);
  }
};

QTEST_MAIN(TestCanvasPainter)
#include "TestCanvasPainter.moc"
