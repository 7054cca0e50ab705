#include <QtTest>

#include <QFont>
#include <QPainter>
#include <random>
#include <vector>

#include "TimeLineFixtures.h"
#include "timeline/CTimeLinePainter.h"
#include "timeline/CTimeLineState.h"
#include "timeline/TimeLineFrameKind.h"

// The painter's image drawing writes the frame cells line by line straight
// into the image; whatever the state, the size and the area, it must leave
// exactly the pixels that the plain painter leaves.

namespace {

const QColor kFace(212, 208, 200);
const QColor kSelection(10, 36, 106);
// What the image holds before it is drawn on: the drawing must cover it
// inside the area and leave it alone outside.
const QColor kOldPicture(17, 200, 90);

// Spans, both kinds of mark and gaps in every layer, shifted from layer to
// layer; a flag on every third layer; layers of different lengths, some
// ending inside a span. A long name runs past the label column; short names
// leave most of the cells free of text, where they are written line by line.
CTimeLineState BusyTimeLine(std::int32_t layers = 40, bool longName = false) {
  CTimeLineState state;
  for (std::int32_t j = 0; j < layers; ++j) {
    std::vector<std::int32_t> kinds;
    const std::int32_t frames = 60 + (j * 37) % 120;
    for (std::int32_t f = 0; f < frames; ++f) {
      const std::int32_t roll = (j * 7 + f * 13) % 11;
      kinds.push_back(roll == 0 ? FRAME_HOLLOW_KEY : roll == 1 ? FRAME_SOLID_KEY : roll == 2 ? FRAME_EMPTY : FRAME_CONTINUE);
    }
    const QString name = longName && j == 3 ? QStringLiteral("ラベルの欄からはみ出すほど長い名前のレイヤー") : QStringLiteral("レイヤー%1").arg(j);
    CTimeLineLayer layer = LayerWithFrames(name, kinds);
    layer.SetFlag(j % 3 == 0);
    state.AddLayer(layer);
  }
  state.m_currentCell = {12, 4};
  state.m_playheadFrame = 12;
  state.m_frameCount = 140;
  return state;
}

// The plain painter: a clip keeps it from writing any pixel directly.
QImage PaintedPlainly(const CTimeLineState& state, QSize size, const QFont& font, CTimeLinePainter::SystemColors colors,
                      QImage::Format format) {
  QImage image(size, format);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setClipRect(image.rect());
  painter.setFont(font);
  CTimeLinePainter(state, size.width(), size.height(), colors).Draw(painter);
  return image;
}

// The old picture with the area taken from the plain painting.
QImage Expected(const QImage& plain, QRect area) {
  QImage expected(plain.size(), plain.format());
  expected.fill(kOldPicture);
  if (area.isEmpty()) return expected;
  QPainter painter(&expected);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(area.topLeft(), plain, area);
  return expected;
}

QString FirstDifference(const QImage& actual, const QImage& expected) {
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      if (actual.pixel(x, y) != expected.pixel(x, y)) {
        return QStringLiteral("first differing pixel (%1, %2): %3 instead of %4")
            .arg(x)
            .arg(y)
            .arg(actual.pixel(x, y), 8, 16)
            .arg(expected.pixel(x, y), 8, 16);
      }
    }
  }
  return {};
}

struct Case {
  CTimeLineState state;
  QSize size;
  QRect area;  // null: everything
  int fontPixels = 0;  // 0: the default font
  QColor selection = kSelection;
  QImage::Format format = QImage::Format_ARGB32_Premultiplied;
};

Case Busy(QSize size, int firstFrame = 0, int firstLayer = 0) {
  Case c{BusyTimeLine(), size, QRect()};
  c.state.m_firstFrame = firstFrame;
  c.state.m_firstLayer = firstLayer;
  return c;
}

// A state drawn from a seeded generator: origins, current cell and playhead
// anywhere around the layers, frame counts short and long, any size.
Case Random(std::uint32_t seed) {
  std::minstd_rand random(seed);
  const auto between = [&random](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
  const int layers = between(0, 45);
  const bool longName = between(0, 3) == 0;
  const int width = between(1, 1300);
  const int height = between(1, 500);
  Case c{BusyTimeLine(layers, longName), QSize(width, height), QRect()};
  c.state.m_firstFrame = between(0, 200);
  c.state.m_firstLayer = between(0, 50);
  c.state.m_currentCell = {between(-1, 200), between(-1, 50)};
  c.state.m_playheadFrame = between(-1, 200);
  c.state.m_frameCount = between(0, 250);
  if (random() % 3 == 0) {
    const int x = between(-10, 600);
    const int y = between(-10, 300);
    const int areaWidth = between(1, 700);
    const int areaHeight = between(1, 300);
    c.area = QRect(x, y, areaWidth, areaHeight);
  }
  return c;
}

}  // namespace
Q_DECLARE_METATYPE(Case)

class TestTimeLineScanLines : public QObject {
  Q_OBJECT

 private slots:
  void drawnImageEqualsPlainPainting_data() {
    QTest::addColumn<Case>("c");
    QTest::newRow("start") << Busy(QSize(400, 150));
    QTest::newRow("wide and tall") << Busy(QSize(1500, 700));
    Case longName{BusyTimeLine(40, true), QSize(1700, 300), QRect()};
    QTest::newRow("a name running past the label column") << longName;
    Case longNameScrolled{BusyTimeLine(40, true), QSize(1700, 300), QRect()};
    longNameScrolled.state.m_firstFrame = 9;
    longNameScrolled.state.m_firstLayer = 2;
    QTest::newRow("a name running past the label column, scrolled") << longNameScrolled;
    Case longNameNarrow{BusyTimeLine(40, true), QSize(500, 300), QRect()};
    QTest::newRow("a name running past the label column, narrow") << longNameNarrow;
    QTest::newRow("odd size") << Busy(QSize(643, 217));
    QTest::newRow("odd size, scrolled") << Busy(QSize(1001, 151), 7, 3);
    QTest::newRow("scrolled so that bars begin left of the view") << Busy(QSize(500, 300), 13, 1);
    QTest::newRow("scrolled to the last frames") << Busy(QSize(700, 300), 150, 0);
    QTest::newRow("scrolled past the last layer") << Busy(QSize(500, 300), 0, 45);
    QTest::newRow("scrolled onto the last layers") << Busy(QSize(500, 300), 4, 36);
    QTest::newRow("one column") << Busy(QSize(169, 150));
    QTest::newRow("part of a column") << Busy(QSize(165, 150));
    QTest::newRow("label column only") << Busy(QSize(150, 300));
    QTest::newRow("one row") << Busy(QSize(400, 41));
    QTest::newRow("header only") << Busy(QSize(400, 19));
    QTest::newRow("header only, past the last layer") << Busy(QSize(300, 15), 0, 42);
    QTest::newRow("one pixel") << Busy(QSize(1, 1));

    Case noCell = Busy(QSize(500, 300));
    noCell.state.m_currentCell = {-1, -1};
    QTest::newRow("no current cell") << noCell;
    Case cellLeft = Busy(QSize(500, 300), 20, 0);
    cellLeft.state.m_currentCell = {19, 2};
    QTest::newRow("current cell left of the view") << cellLeft;
    Case cellAbove = Busy(QSize(500, 300), 0, 3);
    cellAbove.state.m_currentCell = {5, 2};
    QTest::newRow("current cell above the view") << cellAbove;
    Case cellBelowLayers = Busy(QSize(500, 300), 0, 35);
    cellBelowLayers.state.m_currentCell = {6, 43};
    QTest::newRow("current cell below the last layer") << cellBelowLayers;
    Case cellOnMark = Busy(QSize(500, 300));
    cellOnMark.state.m_currentCell = {11, 0};  // frame 11 of layer 0 holds a solid key
    QTest::newRow("current cell on a mark") << cellOnMark;
    Case cellPastFrames = Busy(QSize(1500, 300));
    cellPastFrames.state.m_currentCell = {160, 1};
    QTest::newRow("current cell past the frame count") << cellPastFrames;

    Case noPlayhead = Busy(QSize(500, 300));
    noPlayhead.state.m_playheadFrame = -1;
    QTest::newRow("no playhead") << noPlayhead;
    Case playheadLeft = Busy(QSize(500, 300), 20, 0);
    playheadLeft.state.m_playheadFrame = 19;
    QTest::newRow("playhead left of the view") << playheadLeft;
    Case playheadFirst = Busy(QSize(500, 300), 20, 0);
    playheadFirst.state.m_playheadFrame = 20;
    QTest::newRow("playhead on the first column") << playheadFirst;
    Case playheadRight = Busy(QSize(500, 300));
    playheadRight.state.m_playheadFrame = 42;
    QTest::newRow("playhead on the cut last column") << playheadRight;

    Case flags = Busy(QSize(500, 300));
    for (CTimeLineLayer& layer : flags.state.m_layers) layer.SetFlag(!layer.GetFlag());
    QTest::newRow("other flags") << flags;
    Case shortCount = Busy(QSize(700, 300));
    shortCount.state.m_frameCount = 23;
    QTest::newRow("frame count inside the view") << shortCount;
    Case noFrames = Busy(QSize(700, 300));
    noFrames.state.m_frameCount = 0;
    QTest::newRow("frame count 0") << noFrames;
    Case empty = Busy(QSize(500, 300));
    empty.state.m_layers.clear();
    empty.state.m_currentCell = {3, 2};
    QTest::newRow("no layers") << empty;

    Case many{BusyTimeLine(210), QSize(400, 400), QRect()};
    many.state.m_firstLayer = 190;
    many.state.m_currentCell = {4, 201};
    QTest::newRow("layers past 200") << many;

    Case bigFont = Busy(QSize(600, 300));
    bigFont.fontPixels = 34;
    QTest::newRow("font taller than a row") << bigFont;
    Case smallFont = Busy(QSize(600, 300), 3, 2);
    smallFont.fontPixels = 7;
    QTest::newRow("small font") << smallFont;

    Case translucent = Busy(QSize(500, 300));
    translucent.selection = QColor(10, 36, 106, 128);
    QTest::newRow("translucent selection") << translucent;
    Case rgb32 = Busy(QSize(500, 300), 2, 1);
    rgb32.format = QImage::Format_RGB32;
    QTest::newRow("32-bit RGB") << rgb32;
    Case argb32 = Busy(QSize(500, 300), 2, 1);
    argb32.format = QImage::Format_ARGB32;
    QTest::newRow("32-bit ARGB") << argb32;
    Case rgb16 = Busy(QSize(500, 300), 2, 1);
    rgb16.format = QImage::Format_RGB16;
    QTest::newRow("16-bit RGB") << rgb16;

    const QRect areas[] = {
        QRect(200, 60, 120, 90),    // frame cells only
        QRect(100, 30, 200, 100),   // across the label separator
        QRect(150, 15, 350, 285),   // mostly cells, with a corner of the labels and the header
        QRect(170, 0, 300, 45),     // across the header's bottom line
        QRect(0, 0, 161, 300),      // the label column
        QRect(499, 299, 1, 1),      // the last pixel
        QRect(257, 131, 1, 1),      // one pixel inside a mark's row
        QRect(300, 100, 400, 400),  // running out of the client area
        QRect(-50, -50, 100, 100),  // starting outside it
    };
    for (const QRect& area : areas) {
      Case part = Busy(QSize(500, 300), 4, 2);
      part.area = area;
      QTest::newRow(qPrintable(QStringLiteral("area %1,%2 %3x%4")
                                   .arg(area.x())
                                   .arg(area.y())
                                   .arg(area.width())
                                   .arg(area.height())))
          << part;
    }

    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      QTest::newRow(qPrintable(QStringLiteral("seeded state %1").arg(seed))) << Random(seed);
    }
  }

  void drawnImageEqualsPlainPainting() {
    QFETCH(Case, c);
    QFont font;
    if (c.fontPixels > 0) font.setPixelSize(c.fontPixels);
    const CTimeLinePainter::SystemColors colors{kFace, c.selection};
    const QImage plain = PaintedPlainly(c.state, c.size, font, colors, c.format);
    const QRect area = c.area.isNull() ? plain.rect() : c.area & plain.rect();

    QImage drawn(c.size, c.format);
    drawn.fill(kOldPicture);
    CTimeLinePainter(c.state, c.size.width(), c.size.height(), colors).DrawImage(drawn, font, c.area);
    const QImage expected = Expected(plain, area);
    QVERIFY2(drawn == expected, qPrintable(FirstDifference(drawn, expected)));
  }
};

QTEST_MAIN(TestTimeLineScanLines)
#include "TestTimeLineScanLines.moc"
