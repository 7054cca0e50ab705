/*
 * Compares a timeline picture that is kept and scrolled between renderings with one painted from
 * scratch. One CTimeLineImage lives through a whole sequence of states, so each rendering can
 * build on the one before, and a pixel left over from an earlier state shows up as a difference.
 * The reference picture comes from CTimeLinePainter with the same state, size, colours and font.
 * One test changes nothing but the scroll origin, the other changes everything else, at times
 * together with a scroll.
 */
#include <QtTest>

#include <QFont>
#include <QPainter>
#include <vector>

#include "TimeLineFixtures.h"
#include "timeline/CTimeLineImage.h"
#include "timeline/CTimeLinePainter.h"
#include "timeline/CTimeLineState.h"
#include "timeline/TimeLineFrameKind.h"

namespace {

// Fixed colours, so that the pictures don't depend on the desktop's palette.
const CTimeLinePainter::SystemColors kColors{QColor(212, 208, 200), QColor(10, 36, 106)};

// Spans, both kinds of mark and gaps in every layer, shifted from layer to
// layer; flags on some; one name long enough to run past the label column.
CTimeLineState BusyTimeLine() {
  CTimeLineState state;
  for (std::int32_t j = 0; j < 40; ++j) {
    std::vector<std::int32_t> kinds;
    for (std::int32_t f = 0; f < 150; ++f) {
      // Each frame adds 2 to the remainder and each layer 7, so the pattern repeats every 11
      // frames and is shifted in the next layer. In layer 0, frame 0 is hollow, frame 1 empty and
      // frame 6 solid.
      const std::int32_t roll = (j * 7 + f * 13) % 11;
      kinds.push_back(roll == 0 ? FRAME_HOLLOW_KEY : roll == 1 ? FRAME_SOLID_KEY : roll == 2 ? FRAME_EMPTY : FRAME_CONTINUE);
    }
    const QString name = j == 3 ? QStringLiteral("ラベルの欄からはみ出すほど長い名前のレイヤー") : QStringLiteral("レイヤー%1").arg(j);
    CTimeLineLayer layer = LayerWithFrames(name, kinds);
    layer.SetFlag(j % 3 == 0);
    state.AddLayer(layer);
  }
  state.m_currentCell = {12, 4};
  state.m_playheadFrame = 12;
  // Less than the 150 frames each layer has, so scrolling also passes frames beyond the count.
  state.m_frameCount = 140;
  return state;
}

// Has to use the format and white ground of the kept picture, since comparing two QImages takes in
// both their format and their pixels.
QImage FreshPaint(const CTimeLineState& state, QSize size, const QFont& font) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  CTimeLinePainter(state, size.width(), size.height(), kColors).Draw(painter);
  return image;
}

struct Origin {
  int frame;
  int layer;
};

}  // namespace
// Has to be at global scope. Declaring the element is enough for QList<Origin> to serve as a
// column too.
Q_DECLARE_METATYPE(Origin)

class TestTimeLineImage : public QObject {
  Q_OBJECT

 private slots:
  // Each step scrolls the kept picture from the previous origin; after every
  // step it must equal a fresh paint of the whole client area.
  void scrolledPictureEqualsFreshPaint_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<Origin>>("origins");
    // Single steps mixed with a jump of ten frames, so that both short and longer shifts are
    // applied to a picture that was itself scrolled.
    const QList<Origin> right{{0, 0}, {1, 0}, {2, 0}, {12, 0}, {13, 0}};
    const QList<Origin> left{{40, 0}, {39, 0}, {30, 0}, {29, 0}, {0, 0}};
    const QList<Origin> down{{0, 0}, {0, 1}, {0, 2}, {0, 5}, {0, 6}};
    const QList<Origin> up{{0, 20}, {0, 19}, {0, 15}, {0, 14}, {0, 0}};
    const QList<Origin> both{{3, 2}, {5, 4}, {4, 3}, {4, 4}, {3, 4}};
    const QList<Origin> farAway{{0, 0}, {100, 0}, {0, 0}, {0, 38}, {0, 0}};
    // Goes past the frame count of 140, the 150 frames of the layers and the last of the 40
    // layers, then back up.
    const QList<Origin> pastTheEnds{{130, 36}, {140, 36}, {150, 36}, {150, 39}, {150, 45}, {150, 30}};
    // The current cell is frame 12 of layer 4, so these steps push it out at the left and at the
    // top and bring its column back.
    const QList<Origin> aroundCurrentCell{{10, 3}, {11, 3}, {12, 3}, {13, 3}, {13, 4}, {13, 5}, {12, 5}};
    const QSize sizes[] = {QSize(400, 150), QSize(643, 217), QSize(1000, 150), QSize(1500, 700)};
    for (const QSize size : sizes) {
      const QString at = QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
      QTest::newRow(qPrintable("right" + at)) << size << right;
      QTest::newRow(qPrintable("left" + at)) << size << left;
      QTest::newRow(qPrintable("down" + at)) << size << down;
      QTest::newRow(qPrintable("up" + at)) << size << up;
      QTest::newRow(qPrintable("both ways" + at)) << size << both;
      QTest::newRow(qPrintable("far away" + at)) << size << farAway;
      QTest::newRow(qPrintable("past the ends" + at)) << size << pastTheEnds;
      QTest::newRow(qPrintable("around the current cell" + at)) << size << aroundCurrentCell;
    }
    QTest::newRow("one column, right") << QSize(170, 150) << right;
    QTest::newRow("one row, down") << QSize(400, 45) << down;
    QTest::newRow("no row, up") << QSize(400, 30) << up;
  }

  void scrolledPictureEqualsFreshPaint() {
    QFETCH(QSize, size);
    QFETCH(QList<Origin>, origins);
    CTimeLineState state = BusyTimeLine();
    const QFont font;
    // Made once per row: the first rendering has no earlier picture to use, the later ones do.
    CTimeLineImage picture;
    for (const Origin origin : origins) {
      state.m_firstFrame = origin.frame;
      state.m_firstLayer = origin.layer;
      const QImage& kept = picture.Render(state, size, kColors, font);
      QVERIFY2(kept == FreshPaint(state, size, font),
               qPrintable(QStringLiteral("differs at origin %1, %2").arg(origin.frame).arg(origin.layer)));
    }
  }

  // Whatever else changes repaints the whole picture in the kept memory.
  void changesOtherThanScrollingRepaintAll() {
    CTimeLineState state = BusyTimeLine();
    const QSize size(500, 200);
    const QFont font;
    CTimeLineImage picture;
    picture.Render(state, size, kColors, font);
    // The changes add up, as the state is never reset between checks. A failing QVERIFY2 leaves
    // just the lambda, so the checks after it still run.
    const auto check = [&](const char* what) {
      QVERIFY2(picture.Render(state, size, kColors, font) == FreshPaint(state, size, font), what);
    };
    check("the same state again");
    state.m_currentCell = {3, 1};
    check("current cell");
    state.m_playheadFrame = 20;
    check("playhead");
    state.m_layers[2].SetFlag(!state.m_layers[2].GetFlag());
    check("flag");
    state.m_layers[1].AddFrame(FRAME_SOLID_KEY);
    check("frames");
    // A scroll and a new layer at once must not pass for a mere scroll.
    state.m_firstFrame = 2;
    state.AddLayer(LayerWithFrames(QStringLiteral("new"), {FRAME_HOLLOW_KEY}));
    check("scrolled and a layer added");
    state.m_frameCount = 30;
    check("frame count");
    // Layers out of view are not kept; scrolling onto one that changed meanwhile shows it as it is now.
    state.m_layers[30] = LayerWithFrames(QStringLiteral("changed"), {FRAME_SOLID_KEY, FRAME_EMPTY, FRAME_HOLLOW_KEY});
    check("a layer out of view changed");
    // Moves on three layers at a time up to layer 30, the one changed above, and leaves the origin
    // at 33.
    for (state.m_firstLayer = 3; state.m_firstLayer <= 30; state.m_firstLayer += 3) check("scrolled onto it");
    QFont bold = font;
    bold.setBold(true);
    QVERIFY(picture.Render(state, size, kColors, bold) == FreshPaint(state, size, bold));
    QVERIFY(picture.Render(state, QSize(300, 100), kColors, bold) == FreshPaint(state, QSize(300, 100), bold));
    state.m_firstLayer = 1;
    QVERIFY(picture.Render(state, QSize(300, 100), kColors, bold) == FreshPaint(state, QSize(300, 100), bold));
    // A default QSize is invalid, and the result is a null image.
    QVERIFY(picture.Render(state, QSize(), kColors, bold).isNull());
  }
};

// Fonts and text drawing need a running GUI application, which this macro creates.
QTEST_MAIN(TestTimeLineImage)
#include "TestTimeLineImage.moc"
