#include <QtTest>

#include <QPainter>
#include <vector>

#include "timeline/CTimeLinePainter.h"
#include "TimeLineFixtures.h"
#include "timeline/CTimeLineState.h"
#include "timeline/CTimeLineTexts.h"
#include "timeline/TimeLineFrameKind.h"

namespace {

// Theme colours that no fixed colour of the timeline uses.
const QColor kFace(212, 208, 200);
const QColor kSelection(10, 36, 106);
const QColor kWhite(255, 255, 255);
const QColor kShade(245, 245, 245);
const QColor kGrid(220, 220, 220);
const QColor kOutline(100, 100, 100);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

constexpr int kRow0 = 20;  // top line of the first visible row

int FrameLeft(int frame, int firstFrame = 0) { return 160 + 8 * (frame - firstFrame); }
int RowTop(int row) { return 20 + 20 * row; }


// A timeline of one layer with neither a current cell nor a playhead line.
CTimeLineState OneLayer(const std::vector<std::int32_t>& kinds) {
  CTimeLineState state;
  state.AddLayer(LayerWithFrames("a", kinds));
  state.m_playheadFrame = -1;
  return state;
}

// Paints a client area of width by height onto a white image that may be
// larger, so that what must stay outside the client area can be seen.
QImage Render(const CTimeLineState& state, int width, int height, QSize imageSize = QSize()) {
  QImage image(imageSize.isValid() ? imageSize : QSize(width, height), QImage::Format_ARGB32_Premultiplied);
  image.fill(kWhite);
  QPainter painter(&image);
  CTimeLinePainter(state, width, height, {kFace, kSelection}).Draw(painter);
  return image;
}

QColor Px(const QImage& image, int x, int y) { return QColor::fromRgb(image.pixel(x, y)); }

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += test(Px(image, x, y)) ? 1 : 0;
  }
  return count;
}

int CountOf(const QImage& image, const QRect& area, QColor colour) {
  return CountPixels(image, area, [colour](QColor c) { return c == colour; });
}

int CountNot(const QImage& image, const QRect& area, QColor colour) {
  return CountPixels(image, area, [colour](QColor c) { return c != colour; });
}

// The background a frame column shows where nothing lies on it.
QColor ColumnBackground(int frame) { return frame % 5 == 0 ? kShade : kWhite; }

}  // namespace

class TestTimeLinePainting : public QObject {
  Q_OBJECT

 private slots:
  // A tween's frames are tinted from its keyframe up to the next one, under
  // an arrow that ends at the next keyframe; frames continued without a
  // tween stay white inside their bar.
  void tweenedSpansAreTintedWithAnArrow_data() {
    QTest::addColumn<int>("firstFrame");
    QTest::newRow("whole") << 0;
    QTest::newRow("scrolled into the tween") << 2;
  }
  void tweenedSpansAreTintedWithAnArrow() {
    QFETCH(int, firstFrame);
    const QColor tint(214, 226, 255);
    const QColor arrow(60, 90, 170);
    CTimeLineState state = OneLayer({FRAME_SOLID_KEY, FRAME_TWEEN, FRAME_TWEEN, FRAME_TWEEN, FRAME_SOLID_KEY,
                                     FRAME_CONTINUE, FRAME_CONTINUE});
    state.m_firstFrame = firstFrame;
    const QImage image = Render(state, 400, 100);
    const int top = RowTop(0);
    const auto left = [firstFrame](int frame) { return FrameLeft(frame, firstFrame); };
    for (int frame = std::max(firstFrame, 1); frame < 4; ++frame) {
      QCOMPARE(Px(image, left(frame) + 4, top + 15), tint);
      QCOMPARE(Px(image, left(frame) + 4, top + 5), arrow);
    }
    // The head's point touches the next keyframe's cell.
    QCOMPARE(Px(image, left(4) - 1, top + 5), arrow);
    QCOMPARE(Px(image, left(4) - 2, top + 4), arrow);
    QCOMPARE(Px(image, left(4) - 2, top + 6), arrow);
    // Inside the span bar, as any continued frame.
    for (const int frame : {4, 5, 6}) QCOMPARE(Px(image, left(frame) + 4, top + 3), kWhite);
    // The label column stays clear of a tween that starts left of the view.
    QCOMPARE(CountOf(image, QRect(0, top + 1, 160, 19), tint), 0);
  }

  void startingState() {
    const QImage image = Render(StartingTimeLine(), 400, 150);
    for (int row = 0; row < 5; ++row) {
      const int y = RowTop(row);
      // A bar over frame 0: its outline on the grid lines around the frame.
      QCOMPARE(Px(image, 161, y), kOutline);
      QCOMPARE(Px(image, 167, y), kOutline);
      QCOMPARE(Px(image, 165, y + 20), kOutline);
      QCOMPARE(Px(image, 168, y + 5), kOutline);
      QCOMPARE(Px(image, 161, y + 5), kWhite);  // hides the shading of frame 0
      QCOMPARE(Px(image, 167, y + 15), kWhite);
      // A hollow mark in the lower half of the cell, cut by the playhead.
      QCOMPARE(Px(image, 162, y + 10), kOutline);
      QCOMPARE(Px(image, 166, y + 18), kOutline);
      QCOMPARE(Px(image, 162, y + 18), kOutline);
      QCOMPARE(Px(image, 163, y + 11), kWhite);
      QCOMPARE(Px(image, 165, y + 17), kWhite);
      QCOMPARE(Px(image, 164, y + 14), kRed);
      QCOMPARE(Px(image, 163, y + 9), kWhite);
      // An unset flag box.
      QCOMPARE(Px(image, 138, y + 5), kOutline);
      QCOMPARE(Px(image, 148, y + 15), kOutline);
      QCOMPARE(Px(image, 143, y + 5), kOutline);
      QCOMPARE(Px(image, 139, y + 6), kWhite);
      QCOMPARE(Px(image, 147, y + 14), kWhite);
      QCOMPARE(Px(image, 137, y + 10), kFace);
      QCOMPARE(Px(image, 149, y + 10), kFace);
      // The name, on an unhighlighted label.
      QCOMPARE(Px(image, 150, y + 3), kFace);
      QVERIFY(CountNot(image, QRect(1, y + 1, 130, 19), kFace) > 20);
      // Grid lines above the row, across the label column too.
      QCOMPARE(Px(image, 50, y), kGrid);
      QCOMPARE(Px(image, 300, y), kGrid);
    }
    // The line under the last layer; nothing below it.
    QCOMPARE(Px(image, 50, 120), kGrid);
    QCOMPARE(Px(image, 50, 121), kWhite);
    QCOMPARE(Px(image, 300, 121), kWhite);
    // Shading of frame 5 between its grid lines, from the header's bottom down.
    QCOMPARE(Px(image, 200, 30), kGrid);
    QCOMPARE(Px(image, 201, 30), kShade);
    QCOMPARE(Px(image, 207, 110), kShade);
    QCOMPARE(Px(image, 208, 30), kGrid);
    QCOMPARE(Px(image, 201, 10), kWhite);
    QCOMPARE(Px(image, 209, 30), kWhite);
    // Frame numbers every ten frames, left edge on the frame's grid line.
    QVERIFY(CountNot(image, QRect(241, 1, 15, 18), kWhite) > 0);
    QCOMPARE(CountNot(image, QRect(161, 1, 79, 19).adjusted(8, 0, 0, 0), kWhite), 0);
    // The separator and the playhead run through the header.
    QCOMPARE(Px(image, 160, 5), kOutline);
    QCOMPARE(Px(image, 160, 149), kOutline);
    QCOMPARE(Px(image, 164, 0), kRed);
    QCOMPARE(Px(image, 164, 149), kRed);
    QCOMPARE(CountOf(image, image.rect(), kRed), 150);
    // Pixel row 0 and pixel column 0 stay white between the grid lines.
    QCOMPARE(Px(image, 50, 0), kWhite);
    QCOMPARE(Px(image, 0, 30), kWhite);
    QCOMPARE(Px(image, 1, 1), kFace);
    // Nothing is current yet.
    QCOMPARE(CountOf(image, image.rect(), kSelection), 0);
  }

  void scrolledToFrame7() {
    CTimeLineState state = OneLayer({FRAME_HOLLOW_KEY, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    state.m_firstFrame = 7;
    state.m_playheadFrame = 0;
    const QImage image = Render(state, 400, 60);
    // The first number is 10, at x 184.
    QCOMPARE(CountNot(image, QRect(161, 1, 23, 18), kWhite), 0);
    QVERIFY(CountNot(image, QRect(184, 1, 16, 18), kWhite) > 0);
    // The first shaded frame is 10, at x 185 to 191.
    QCOMPARE(Px(image, 185, 30), kShade);
    QCOMPARE(Px(image, 191, 30), kShade);
    QCOMPARE(Px(image, 192, 30), kGrid);
    // The ten-frame span runs from the separator to the left line of frame 10.
    QCOMPARE(Px(image, 161, 20), kOutline);
    QCOMPARE(Px(image, 184, 20), kOutline);
    QCOMPARE(Px(image, 184, 30), kOutline);
    QCOMPARE(Px(image, 170, 40), kOutline);
    QCOMPARE(Px(image, 168, 30), kWhite);
    QCOMPARE(Px(image, 176, 30), kWhite);
    QCOMPARE(Px(image, 185, 20), kGrid);
    // Frame 0's mark and the playhead at frame 0 lie left of the view.
    QCOMPARE(CountOf(image, image.rect(), kRed), 0);
    QCOMPARE(CountNot(image, QRect(161, 21, 23, 19), kWhite), 0);
  }

  void startingBarsLeaveTheViewFromFrame1_data() {
    QTest::addColumn<int>("firstFrame");
    QTest::newRow("F = 1") << 1;
    QTest::newRow("F = 2") << 2;
    QTest::newRow("F = 30") << 30;
  }

  void startingBarsLeaveTheViewFromFrame1() {
    QFETCH(int, firstFrame);
    CTimeLineState state = StartingTimeLine();
    state.m_firstFrame = firstFrame;
    const QImage image = Render(state, 400, 150);
    QCOMPARE(CountOf(image, image.rect(), kRed), 0);
    for (int row = 0; row < 5; ++row) {
      const int y = RowTop(row);
      QCOMPARE(Px(image, 160, y + 10), kOutline);  // the separator only
      QCOMPARE(Px(image, 161, y), kGrid);
      QCOMPARE(Px(image, 168, y + 10), kGrid);
      QCOMPARE(Px(image, 162, y + 12), ColumnBackground(firstFrame));
    }
  }

  // One layer, frames 0 to 7 checked: which frames lie under a bar, where the
  // bars end, and the mark of each frame (0 none, 2 hollow, 3 solid).
  void spansAndMarks_data() {
    QTest::addColumn<QList<int>>("frames");
    QTest::addColumn<QList<QPoint>>("bars");  // first frame, end frame
    QTest::addColumn<QList<int>>("marks");

    QTest::newRow("[2,0,0,1,3]") << QList<int>{2, 0, 0, 1, 3} << QList<QPoint>{{0, 3}, {4, 5}}
                                 << QList<int>{2, 0, 0, 0, 3};
    QTest::newRow("[1,0,0]") << QList<int>{1, 0, 0} << QList<QPoint>{} << QList<int>{};
    QTest::newRow("[0,2]") << QList<int>{0, 2} << QList<QPoint>{{1, 2}} << QList<int>{0, 2};
    QTest::newRow("[2,2,3,1]") << QList<int>{2, 2, 3, 1} << QList<QPoint>{{0, 3}} << QList<int>{2, 2, 3};
    QTest::newRow("[3,1,1,2]") << QList<int>{3, 1, 1, 2} << QList<QPoint>{{0, 1}, {3, 4}} << QList<int>{3, 0, 0, 2};
    QTest::newRow("unknown kinds continue") << QList<int>{7, 2, 7, -4, 1, 7} << QList<QPoint>{{1, 4}}
                                            << QList<int>{0, 2};
    QTest::newRow("empty list") << QList<int>{} << QList<QPoint>{} << QList<int>{};
  }

  void spansAndMarks() {
    QFETCH(QList<int>, frames);
    QFETCH(QList<QPoint>, bars);
    QFETCH(QList<int>, marks);
    const QImage image = Render(OneLayer(std::vector<std::int32_t>(frames.begin(), frames.end())), 400, 60);

    const auto barOf = [&bars](int frame) {
      for (const QPoint& bar : bars) {
        if (frame >= bar.x() && frame < bar.y()) return bar;
      }
      return QPoint(-1, -1);
    };
    for (int f = 0; f < 8; ++f) {
      const int x = FrameLeft(f);
      const QPoint bar = barOf(f);
      const bool covered = bar.x() >= 0;
      const QColor background = covered ? kWhite : ColumnBackground(f);
      QCOMPARE(Px(image, x + 3, kRow0), covered ? kOutline : kGrid);
      QCOMPARE(Px(image, x + 3, kRow0 + 20), covered ? kOutline : kGrid);
      QCOMPARE(Px(image, x + 1, kRow0 + 5), background);
      if (covered && f > bar.x()) QCOMPARE(Px(image, x, kRow0 + 5), kWhite);  // grid line hidden

      const int mark = f < marks.size() ? marks[f] : 0;
      const QColor edge = mark == FRAME_HOLLOW_KEY ? kOutline : mark == FRAME_SOLID_KEY ? kBlack : background;
      const QColor middle = mark == FRAME_SOLID_KEY ? kBlack : background;
      QCOMPARE(Px(image, x + 2, kRow0 + 10), edge);
      QCOMPARE(Px(image, x + 6, kRow0 + 18), edge);
      QCOMPARE(Px(image, x + 4, kRow0 + 14), middle);
    }
    for (const QPoint& bar : bars) {
      QCOMPARE(Px(image, FrameLeft(bar.x()), kRow0 + 5), kOutline);
      QCOMPARE(Px(image, FrameLeft(bar.y()), kRow0 + 5), kOutline);
    }
  }

  // A span running past the last visible frame ends outside the client area
  // when it starts in view, and on its closing frame's line otherwise.
  void spanRunningOffTheRightEdge_data() {
    QTest::addColumn<int>("firstFrame");
    QTest::addColumn<int>("rightOutline");
    QTest::newRow("starts in view") << 0 << 207;                   // w + 8 - 1
    QTest::newRow("starts left of view") << 2 << FrameLeft(20, 2);  // x(20) + 1 - 1
  }

  void spanRunningOffTheRightEdge() {
    QFETCH(int, firstFrame);
    QFETCH(int, rightOutline);
    std::vector<std::int32_t> frames(20, FRAME_CONTINUE);
    frames[0] = FRAME_HOLLOW_KEY;
    CTimeLineState state = OneLayer(frames);
    state.m_firstFrame = firstFrame;
    const QImage image = Render(state, 200, 60, QSize(400, 60));
    QCOMPARE(Px(image, rightOutline, kRow0 + 5), kOutline);
    QCOMPARE(Px(image, rightOutline - 1, kRow0 + 5), kWhite);
    QCOMPARE(Px(image, rightOutline - 1, kRow0), kOutline);
    QCOMPARE(Px(image, rightOutline + 1, kRow0), kWhite);
    QCOMPARE(Px(image, 199, kRow0 + 5), kWhite);
  }

  // 159 pixels still show frame F beyond the client area; 152 show no frame.
  // Neither width has room for a vertical grid line.
  void narrowClientAreas_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("frameShown");
    QTest::newRow("159") << 159 << true;
    QTest::newRow("152") << 152 << false;
  }

  void narrowClientAreas() {
    QFETCH(int, width);
    QFETCH(bool, frameShown);
    CTimeLineState state;
    state.AddLayer(LayerWithFrames("a", {FRAME_HOLLOW_KEY}));
    state.AddLayer(LayerWithFrames("b", {}));
    const QImage image = Render(state, width, 70, QSize(300, 70));
    QCOMPARE(Px(image, 162, kRow0 + 10), frameShown ? kOutline : kWhite);  // mark
    QCOMPARE(Px(image, 166, kRow0 + 5), frameShown ? kOutline : kWhite);  // bar's right side at w + 7
    QCOMPARE(Px(image, 161, RowTop(1) + 5), frameShown ? kShade : kWhite);
    const int numberPixels =
        CountPixels(image, QRect(161, 1, 7, 18), [](QColor c) { return c != kWhite && c != kRed; });
    QCOMPARE(numberPixels > 0, frameShown);
    QCOMPARE(Px(image, 168, RowTop(1) + 5), kWhite);
    QCOMPARE(Px(image, 164, 0), kRed);
  }

  void flagBoxes() {
    CTimeLineState state = StartingTimeLine();
    state.m_layers[1].SetFlag(true);
    const QImage image = Render(state, 400, 150);
    const QRect set(138, RowTop(1) + 5, 11, 11);
    QCOMPARE(CountOf(image, set, kBlack), 121);
    QCOMPARE(Px(image, 137, RowTop(1) + 10), kFace);
    QCOMPARE(Px(image, 149, RowTop(1) + 10), kFace);
    QCOMPARE(Px(image, 143, RowTop(1) + 4), kFace);
    QCOMPARE(Px(image, 143, RowTop(1) + 16), kFace);

    state.m_layers[1].SetFlag(false);
    const QImage cleared = Render(state, 400, 150);
    QCOMPARE(CountOf(cleared, set, kOutline), 40);
    QCOMPARE(CountOf(cleared, set.adjusted(1, 1, -1, -1), kWhite), 81);
  }

  void currentLayerAndCell() {
    CTimeLineState state = StartingTimeLine();
    state.m_currentCell = {0, 2};
    const QImage image = Render(state, 400, 150);
    const int y = RowTop(2);
    QCOMPARE(Px(image, 150, y + 1), kSelection);
    QCOMPARE(Px(image, 1, y + 19), kSelection);
    QCOMPARE(Px(image, 150, y), kGrid);
    QCOMPARE(Px(image, 150, RowTop(1) + 3), kFace);
    QCOMPARE(Px(image, 143, y + 10), kWhite);  // the flag box lies on top
    // The cell lies over the bar and under the mark and the playhead.
    QCOMPARE(Px(image, 161, y + 1), kSelection);
    QCOMPARE(Px(image, 167, y + 19), kSelection);
    QCOMPARE(Px(image, 161, y), kOutline);
    QCOMPARE(Px(image, 162, y + 12), kOutline);
    QCOMPARE(Px(image, 163, y + 12), kWhite);
    QCOMPARE(Px(image, 164, y + 5), kRed);
    // The whole cell but the mark and the playhead's pixels above and below it.
    QCOMPARE(CountOf(image, QRect(161, 21, 239, 129), kSelection), 7 * 19 - 5 * 9 - (19 - 9));

    state.m_currentCell = {3, 1};
    const QImage other = Render(state, 400, 150);
    QCOMPARE(CountOf(other, QRect(185, RowTop(1) + 1, 7, 19), kSelection), 7 * 19);
    QCOMPARE(Px(other, 184, RowTop(1) + 5), kGrid);
    QCOMPARE(Px(other, 192, RowTop(1) + 5), kGrid);
  }

  void currentCellLeftOfTheViewIsNotDrawn() {
    CTimeLineState state = StartingTimeLine();
    state.m_currentCell = {3, 1};
    state.m_firstFrame = 4;
    const QImage image = Render(state, 400, 150);
    QCOMPARE(CountOf(image, QRect(161, 21, 239, 129), kSelection), 0);
    QCOMPARE(Px(image, 150, RowTop(1) + 1), kSelection);
  }

  void playhead_data() {
    QTest::addColumn<int>("firstFrame");
    QTest::addColumn<int>("playheadFrame");
    QTest::addColumn<int>("x");  // -1: no line
    QTest::newRow("frame 3") << 0 << 3 << 188;
    QTest::newRow("first visible frame") << 5 << 5 << 164;
    QTest::newRow("left of view") << 5 << 4 << -1;
    QTest::newRow("negative") << 0 << -3 << -1;
  }

  void playhead() {
    QFETCH(int, firstFrame);
    QFETCH(int, playheadFrame);
    QFETCH(int, x);
    CTimeLineState state = StartingTimeLine();
    state.m_firstFrame = firstFrame;
    state.m_playheadFrame = playheadFrame;
    const QImage image = Render(state, 400, 150);
    QCOMPARE(CountOf(image, image.rect(), kRed), x < 0 ? 0 : 150);
    if (x >= 0) QCOMPARE(Px(image, x, 75), kRed);
  }

  void scrolledRowsFollowTheOrigin() {
    CTimeLineState top = StartingTimeLine();
    top.m_layers[2].SetFlag(true);
    CTimeLineState scrolled = top;
    scrolled.m_firstLayer = 2;
    const QImage whole = Render(top, 400, 150);
    const QImage image = Render(scrolled, 400, 150);
    QCOMPARE(image.copy(0, 21, 400, 59), whole.copy(0, 61, 400, 59));
    QCOMPARE(Px(image, 50, RowTop(3)), kGrid);  // under the last layer
    QCOMPARE(Px(image, 50, RowTop(3) + 1), kWhite);
  }

  // The eye sits at columns 124 to 134 on the flag box's rows: open (an
  // almond round a black pupil) while the layer shows, only a grey lower lid
  // while it is hidden; the gap to the flag box keeps the label's colour.
  void eyes_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QPoint>("pixel");  // relative to the eye's top-left corner
    QTest::addColumn<QColor>("colour");

    QTest::newRow("open: pupil middle") << true << QPoint(5, 5) << kBlack;
    QTest::newRow("open: pupil corner") << true << QPoint(4, 4) << kBlack;
    QTest::newRow("open: white of the eye") << true << QPoint(2, 5) << kFace;
    QTest::newRow("open: upper lid") << true << QPoint(5, 2) << kBlack;
    QTest::newRow("open: lower lid") << true << QPoint(7, 8) << kBlack;
    QTest::newRow("open: left corner") << true << QPoint(0, 5) << kBlack;
    QTest::newRow("open: right corner") << true << QPoint(10, 6) << kBlack;
    QTest::newRow("open: above the lid") << true << QPoint(5, 1) << kFace;
    QTest::newRow("open: no closed lid") << true << QPoint(5, 7) << kFace;
    QTest::newRow("hidden: middle") << false << QPoint(5, 5) << kFace;
    QTest::newRow("hidden: upper lid gone") << false << QPoint(5, 2) << kFace;
    QTest::newRow("hidden: lid bottom") << false << QPoint(5, 7) << kOutline;
    QTest::newRow("hidden: lid left end") << false << QPoint(0, 5) << kOutline;
    QTest::newRow("hidden: lid right end") << false << QPoint(10, 5) << kOutline;
    QTest::newRow("hidden: lid slope") << false << QPoint(3, 6) << kOutline;
  }

  void eyes() {
    QFETCH(bool, visible);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);
    CTimeLineState state = StartingTimeLine();
    state.m_layers[2].SetVisible(visible);
    const QImage image = Render(state, 400, 150);
    QCOMPARE(Px(image, 124 + pixel.x(), RowTop(2) + 5 + pixel.y()), colour);
    // The eye stays in its box and leaves the gap to the flag box alone.
    QCOMPARE(CountNot(image, QRect(135, RowTop(2) + 1, 3, 19), kFace), 0);
    QCOMPARE(CountNot(image, QRect(124, RowTop(2) + 1, 11, 4), kFace), 0);
    QCOMPARE(CountNot(image, QRect(124, RowTop(2) + 16, 11, 4), kFace), 0);
  }

  // The current layer's label is highlighted under its eye.
  void eyeOnTheCurrentLayer() {
    CTimeLineState state = StartingTimeLine();
    state.m_currentCell = {0, 1};
    const QImage image = Render(state, 400, 150);
    QCOMPARE(Px(image, 129, RowTop(1) + 10), kBlack);
    QCOMPARE(Px(image, 126, RowTop(1) + 10), kSelection);
  }

  // Names and flag boxes stop after layer 199, grid lines after the line on
  // top of layer 200; bars and marks have no such limit.
  void layersPast200() {
    CTimeLineState state;
    for (int i = 0; i < 205; ++i) state.AddLayer(LayerWithFrames(QString::number(i), {FRAME_SOLID_KEY}));
    state.m_playheadFrame = -1;
    const QImage image = Render(state, 200, RowTop(205) + 10);
    QCOMPARE(Px(image, 138, RowTop(199) + 5), kOutline);
    QVERIFY(CountNot(image, QRect(1, RowTop(199) + 1, 130, 19), kFace) > 0);
    QCOMPARE(Px(image, 138, RowTop(200) + 5), kFace);
    QCOMPARE(Px(image, 129, RowTop(199) + 10), kBlack);
    QCOMPARE(CountNot(image, QRect(1, RowTop(200) + 1, 159, 19), kFace), 0);
    QCOMPARE(Px(image, 50, RowTop(200)), kGrid);
    QCOMPARE(Px(image, 50, RowTop(201)), kFace);
    QCOMPARE(Px(image, 164, RowTop(204) + 14), kBlack);
    QCOMPARE(Px(image, 163, RowTop(204)), kOutline);
    QCOMPARE(Px(image, 50, RowTop(205) - 1), kFace);
    QCOMPARE(Px(image, 50, RowTop(205)), kWhite);
  }

  // Fills write an image's pixels directly where they can and paint through
  // the painter elsewhere (here, under a clip); both must give the same picture.
  void paintedAndWrittenPixelsAgree_data() {
    QTest::addColumn<int>("firstFrame");
    QTest::addColumn<int>("firstLayer");
    QTest::addColumn<QSize>("client");
    QTest::newRow("start") << 0 << 0 << QSize(400, 150);
    QTest::newRow("scrolled") << 7 << 1 << QSize(400, 150);
    QTest::newRow("narrow") << 0 << 0 << QSize(159, 150);
    QTest::newRow("past the last layer") << 0 << 9 << QSize(300, 15);
  }

  void paintedAndWrittenPixelsAgree() {
    QFETCH(int, firstFrame);
    QFETCH(int, firstLayer);
    QFETCH(QSize, client);
    CTimeLineState state = StartingTimeLine();
    std::vector<std::int32_t> frames{FRAME_HOLLOW_KEY, 0, 0, FRAME_EMPTY, FRAME_SOLID_KEY};
    frames.resize(40, FRAME_CONTINUE);
    state.AddLayer(LayerWithFrames("spans", frames));
    state.m_layers[1].SetFlag(true);
    state.m_currentCell = {9, 2};
    state.m_firstFrame = firstFrame;
    state.m_firstLayer = firstLayer;

    const QSize size(client.width() + 20, client.height() + 10);
    const QImage written = Render(state, client.width(), client.height(), size);
    QImage painted(size, QImage::Format_ARGB32_Premultiplied);
    painted.fill(kWhite);
    QPainter painter(&painted);
    painter.setClipRect(painted.rect());
    CTimeLinePainter(state, client.width(), client.height(), {kFace, kSelection}).Draw(painter);
    painter.end();
    QCOMPARE(painted, written);
  }

  // Scrolled past the last layer of a window too low for a row.
  void noVisibleRows() {
    CTimeLineState state = StartingTimeLine();
    state.m_firstLayer = 6;
    state.m_currentCell = {2, 4};
    const QImage image = Render(state, 300, 15);
    QCOMPARE(CountOf(image, image.rect(), kFace), 0);
    QCOMPARE(CountOf(image, image.rect(), kSelection), 0);
    QCOMPARE(Px(image, 160, 10), kOutline);
  }
};

QTEST_MAIN(TestTimeLinePainting)
#include "TestTimeLinePainting.moc"
