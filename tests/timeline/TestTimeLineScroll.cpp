/*
 * Checks scrolling of the timeline control at two levels. Table-driven tests call the static
 * arithmetic directly: the next origin for a scroll code, the origin that brings a frame into
 * view, the code for a slider action, and the range maxima for an outer size. The other tests show
 * a real control, work its scroll bars by actions, mouse and context menu, and compare the bar's
 * value with the control's origin fields. These two can differ: a resize may pull a bar's value
 * down while the origin stays above the new maximum. Ranges follow resizes or an explicit
 * UpdateScrollRanges call, not the adding of layers.
 */
#include <QtTest>

#include <QAbstractSlider>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include "timeline/CTimeLineCtrl.h"
#include "timeline/CTimeLineGeometry.h"
#include "timeline/CTimeLineScroll.h"
#include "timeline/TimeLineFrameKind.h"

// Needed so that ScrollCode can be a test table column and be read back by QFETCH. The macro
// specialises a Qt template, so it has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(ScrollCode)

namespace {

// Names restart at 0 on each call, so a second call on the same state repeats names. Tests rely on
// the number of layers alone; one key frame apiece is enough because the horizontal range does not
// follow the layers' length.
void AddLayers(CTimeLineState& state, int count) {
  for (int i = 0; i < count; ++i) {
    CTimeLineLayer layer(QString::number(i));
    layer.AddFrame(FRAME_HOLLOW_KEY);
    state.AddLayer(layer);
  }
}

// A shown control of five layers with the given outer size.
struct ShownControl {
  explicit ShownControl(QSize size) {
    // The layers go in before the control is shown, so that the first range calculation already
    // counts five rows. Layers added afterwards leave the ranges as they are.
    AddLayers(ctrl, 5);
    ctrl.resize(size);
    ctrl.show();
  }
  // Hands back a bool because QVERIFY returns only from the function it stands in; each test
  // therefore wraps this call itself and stops there if the window never appears.
  bool Ready() { return QTest::qWaitForWindowExposed(&ctrl); }
  QScrollBar& H() { return *ctrl.horizontalScrollBar(); }
  QScrollBar& V() { return *ctrl.verticalScrollBar(); }

  CTimeLineCtrl ctrl;
};

// Opens the bar's context menu at `at` and chooses its entry `index`
// (separators count), as a user does with the mouse. False when no menu came.
bool ChooseFromBarMenu(QScrollBar& bar, QPoint at, int index) {
  bool chosen = false;
  QTimer poll;
  poll.setInterval(10);
  // The menu runs its own event loop inside sendEvent below, so the click has to come from a timer
  // that fires within that loop. The captured locals outlive the timer, which is destroyed on
  // return.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    // Stopped before the click so that a later tick cannot click a second time.
    poll.stop();
    const QList<QAction*> actions = menu->actions();
    if (index >= actions.size()) {
      // An index past the last entry still has to close the menu, or its event loop would keep
      // sendEvent from returning. The result stays false.
      menu->close();
      return;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions.at(index)).center());
    chosen = true;
  });
  // Must run before the event is sent: sendEvent does not return until the menu has closed. If no
  // menu opens, it returns at once and the stop below ends the polling.
  poll.start();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar.mapToGlobal(at));
  QApplication::sendEvent(&bar, &event);
  poll.stop();
  return chosen;
}

// A point three quarters along the bar's groove.
QPoint FarAlong(const QScrollBar& bar) {
  // From a start of 0 the thumb lies at the near end, so a jump to this point has to raise the
  // origin. The "scroll here" rows and the middle-click test count on that.
  return bar.orientation() == Qt::Horizontal ? QPoint(bar.width() * 3 / 4, bar.height() / 2)
                                             : QPoint(bar.width() / 2, bar.height() * 3 / 4);
}

}  // namespace

// Qt Test runs the private slots in order of declaration and calls a slot once per row of the
// matching _data slot, if it has one. Tests that need a control build their own, so no scroll
// state passes from one to the next.
class TestTimeLineScroll : public QObject {
  Q_OBJECT

 private slots:
  void newOrigin_data() {
    QTest::addColumn<ScrollCode>("code");
    QTest::addColumn<int>("origin");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("frames");  // horizontal steps, else vertical
    QTest::addColumn<int>("expected");

    // The frame step is 5 per line and 49 per page: 10 becomes 15 or 59, and 60 becomes 11 on a
    // page left. Results are held between 0 and 821, so 819 + 5 gives 821 and 30 - 49 gives 0.
    QTest::newRow("line right") << ScrollCode::LineDown << 10 << 0 << 821 << true << 15;
    QTest::newRow("line left") << ScrollCode::LineUp << 10 << 0 << 821 << true << 5;
    QTest::newRow("line left at 3") << ScrollCode::LineUp << 3 << 0 << 821 << true << 0;
    QTest::newRow("line right at maximum") << ScrollCode::LineDown << 821 << 0 << 821 << true << 821;
    QTest::newRow("line right near maximum") << ScrollCode::LineDown << 819 << 0 << 821 << true << 821;
    QTest::newRow("page right") << ScrollCode::PageDown << 10 << 0 << 821 << true << 59;
    QTest::newRow("page right near maximum") << ScrollCode::PageDown << 800 << 0 << 821 << true << 821;
    QTest::newRow("page left at 30") << ScrollCode::PageUp << 30 << 0 << 821 << true << 0;
    QTest::newRow("page left at 60") << ScrollCode::PageUp << 60 << 0 << 821 << true << 11;
    // Only the thumb codes use the position; the origin of 10 plays no part in their result. The
    // "end scroll" row passes 99 as position to prove that it is ignored and 17 stays.
    QTest::newRow("thumb track") << ScrollCode::ThumbTrack << 10 << 123 << 821 << true << 123;
    QTest::newRow("thumb position") << ScrollCode::ThumbPosition << 10 << 7 << 821 << true << 7;
    QTest::newRow("left end") << ScrollCode::Top << 400 << 0 << 821 << true << 0;
    QTest::newRow("right end") << ScrollCode::Bottom << 4 << 0 << 821 << true << 821;
    QTest::newRow("end scroll") << ScrollCode::EndScroll << 17 << 99 << 821 << true << 17;
    // Layers move by 1 per line and 2 per page, so a page up from 1 stops at 0.
    QTest::newRow("line down") << ScrollCode::LineDown << 0 << 0 << 3 << false << 1;
    QTest::newRow("page down") << ScrollCode::PageDown << 0 << 0 << 3 << false << 2;
    QTest::newRow("page up at 1") << ScrollCode::PageUp << 1 << 0 << 3 << false << 0;
    // A resize lowered the maximum to 1 under an origin of 3.
    QTest::newRow("line down above maximum") << ScrollCode::LineDown << 3 << 0 << 1 << false << 1;
    // The maximum does not limit a step up: 3 - 1 gives 2 although the maximum is 1. The row above
    // shows a step down being limited, which here moves the origin back from 3 to 1.
    QTest::newRow("line up above maximum") << ScrollCode::LineUp << 3 << 0 << 1 << false << 2;
  }

  void originShowing_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("origin");
    QTest::addColumn<int>("lastVisible");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expected");

    QTest::newRow("in view") << 30 << 10 << 60 << 821 << 10;
    QTest::newRow("at the left edge") << 10 << 10 << 60 << 821 << 10;
    QTest::newRow("at the right edge") << 60 << 10 << 60 << 821 << 10;
    // A frame outside the view becomes the new origin itself, not merely the nearest visible
    // column: 61 gives 61 although a shift by one would show it. The maximum still limits it, so
    // 890 gives 821.
    QTest::newRow("just past the right edge") << 61 << 10 << 60 << 821 << 61;
    QTest::newRow("far right") << 500 << 0 << 50 << 821 << 500;
    QTest::newRow("left of the view") << 3 << 10 << 60 << 821 << 3;
    QTest::newRow("past the maximum") << 890 << 0 << 50 << 821 << 821;
    // Frame -1 stands for no playhead and must not be taken for a frame left of the view; the
    // origin stays at 10.
    QTest::newRow("no playhead") << -1 << 10 << 60 << 821 << 10;
    // A client too narrow for one column: the frame still becomes the origin.
    QTest::newRow("nothing visible") << 5 << 0 << -1 << 821 << 5;
  }

  void originShowing() {
    QFETCH(int, frame);
    QFETCH(int, origin);
    QFETCH(int, lastVisible);
    QFETCH(int, maximum);
    QFETCH(int, expected);
    QCOMPARE(CTimeLineScroll::OriginShowing(frame, origin, lastVisible, maximum), expected);
  }

  void newOrigin() {
    QFETCH(ScrollCode, code);
    QFETCH(int, origin);
    QFETCH(int, position);
    QFETCH(int, maximum);
    QFETCH(bool, frames);
    QFETCH(int, expected);
    const ScrollStep step = frames ? CTimeLineScroll::kFrameStep : CTimeLineScroll::kLayerStep;
    QCOMPARE(CTimeLineScroll::NewOrigin(code, origin, position, 0, maximum, step), expected);
  }

  // The actions are cast to int because QAbstractSlider reports them as int in its actionTriggered
  // signal, and FromSliderAction takes them in that form. A drag maps to ThumbTrack; no slider
  // action maps to ThumbPosition, which tests pass directly.
  void sliderActions_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<ScrollCode>("code");
    QTest::newRow("single step sub") << int(QAbstractSlider::SliderSingleStepSub) << ScrollCode::LineUp;
    QTest::newRow("single step add") << int(QAbstractSlider::SliderSingleStepAdd) << ScrollCode::LineDown;
    QTest::newRow("page step sub") << int(QAbstractSlider::SliderPageStepSub) << ScrollCode::PageUp;
    QTest::newRow("page step add") << int(QAbstractSlider::SliderPageStepAdd) << ScrollCode::PageDown;
    QTest::newRow("to minimum") << int(QAbstractSlider::SliderToMinimum) << ScrollCode::Top;
    QTest::newRow("to maximum") << int(QAbstractSlider::SliderToMaximum) << ScrollCode::Bottom;
    QTest::newRow("move") << int(QAbstractSlider::SliderMove) << ScrollCode::ThumbTrack;
    QTest::newRow("none") << int(QAbstractSlider::SliderNoAction) << ScrollCode::EndScroll;
  }

  void sliderActions() {
    QFETCH(int, action);
    QFETCH(ScrollCode, code);
    QCOMPARE(CTimeLineScroll::FromSliderAction(action), code);
  }

  // The horizontal maximum is frames minus visible columns plus 3: at width 816, 900 - 82 + 3 =
  // 821. The vertical one is layers minus visible rows plus 1: at height 150, 200 - 6 + 1 = 195.
  // Neither falls below 1, so five layers with room for six still give 1. At width 100 the column
  // count goes negative, which is why 910 exceeds the frame count.
  void scrollMaxima_data() {
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::newRow("816 x 150") << QSize(816, 150) << 5 << 821 << 1;
    QTest::newRow("tall") << QSize(816, 40) << 5 << 821 << 5;
    QTest::newRow("narrower than the labels") << QSize(100, 150) << 5 << 910 << 1;
    QTest::newRow("wider than every frame") << QSize(8000, 150) << 5 << 1 << 1;
    QTest::newRow("many layers") << QSize(816, 150) << 200 << 821 << 195;
  }

  void scrollMaxima() {
    QFETCH(QSize, outer);
    QFETCH(int, layers);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QCOMPARE(CTimeLineGeometry::HorizontalScrollMaximum(outer.width(), 900), horizontal);
    QCOMPARE(CTimeLineGeometry::VerticalScrollMaximum(outer.height(), layers), vertical);
  }

  // The ranges come from the outer size, scroll bars included, on every resize,
  // and leave the origins alone.
  void resizeSetsRanges() {
    ShownControl shown(QSize(816, 150));
    QVERIFY(shown.Ready());
    QCOMPARE(shown.ctrl.width(), 816);
    QCOMPARE(shown.H().minimum(), 0);
    QCOMPARE(shown.H().maximum(), 821);
    QCOMPARE(shown.V().minimum(), 0);
    QCOMPARE(shown.V().maximum(), 1);

    // Written straight to the field, without a scroll call, so a resize that copied the bar's
    // value into the origin would show up as a change from 850.
    shown.ctrl.m_firstFrame = 850;
    shown.ctrl.resize(400, 60);
    // 30 columns fit at width 400 and 2 rows at height 60, giving maxima of 873 and 4. The wait
    // allows for a resize that is delivered late.
    QTRY_COMPARE(shown.H().maximum(), 900 - 30 + 3);
    QCOMPARE(shown.V().maximum(), 5 - 2 + 1);
    QCOMPARE(shown.ctrl.m_firstFrame, 850);
  }

  void addingLayersLeavesRanges() {
    ShownControl shown(QSize(816, 150));
    QVERIFY(shown.Ready());
    AddLayers(shown.ctrl, 10);
    QCoreApplication::processEvents();
    QCOMPARE(shown.V().maximum(), 1);
    // One pixel more adds no visible row, but the resize makes the control count its layers again:
    // fifteen layers with six rows in view give 10.
    shown.ctrl.resize(816, 151);
    QTRY_COMPARE(shown.V().maximum(), 15 - 6 + 1);
  }

  void loweredMaximum() {
    ShownControl shown(QSize(816, 80));
    QVERIFY(shown.Ready());
    QCOMPARE(shown.V().maximum(), 3);
    shown.ctrl.OnVScroll(ScrollCode::Bottom, 0);
    QCOMPARE(shown.ctrl.m_firstLayer, 3);

    shown.ctrl.resize(816, 150);
    QTRY_COMPARE(shown.V().maximum(), 1);
    QCOMPARE(shown.ctrl.m_firstLayer, 3);
    // The origin steps from its own value of 3, not from the bar's 1. Afterwards the bar can show
    // no more than its maximum, so it reads 1 while the origin is 2; the step down then lands on
    // the maximum, 1.
    shown.ctrl.OnVScroll(ScrollCode::LineUp, 0);
    QCOMPARE(shown.ctrl.m_firstLayer, 2);
    QCOMPARE(shown.V().value(), 1);
    shown.ctrl.OnVScroll(ScrollCode::LineDown, 0);
    QCOMPARE(shown.ctrl.m_firstLayer, 1);
  }

  // The real bars drive the origins through their own actions, the thumb
  // scrolling while it is dragged; nothing else changes.
  void barsScrollTheView() {
    ShownControl shown(QSize(816, 150));
    QVERIFY(shown.Ready());
    // Clicked first so that the cell kept here can be compared after all the scrolling.
    shown.ctrl.HandleClick(200, 30);
    const CPoint cell = shown.ctrl.m_currentCell;

    shown.H().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(shown.ctrl.m_firstFrame, 5);
    shown.H().triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(shown.ctrl.m_firstFrame, 54);
    QCOMPARE(shown.H().value(), 54);
    shown.H().triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(shown.ctrl.m_firstFrame, 821);
    shown.H().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(shown.ctrl.m_firstFrame, 821);

    // With the slider held down, setSliderPosition acts like a drag and reports a move for each
    // new position. Letting go at 120 must not move the view again.
    shown.H().setSliderDown(true);
    shown.H().setSliderPosition(100);
    QCOMPARE(shown.ctrl.m_firstFrame, 100);
    shown.H().setSliderPosition(120);
    QCOMPARE(shown.ctrl.m_firstFrame, 120);
    shown.H().setSliderDown(false);
    QCOMPARE(shown.ctrl.m_firstFrame, 120);

    shown.V().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(shown.ctrl.m_firstLayer, 1);
    shown.V().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(shown.ctrl.m_firstLayer, 1);

    QCOMPARE(shown.ctrl.m_currentCell, cell);
    QCOMPARE(shown.ctrl.m_playheadFrame, 0);
  }

  void clickingAnArrowScrollsOneLine() {
    ShownControl shown(QSize(816, 150));
    QVERIFY(shown.Ready());
    QScrollBar& bar = shown.H();
    // Three pixels from the right end, where the arrow for stepping right is expected; one line is
    // 5 frames.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() - 3, bar.height() / 2));
    QCOMPARE(shown.ctrl.m_firstFrame, 5);
  }

  // Every entry of a bar's context menu moves the origin with the bar, and
  // the next arrow steps on from there. Entries: 0 scroll here, 2 top or left
  // edge, 3 bottom or right edge, 5 page up or left, 6 page down or right,
  // 8 scroll up or left, 9 scroll down or right.
  void barMenuMovesTheView_data() {
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");  // -1: where the bar was clicked, past the start

    // 816 x 140 with fifteen layers: frames 0 to 821, rows 0 to 10.
    QTest::newRow("h scroll here") << true << 0 << 0 << -1;
    QTest::newRow("h left edge") << true << 2 << 100 << 0;
    QTest::newRow("h right edge") << true << 3 << 100 << 821;
    QTest::newRow("h page left") << true << 5 << 100 << 51;
    QTest::newRow("h page right") << true << 6 << 100 << 149;
    QTest::newRow("h scroll left") << true << 8 << 100 << 95;
    QTest::newRow("h scroll right") << true << 9 << 100 << 105;
    QTest::newRow("v scroll here") << false << 0 << 0 << -1;
    QTest::newRow("v top") << false << 2 << 2 << 0;
    QTest::newRow("v bottom") << false << 3 << 2 << 10;
    QTest::newRow("v page up") << false << 5 << 3 << 1;
    QTest::newRow("v page down") << false << 6 << 1 << 3;
    QTest::newRow("v scroll up") << false << 8 << 2 << 1;
    QTest::newRow("v scroll down") << false << 9 << 2 << 3;
  }

  void barMenuMovesTheView() {
    QFETCH(bool, horizontal);
    QFETCH(int, entry);
    QFETCH(int, start);
    QFETCH(int, expected);
    ShownControl shown(QSize(816, 140));
    AddLayers(shown.ctrl, 10);
    // The ten extra layers do not change the range by themselves. With fifteen layers and six rows
    // in view, this call gives the vertical maximum of 10 that the table expects.
    shown.ctrl.UpdateScrollRanges();
    QVERIFY(shown.Ready());
    QScrollBar& bar = horizontal ? shown.H() : shown.V();
    // A reference into the control, so later reads see each scroll without fetching the field
    // again.
    std::int32_t& origin = horizontal ? shown.ctrl.m_firstFrame : shown.ctrl.m_firstLayer;
    const ScrollStep step = horizontal ? CTimeLineScroll::kFrameStep : CTimeLineScroll::kLayerStep;
    QCOMPARE(bar.maximum(), horizontal ? 821 : 10);
    if (horizontal) {
      // The start is set through the scroll handler and not the field, so that bar and origin
      // agree before the menu acts.
      shown.ctrl.OnHScroll(ScrollCode::ThumbPosition, start);
    } else {
      shown.ctrl.OnVScroll(ScrollCode::ThumbPosition, start);
    }

    QVERIFY(ChooseFromBarMenu(bar, FarAlong(bar), entry));
    if (expected < 0) {
      QVERIFY2(origin > start, qPrintable(QString::number(origin)));
    } else {
      QCOMPARE(origin, expected);
    }
    QCOMPARE(bar.value(), origin);

    const std::int32_t moved = origin;
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Stepping once more shows that the menu left no stale origin behind: after "page right" 149
    // becomes 154, while after "right edge" the maximum holds it at 821.
    QCOMPARE(origin, std::min(moved + step.line, bar.maximum()));
    QCOMPARE(bar.value(), origin);
  }

  // A middle click puts the thumb where it was clicked, where the style says
  // so; the view follows it.
  void middleClickMovesTheView() {
    ShownControl shown(QSize(816, 140));
    AddLayers(shown.ctrl, 10);
    shown.ctrl.UpdateScrollRanges();
    QVERIFY(shown.Ready());
    for (QScrollBar* bar : {&shown.H(), &shown.V()}) {
      QTest::mouseClick(bar, Qt::MiddleButton, {}, FarAlong(*bar));
      // Styles differ on what a middle click does, so movement is required only where the style
      // promises it. The comparisons after the loop hold either way.
      if (bar->style()->styleHint(QStyle::SH_ScrollBar_MiddleClickAbsolutePosition, nullptr, bar)) {
        QVERIFY(bar->value() > 0);
      }
    }
    QCOMPARE(shown.ctrl.m_firstFrame, shown.H().value());
    QCOMPARE(shown.ctrl.m_firstLayer, shown.V().value());
  }

  // A resize that lowers a range pulls the bar's thumb in, but that is no
  // scroll: the origin stays.
  void resizeMovesNoOrigin() {
    ShownControl shown(QSize(816, 60));
    QVERIFY(shown.Ready());
    shown.ctrl.OnVScroll(ScrollCode::Bottom, 0);
    QCOMPARE(shown.ctrl.m_firstLayer, 4);
    shown.ctrl.resize(816, 150);
    QTRY_COMPARE(shown.V().maximum(), 1);
    // Lowering the maximum makes Qt pull the bar's value from 4 to 1. That change of value must
    // not be taken for a scroll, or the origin would follow it.
    QCOMPARE(shown.V().value(), 1);
    QCOMPARE(shown.ctrl.m_firstLayer, 4);
  }

  void keysAndWheelChangeNothing() {
    ShownControl shown(QSize(816, 400));
    QVERIFY(shown.Ready());
    // Starting at 30 leaves room to move both ways, so Home as well as Right or End would show as
    // a change.
    shown.ctrl.OnHScroll(ScrollCode::ThumbPosition, 30);
    shown.ctrl.setFocus();
    const QImage before = shown.ctrl.RenderClientArea();

    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home}) {
      QTest::keyClick(&shown.ctrl, key);
    }
    // The bars get the wheel event directly as well, since a QScrollBar by default scrolls on the
    // wheel by itself. The angle of -120 is one notch downwards.
    for (QWidget* target : {shown.ctrl.viewport(), static_cast<QWidget*>(&shown.H()),
                            static_cast<QWidget*>(&shown.V())}) {
      QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(target, &wheel);
    }
    QCOMPARE(shown.ctrl.m_firstFrame, 30);
    QCOMPARE(shown.ctrl.m_firstLayer, 0);
    QCOMPARE(shown.H().value(), 30);
    QCOMPARE(shown.V().value(), 0);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The cell is still -1, -1 because nothing was clicked and the arrow keys must not set one.
    QCOMPARE(shown.ctrl.m_currentCell, (CPoint{-1, -1}));
    QCOMPARE(shown.ctrl.RenderClientArea(), before);
  }
};

// The test class is declared in a .cpp, so its moc code has to be included after it; without that
// the Q_OBJECT members would be undefined at link time.
QTEST_MAIN(TestTimeLineScroll)
#include "TestTimeLineScroll.moc"
