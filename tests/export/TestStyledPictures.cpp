// Paths of every kind of style, painted by each painter that shows a
// drawing (the canvas's kept picture, export and printing), against the
// plain painter: the same pixels when aliased, within rounding when smoothed.
#include <QtTest>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "canvas/Marquee.h"
#include "canvas/picture/CCanvasPicture.h"
#include "canvas/picture/CanvasPainter.h"
#include "canvas/picture/PrintPicture.h"
#include "canvas/picture/StyledPainting.h"
#include "export/CExporter.h"
#include "export/FramePainter.h"
#include "ExportFixtures.h"

Q_DECLARE_METATYPE(PathStyle)

namespace {

using Paths = std::vector<CBezierPath>;

constexpr QSize kSize(220, 200);
// Smoothed edges go through premultiplied and plain pixels on the way to a
// file; each channel may land this far off.
constexpr int kSmoothTolerance = 2;

// A straight segment from a to b, as the pen makes one.
void LineTo(std::vector<CPoint>& points, CPoint b) {
  const CPoint a = points.back();
  points.push_back(a);
  points.push_back(b);
  points.push_back(b);
}

// Sharp turns of a few degrees to a right angle, so that mitres spike out
// and the sharpest are cut off by the limit.
CBezierPath Zigzag(const PathStyle& style) {
  std::vector<CPoint> points{{20, 30}};
  for (const CPoint p : {CPoint{180, 40}, CPoint{30, 55}, CPoint{170, 100}, CPoint{160, 20}}) LineTo(points, p);
  return CBezierPath::FromPoints(std::move(points), style);
}

// Curved, ending away from its start, so that closing it adds a segment.
CBezierPath Blob(const PathStyle& style) {
  return CBezierPath::FromPoints({{40, 120}, {60, 80}, {150, 90}, {170, 130}, {190, 170}, {90, 190}, {60, 170}},
                                 style);
}

QImage Reference(QSize size, const Paths& paths, bool antialias) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  PaintCanvas(painter, size, paths, -1, marquee::Absent(), {}, antialias);
  return image;
}

// The plain painter's paths over `area` of the drawing, which may begin
// left of or above the origin.
QImage ReferenceOver(const QRect& area, const Paths& paths, bool antialias) {
  QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.translate(-area.topLeft());
  styled_painting::PaintPaths(painter, paths, antialias);
  return image;
}

QImage Canvas(QSize size, const Paths& paths, const CanvasBackdrop& backdrop) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  CCanvasPicture picture;
  QPainter painter(&image);
  picture.Paint(painter, size, paths, -1, marquee::Absent(), {}, backdrop);
  return image;
}

// The largest difference of any channel of any pixel, both taken as opaque
// plain colours; -1 when the sizes differ.
int LargestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int largest = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      largest = std::max({largest, std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                          std::abs(qBlue(p[col]) - qBlue(q[col]))});
    }
  }
  return largest;
}

// The top-left part of an image, as large as `part`: the printed area
// starts at the origin and may end before or after the canvas's size.
QImage Corner(const QImage& image, QSize part) {
  return image.copy(QRect(QPoint(0, 0), part.boundedTo(image.size())));
}

int Allowed(bool antialias) { return antialias ? kSmoothTolerance : 0; }

int InkedPixels(const QImage& image) {
  const QImage plain = image.convertToFormat(QImage::Format_RGB32);
  int inked = 0;
  for (int row = 0; row < plain.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(plain.constScanLine(row));
    for (int col = 0; col < plain.width(); ++col) inked += (p[col] & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
  }
  return inked;
}

QImage Exported(const CFrameSource& frames, bool antialias) {
  QTemporaryDir folder;
  ExportRequest request;
  request.path = folder.filePath(QStringLiteral("picture.png"));
  request.format = ExportFormat::Png;
  request.frames = FrameRange{0, 0};
  request.pictureSize = kSize;
  request.antialias = antialias;
  if (!CExporter(frames).Run(request).Ok()) return {};
  return QImage(request.path);
}

QImage Printed(std::span<const styled_painting::PictureLayer> layers, bool antialias) {
  const QRect area = print_picture::PictureArea(layers);
  QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter painter(&image);
  print_picture::PaintPicture(painter, QRectF(QPointF(0, 0), QSizeF(area.size())), area, layers, antialias);
  return image;
}

}  // namespace

class TestStyledPictures : public QObject {
  Q_OBJECT

 private slots:
  void everyPainterShowsTheStyle_data() {
    QTest::addColumn<PathStyle>("style");
    QTest::addColumn<bool>("antialias");
    QTest::addColumn<bool>("inked");
    struct Row {
      const char* name;
      PathStyle style;
      bool inked;
    };
    const Row rows[] = {
        {"opaque red", {Rgba{220, 30, 30, 255}, 4000, std::nullopt, false}, true},
        {"translucent wide", {Rgba{0, 0, 255, 128}, 12000, std::nullopt, false}, true},
        {"closed, translucent fill", {Rgba{0, 128, 0, 255}, 3000, Rgba{255, 200, 0, 160}, true}, true},
        {"fill only", {Rgba{0, 0, 0, 255}, 0, Rgba{80, 0, 160, 255}, true}, true},
        {"open with fill", {Rgba{10, 10, 10, 255}, 2000, Rgba{0, 200, 200, 255}, false}, true},
        {"wide, sharp corners", {Rgba{200, 0, 200, 255}, 40000, std::nullopt, false}, true},
        {"fractional width, closed", {Rgba{0, 0, 0, 255}, 1500, std::nullopt, true}, true},
        {"transparent stroke", {Rgba{255, 0, 0, 0}, 4000, std::nullopt, false}, false},
        {"transparent fill, no stroke", {Rgba{0, 0, 0, 255}, 0, Rgba{0, 255, 0, 0}, true}, false},
    };
    for (const Row& row : rows) {
      for (const bool antialias : {false, true}) {
        QTest::addRow("%s, %s", row.name, antialias ? "smooth" : "aliased") << row.style << antialias << row.inked;
      }
    }
  }

  void everyPainterShowsTheStyle() {
    QFETCH(PathStyle, style);
    QFETCH(bool, antialias);
    QFETCH(bool, inked);
    const Paths paths{Zigzag(style), Blob(style)};
    const QImage reference = Reference(kSize, paths, antialias);
    QCOMPARE(InkedPixels(reference) > 0, inked);

    CanvasBackdrop backdrop;
    backdrop.antialias = antialias;
    QCOMPARE(LargestDifference(Canvas(kSize, paths, backdrop), reference), 0);

    const QImage exported = Exported(export_fixtures::OneDrawing(paths), antialias);
    QCOMPARE(exported.size(), kSize);
    QVERIFY(LargestDifference(exported, reference) <= Allowed(antialias));

    const styled_painting::PictureLayer layer{paths};
    const QImage printed = Printed(std::span(&layer, 1), antialias);
    const QImage expected = ReferenceOver(print_picture::PictureArea(paths), paths, antialias);
    QVERIFY(LargestDifference(printed, expected) <= Allowed(antialias));
  }

  // The wide stroke's spikes reach past the points: the printed area takes
  // them in rather than cutting them off at the page's edge.
  void printedAreaHoldsWideStrokes() {
    const PathStyle wide{Rgba{0, 0, 0, 255}, 60000, std::nullopt, false};
    const Paths paths{CBezierPath::FromPoints({{150, 20}, {150, 20}, {190, 120}, {190, 120}}, wide)};
    const QRect area = print_picture::PictureArea(paths);
    QVERIFY2(area.right() >= 190 + 25, qPrintable(QStringLiteral("right edge %1").arg(area.right())));
  }

  void layersAtTheirOpacity_data() {
    QTest::addColumn<bool>("antialias");
    QTest::newRow("aliased") << false;
    QTest::newRow("smooth") << true;
  }

  // A hidden layer shows nowhere; a translucent one is laid over the rest
  // as a whole, so where two of its paths overlap it is no darker than
  // where one lies alone.
  void layersAtTheirOpacity() {
    QFETCH(bool, antialias);
    const PathStyle blue{Rgba{0, 0, 255, 255}, 4000, Rgba{0, 0, 200, 255}, true};
    const PathStyle red{Rgba{255, 0, 0, 255}, 10000, Rgba{255, 0, 0, 255}, true};
    const Paths bottom{Zigzag(PathStyle{})};
    const Paths hidden{Blob(red)};
    const Paths top{CBezierPath::FromPoints({{30, 110}, {30, 110}, {130, 110}, {130, 110}, {130, 110}, {130, 180},
                                             {130, 180}, {130, 180}, {30, 180}, {30, 180}},
                                            blue),
                    CBezierPath::FromPoints({{80, 140}, {80, 140}, {200, 140}, {200, 140}, {200, 140}, {200, 195},
                                             {200, 195}, {200, 195}, {80, 195}, {80, 195}},
                                            blue)};
    constexpr std::int32_t kHalf = 50;

    CLayer lowest = CLayer::WithEmptyKeyFrame("下");
    lowest.SetKeyFrame(0, bottom);
    CLayer middle = CLayer::WithEmptyKeyFrame("隠す");
    middle.SetKeyFrame(0, hidden);
    middle.SetVisible(false);
    CLayer highest = CLayer::WithEmptyKeyFrame("上");
    highest.SetKeyFrame(0, top);
    highest.SetOpacity(kHalf);
    CAnimation animation;
    // The first row lies on top.
    for (CLayer* layer : {&highest, &middle, &lowest}) QVERIFY(animation.AppendLayer(*layer));
    const QImage exported = Exported(CAnimationFrames(animation, 0), antialias);
    QCOMPARE(exported.size(), kSize);

    // The canvas editing the top layer, the hidden one left out below it.
    const styled_painting::PictureLayer below{bottom};
    CanvasBackdrop backdrop;
    backdrop.below = std::span(&below, 1);
    backdrop.editedOpacity = kHalf;
    backdrop.plain = false;
    backdrop.antialias = antialias;
    const QImage canvas = Canvas(kSize, top, backdrop);
    QVERIFY(LargestDifference(canvas, exported) <= Allowed(antialias));

    const styled_painting::PictureLayer shown[] = {{bottom}, {top, kHalf}};
    const QImage printed = Printed(shown, antialias);
    QVERIFY(LargestDifference(Corner(printed, kSize), Corner(exported, printed.size())) <= Allowed(antialias));

    const QImage plain = exported.convertToFormat(QImage::Format_RGB32);
    const QRgb alone = plain.pixel(60, 150);
    const QRgb overlap = plain.pixel(110, 165);
    QCOMPARE(overlap, alone);
    QVERIFY2(qBlue(alone) > qRed(alone) && qRed(alone) > 0, "the top layer shows half blue over white");
    for (int y = 0; y < plain.height(); ++y) {
      for (int x = 0; x < plain.width(); ++x) {
        const QRgb p = plain.pixel(x, y);
        QVERIFY2(!(qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60), "the hidden layer's red shows");
      }
    }
  }

  // A drawing of default styles only looks as it always has, aliased, with
  // smoothing asked for everywhere: the picture of the historic black pen.
  void defaultDrawingKeepsItsPixels() {
    const Paths paths{Zigzag(PathStyle{}), Blob(PathStyle{})};
    QImage historic(kSize, QImage::Format_ARGB32_Premultiplied);
    historic.fill(Qt::white);
    {
      QPainter painter(&historic);
      for (const CBezierPath& path : paths) path.Draw(painter);
    }
    QCOMPARE(Reference(kSize, paths, true), historic);
    CanvasBackdrop backdrop;
    backdrop.antialias = true;
    QCOMPARE(Canvas(kSize, paths, backdrop), historic);
    QCOMPARE(Exported(export_fixtures::OneDrawing(paths), true), historic.convertToFormat(QImage::Format_RGB32));
    const styled_painting::PictureLayer layer{paths};
    const QImage printed = Printed(std::span(&layer, 1), true);
    QCOMPARE(Corner(printed, kSize), Corner(historic, printed.size()));
  }
};

QTEST_MAIN(TestStyledPictures)
#include "TestStyledPictures.moc"
