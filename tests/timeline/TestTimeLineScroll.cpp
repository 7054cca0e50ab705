#include <QtTest>

#include <QAbstractSlider>
#include <QScrollBar>

#include "timeline/CTimeLineCtrl.h"
#include "timeline/CTimeLineGeometry.h"
#include "timeline/CTimeLineScroll.h"
#include "timeline/TimeLineFrameKind.h"

Q_DECLARE_METATYPE(ScrollCode)

namespace {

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
    AddLayers(ctrl, 5);
    ctrl.resize(size);
    ctrl.show();
  }
  bool Ready() { return QTest::qWaitForWindowExposed(&ctrl); }
  QScrollBar& H() { return *ctrl.horizontalScrollBar(); }
  QScrollBar& V() { return *ctrl.verticalScrollBar(); }

  CTimeLineCtrl ctrl;
};

}  // namespace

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

    QTest::newRow("line right") << ScrollCode::LineDown << 10 << 0 << 821 << true << 15;
    QTest::newRow("line left") << ScrollCode::LineUp << 10 << 0 << 821 << true << 5;
    QTest::newRow("line left at 3") << ScrollCode::LineUp << 3 << 0 << 821 << true << 0;
    QTest::newRow("line right at maximum") << ScrollCode::LineDown << 821 << 0 << 821 << true << 821;
    QTest::newRow("line right near maximum") << ScrollCode::LineDown << 819 << 0 << 821 << true << 821;
    QTest::newRow("page right") << ScrollCode::PageDown << 10 << 0 << 821 << true << 59;
    QTest::newRow("page right near maximum") << ScrollCode::PageDown << 800 << 0 << 821 << true << 821;
    QTest::newRow("page left at 30") << ScrollCode::PageUp << 30 << 0 << 821 << true << 0;
    QTest::newRow("page left at 60") << ScrollCode::PageUp << 60 << 0 << 821 << true << 11;
    QTest::newRow("thumb track") << ScrollCode::ThumbTrack << 10 << 123 << 821 << true << 123;
    QTest::newRow("thumb position") << ScrollCode::ThumbPosition << 10 << 7 << 821 << true << 7;
    QTest::newRow("left end") << ScrollCode::Top << 400 << 0 << 821 << true << 0;
    QTest::newRow("right end") << ScrollCode::Bottom << 4 << 0 << 821 << true << 821;
    QTest::newRow("end scroll") << ScrollCode::EndScroll << 17 << 99 << 821 << true << 17;
    QTest::newRow("line down") << ScrollCode::LineDown << 0 << 0 << 3 << false << 1;
    QTest::newRow("page down") << ScrollCode::PageDown << 0 << 0 << 3 << false << 2;
    QTest::newRow("page up at 1") << ScrollCode::PageUp << 1 << 0 << 3 << false << 0;
    // A resize lowered the maximum to 1 under an origin of 3.
    QTest::newRow("line down above maximum") << ScrollCode::LineDown << 3 << 0 << 1 << false << 1;
    QTest::newRow("line up above maximum") << ScrollCode::LineUp << 3 << 0 << 1 << false << 2;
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

    shown.ctrl.m_firstFrame = 850;
    shown.ctrl.resize(400, 60);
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
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() - 3, bar.height() / 2));
    QCOMPARE(shown.ctrl.m_firstFrame, 5);
  }

  void keysAndWheelChangeNothing() {
    ShownControl shown(QSize(816, 400));
    QVERIFY(shown.Ready());
    shown.ctrl.OnHScroll(ScrollCode::ThumbPosition, 30);
    shown.ctrl.setFocus();
    const QImage before = shown.ctrl.RenderClientArea();

    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home}) {
      QTest::keyClick(&shown.ctrl, key);
    }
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
    QCOMPARE(shown.ctrl.m_currentCell, (CPoint{-1, -1}));
    QCOMPARE(shown.ctrl.RenderClientArea(), before);
  }
};

QTEST_MAIN(TestTimeLineScroll)
#include "TestTimeLineScroll.moc"
