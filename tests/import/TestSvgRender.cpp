// Sample drawings, made by hand in the forms vector editors save, read and
// painted with their styles, against what rsvg-convert draws of them.
#include <QtTest>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "import/CSvgReader.h"

namespace {

// A channel differing by more than this counts the pixel as different:
// below it lie the differences of antialiasing.
constexpr int kChannelTolerance = 24;
// At most this share of the pixels may differ.
constexpr double kDifferingShare = 0.008;
// SVG's default miter limit (4 stroke widths from the inner to the outer
// corner) in the toolkit's measure (widths beyond the join).
constexpr double kMiterLimit = 2.0;

QColor ColourOf(Rgba colour) { return QColor(colour.r, colour.g, colour.b, colour.a); }

void Paint(QPainter& painter, const CBezierPath& path) {
  const std::vector<CPoint>& points = path.m_points;
  QPainterPath outline(QPointF(points[0].x, points[0].y));
  for (std::size_t i = 1; i + 2 < points.size(); i += 3) {
    outline.cubicTo(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x, points[i + 2].y);
  }
  if (path.m_style.closed) outline.closeSubpath();
  outline.setFillRule(Qt::WindingFill);
  if (path.m_style.HasFill()) painter.fillPath(outline, ColourOf(*path.m_style.fill));
  if (path.m_style.HasStroke()) {
    QPen pen(ColourOf(path.m_style.stroke), path.m_style.Width(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(kMiterLimit);
    painter.strokePath(outline, pen);
  }
}

QImage Render(const SvgDrawing& drawing, QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const CBezierPath& path : drawing.AllPaths()) Paint(painter, path);
  return image;
}

int LargestChannelDifference(QRgb p, QRgb q) {
  return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
}

// The share of our pixels unlike every reference pixel around them: points
// rounded to whole units move edges by up to a pixel, which is no fault.
double DifferingShare(const QImage& ours, const QImage& reference) {
  qint64 differing = 0;
  for (int y = 0; y < ours.height(); ++y) {
    for (int x = 0; x < ours.width(); ++x) {
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy) {
        for (int dx = -1; dx <= 1 && !matched; ++dx) {
          const QPoint near(x + dx, y + dy);
          matched = reference.valid(near) &&
                    LargestChannelDifference(ours.pixel(x, y), reference.pixel(near)) <= kChannelTolerance;
        }
      }
      if (!matched) ++differing;
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(ours.width()) * ours.height());
}

}  // namespace

class TestSvgRender : public QObject {
  Q_OBJECT

 private slots:
  void samplesDrawAsTheReferenceDraws_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("layers");
    QTest::newRow("layers of a layer-based editor") << "editor-layers.svg" << 2;
    QTest::newRow("class styles and an offset view box") << "classes-and-viewbox.svg" << 2;
    QTest::newRow("transforms and colours") << "transforms-and-colours.svg" << 1;
  }

  void samplesDrawAsTheReferenceDraws() {
    QFETCH(QString, file);
    QFETCH(int, layers);
    const QString path = QFINDTESTDATA("samples/" + file);
    QVERIFY(!path.isEmpty());
    SvgDrawing drawing;
    const SvgResult result = CSvgReader::Load(path.toStdString(), drawing);
    QVERIFY2(result.Ok(),
             qPrintable(QString("error %1 at line %2").arg(static_cast<int>(result.error)).arg(result.line)));
    QCOMPARE(static_cast<int>(drawing.layers.size()), layers);
    QCOMPARE(drawing.leftOut, std::int64_t{0});

    const QString converter = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (converter.isEmpty()) QSKIP("rsvg-convert is not installed (Debian: librsvg2-bin)");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString png = folder.filePath(QStringLiteral("reference.png"));
    QProcess process;
    process.start(converter, {QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), png, path});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
    const QImage reference = QImage(png).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!reference.isNull());
    const QImage ours = Render(drawing, reference.size());
    const double share = DifferingShare(ours, reference);
    if (share > kDifferingShare) {
      ours.save(folder.filePath(QStringLiteral("ours.png")));
      folder.setAutoRemove(false);
    }
    QVERIFY2(share <= kDifferingShare,
             qPrintable(QString("%1% of the pixels differ; pictures kept in %2").arg(share * 100).arg(folder.path())));
  }
};

QTEST_MAIN(TestSvgRender)
#include "TestSvgRender.moc"
