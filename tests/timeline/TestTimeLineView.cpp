/*
 * Exercises the timeline pane and its control on their own, with no document attached: ids, sizes,
 * painting, picked cells and flags. Mouse events are sent to the control's viewport or through the
 * window, and the tests compare the control's state afterwards. MouseRecorder shows what the
 * control passes to its parent by signal, and EventRecorder shows whether Qt also hands the event
 * itself up to the parent widgets. Tests that depend on layout or on Qt's window dispatch show the
 * pane and wait until it is exposed.
 */
#include <QtTest>

#include <QMouseEvent>
#include <QScrollBar>
#include <vector>

#include "timeline/CTimeLineView.h"
#include "timeline/TimeLineFrameKind.h"

namespace {

// Records what the control passes on to its parent.
class MouseRecorder {
 public:
  // The connection names no receiver object, so it lasts as long as the control and keeps using
  // this recorder's address. Declare the recorder after the control, do not copy it, and send no
  // mouse events once it is gone.
  explicit MouseRecorder(CTimeLineCtrl& ctrl) {
    QObject::connect(&ctrl, &CTimeLineCtrl::MouseMessageToParent,
                     [this](const CTimeLineCtrl::MouseMessage& message) { m_messages.push_back(message); });
  }

  QList<QEvent::Type> Types() const {
    QList<QEvent::Type> types;
    for (const CTimeLineCtrl::MouseMessage& message : m_messages) types.append(message.type);
    return types;
  }

  std::vector<CTimeLineCtrl::MouseMessage> m_messages;
};

// Records the mouse events that reach a widget.
class EventRecorder : public QObject {
 public:
  // Qt offers an event the child has ignored to its parent as a new delivery, which passes through
  // the parent's filter. A filter on the parent therefore counts just what the child let through.
  explicit EventRecorder(QWidget& target) { target.installEventFilter(this); }
  int m_count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    // The comparison yields a bool, which adds 1 for a mouse or wheel event and 0 for others such
    // as paint or resize.
    m_count += type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
               type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove || type == QEvent::Wheel;
    // Returning false lets the event go on to the widget, so that recording does not alter what is
    // being tested.
    return false;
  }
};

QList<bool> Flags(const CTimeLineState& state) {
  QList<bool> flags;
  for (const CTimeLineLayer& layer : state.m_layers) flags.append(layer.GetFlag());
  return flags;
}

QList<bool> FlagsWithLayer0(bool flag) {
  // Five entries match the five layers the tests use; a different number of layers would make
  // every comparison fail.
  QList<bool> flags(5, false);
  flags[0] = flag;
  return flags;
}

// The control's client point as a point of the top-level window.
QPoint InWindow(CTimeLineCtrl& ctrl, QPoint client) {
  // The tests click in client points, but events sent to a window handle need window points, so
  // the position of the viewport inside the pane is added.
  return ctrl.viewport()->mapTo(ctrl.window(), client);
}

}  // namespace

class TestTimeLineView : public QObject {
  Q_OBJECT

 private slots:
  void paneStartsWithFiveLayersAndALargeControl() {
    CTimeLineView pane(nullptr, 0xE900);
    const CTimeLineCtrl& ctrl = pane.m_timeLineCtrl;
    QCOMPARE(ctrl.parentWidget(), &pane);
    // The pane has not been shown yet, so the control still has the size it was created with.
    // Layout fits it to the pane later.
    QCOMPARE(ctrl.geometry(), QRect(0, 0, 1000, 500));
    QCOMPARE(pane.GetDlgCtrlID(), 0xE900);
    // The control's id is the pane's plus one, so panes need ids at least two apart.
    QCOMPARE(ctrl.GetDlgCtrlID(), 0xE901);
    QCOMPARE(ctrl.windowTitle(), QString("TimeLine"));

    const QStringList names{"レイヤー5", "レイヤー4", "レイヤー3", "レイヤー2", "レイヤー1"};
    QCOMPARE(ctrl.GetLayerCount(), 5);
    for (int j = 0; j < 5; ++j) {
      const CTimeLineLayer& layer = ctrl.m_layers[static_cast<std::size_t>(j)];
      QCOMPARE(layer.GetName(), names[j]);
      QCOMPARE(layer.GetFrameCount(), 1);
      QCOMPARE(layer.GetFrameKind(0), FRAME_HOLLOW_KEY);
      QVERIFY(!layer.GetFlag());
    }
    QCOMPARE(ctrl.GetLastFrame(), 0);
    // -1 in both parts means that no frame and no layer has been picked.
    QCOMPARE(ctrl.m_currentCell, (CPoint{-1, -1}));
  }

  void secondPaneHasItsOwnControl() {
    CTimeLineView first(nullptr, 0xE900);
    CTimeLineView second(nullptr, 0xE910);
    QCOMPARE(second.m_timeLineCtrl.GetDlgCtrlID(), 0xE911);
    QCOMPARE(second.m_timeLineCtrl.GetLayerCount(), 5);
    QCOMPARE(first.m_timeLineCtrl.GetLayerCount(), 5);
  }

  void controlKeepsThePaneSize() {
    CTimeLineView pane;
    pane.resize(700, 150);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    CTimeLineCtrl& ctrl = pane.m_timeLineCtrl;
    QCOMPARE(ctrl.geometry(), QRect(0, 0, 700, 150));
    // The range is 836 here and 861 after the pane loses 200 pixels of width. Those 25 extra steps
    // come to one for every 8 pixels.
    QCOMPARE(ctrl.horizontalScrollBar()->maximum(), 900 - 67 + 3);

    pane.resize(500, 300);
    // Resizing a visible window may take effect only once events are processed, so these checks
    // retry instead of comparing at once.
    QTRY_COMPARE(ctrl.geometry(), QRect(0, 0, 500, 300));
    QTRY_COMPARE(ctrl.horizontalScrollBar()->maximum(), 900 - 42 + 3);
    QCOMPARE(ctrl.verticalScrollBar()->maximum(), 1);
  }

  // What the window shows is the rendered client area, in the theme's colours.
  void paintsTheStartingState() {
    CTimeLineView pane;
    pane.resize(600, 200);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    CTimeLineCtrl& ctrl = pane.m_timeLineCtrl;
    // QImage treats images of different formats as unequal, so the grab is converted before it is
    // compared with the rendered image.
    const QImage shown = ctrl.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage rendered = ctrl.RenderClientArea();
    // A grab is measured in device pixels, so this and the pixel positions below hold at a device
    // pixel ratio of 1.
    QCOMPARE(shown.size(), ctrl.viewport()->size());
    QCOMPARE(shown, rendered);
    QCOMPARE(QColor(shown.pixel(164, 0)), QColor(255, 0, 0));
    QCOMPARE(QColor(shown.pixel(150, 23)), ctrl.palette().color(QPalette::Button));

    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, QPoint(185, 25));
    // The first grab is a copy and does not follow the control, so the click needs a new one. The
    // point at (150, 23) goes from the Button colour to Highlight.
    const QImage clicked = ctrl.viewport()->grab().toImage();
    QCOMPARE(QColor(clicked.pixel(150, 23)), ctrl.palette().color(QPalette::Highlight));
    QCOMPARE(QColor(clicked.pixel(187, 25)), ctrl.palette().color(QPalette::Highlight));
  }

  // Every press picks the cell whatever the button, and reaches the parent in
  // the control's own client coordinates.
  void pressesActAndReachTheParent_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
  }

  void pressesActAndReachTheParent() {
    QFETCH(Qt::MouseButton, button);
    QWidget parent;
    CTimeLineCtrl ctrl;
    // The control sits at (30, 40) in its parent, so a position reported in the parent's
    // coordinates would be off by that much and fail the checks below.
    ctrl.Create(QRect(30, 40, 600, 200), &parent, 7);
    for (const char* name : {"a", "b", "c", "d", "e"}) ctrl.AddLayer(CTimeLineLayer(name));
    MouseRecorder recorder(ctrl);

    QTest::mousePress(ctrl.viewport(), button, {}, QPoint(140, 30));
    // The point (140, 30) is on layer 0's flag box, which picks the layer but no frame, hence -1
    // for x.
    QCOMPARE(ctrl.m_currentCell, (CPoint{-1, 0}));
    // Checked before the release, which shows that the press alone flips the flag.
    QCOMPARE(Flags(ctrl), FlagsWithLayer0(true));
    QTest::mouseRelease(ctrl.viewport(), button, {}, QPoint(140, 30));
    QTest::mousePress(ctrl.viewport(), button, {}, QPoint(200, 50));
    QCOMPARE(ctrl.m_currentCell, (CPoint{5, 1}));
    QTest::mouseRelease(ctrl.viewport(), button, {}, QPoint(200, 50));

    QCOMPARE(recorder.Types(), (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                    QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
    QCOMPARE(recorder.m_messages[0].button, button);
    QCOMPARE(recorder.m_messages[0].position, QPoint(140, 30));
    // Message 1 is the first release, so the second press is at index 2.
    QCOMPARE(recorder.m_messages[2].position, QPoint(200, 50));
  }

  // A double click arrives as press, release, double click, release: the
  // flag flips for the press and for the double click, so it ends as it was,
  // and the parent sees every message.
  void doubleClickOnFlagFlipsTwice() {
    CTimeLineView pane;
    pane.resize(600, 200);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    CTimeLineCtrl& ctrl = pane.m_timeLineCtrl;
    MouseRecorder recorder(ctrl);

    // Going through the window handle rather than the widget leaves it to Qt to find the control
    // and to turn the second press into a double click.
    QTest::mouseDClick(pane.windowHandle(), Qt::LeftButton, {}, InWindow(ctrl, QPoint(140, 30)));
    QCOMPARE(Flags(ctrl), FlagsWithLayer0(false));
    QCOMPARE(ctrl.m_currentCell.y, 0);
    QList<QEvent::Type> buttonMessages = recorder.Types();
    buttonMessages.removeAll(QEvent::MouseMove);  // the pointer's arrival
    QCOMPARE(buttonMessages, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}));

    QTest::mouseClick(pane.windowHandle(), Qt::LeftButton, {}, InWindow(ctrl, QPoint(140, 30)));
    // A later single click is a fresh press and flips once more. Over the whole test the flag goes
    // off, on, off, on.
    QCOMPARE(Flags(ctrl), FlagsWithLayer0(true));
  }

  // Releases, moves and the wheel reach the parent and change nothing.
  void otherMouseEventsOnlyReachTheParent() {
    CTimeLineView pane;
    pane.resize(600, 200);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    CTimeLineCtrl& ctrl = pane.m_timeLineCtrl;
    // Starting at frame 12 leaves room to scroll both ways, so a wheel event that moved the view
    // would show in m_firstFrame.
    ctrl.OnHScroll(ScrollCode::ThumbPosition, 12);
    MouseRecorder recorder(ctrl);

    QMouseEvent move(QEvent::MouseMove, QPointF(200, 50), ctrl.viewport()->mapToGlobal(QPointF(200, 50)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ctrl.viewport(), &move);
    // This release has no press before it, so any change of cell or flag could come only from the
    // release itself.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(210, 60), ctrl.viewport()->mapToGlobal(QPointF(210, 60)),
                        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ctrl.viewport(), &release);
    // The angle of -120 is one notch of an ordinary wheel turned towards the user, and the pixel
    // delta is left empty.
    QWheelEvent wheel(QPointF(220, 70), ctrl.viewport()->mapToGlobal(QPointF(220, 70)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ctrl.viewport(), &wheel);

    QCOMPARE(recorder.Types(), (QList<QEvent::Type>{QEvent::MouseMove, QEvent::MouseButtonRelease, QEvent::Wheel}));
    QCOMPARE(recorder.m_messages[0].position, QPoint(200, 50));
    QCOMPARE(recorder.m_messages[1].button, Qt::RightButton);
    QCOMPARE(recorder.m_messages[2].position, QPoint(220, 70));
    QCOMPARE(ctrl.m_currentCell, (CPoint{-1, -1}));
    QCOMPARE(ctrl.m_firstFrame, 12);
    QCOMPARE(ctrl.m_firstLayer, 0);
    QCOMPARE(Flags(ctrl), FlagsWithLayer0(false));
  }

  // Mouse events that the control has handled go no further up.
  void handledEventsStopAtTheControl() {
    QWidget outer;
    // The pane is declared after its parent so that it is destroyed first and leaves the parent's
    // list of children. The other way round, the parent would try to delete an object that lives
    // on the stack.
    CTimeLineView pane(&outer);
    pane.setGeometry(0, 0, 600, 200);
    outer.resize(600, 200);
    outer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&outer));
    // Both levels are watched, so a count on either one shows how far an event has travelled.
    EventRecorder paneRecorder(pane);
    EventRecorder outerRecorder(outer);
    QWidget* client = pane.m_timeLineCtrl.viewport();
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(200, 50));
    QTest::mouseDClick(client, Qt::LeftButton, {}, QPoint(200, 50));
    QWheelEvent wheel(QPointF(220, 70), client->mapToGlobal(QPointF(220, 70)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent through QApplication because that is where Qt passes ignored mouse and wheel events on
    // to the parent; calling the handler directly would skip that step.
    QApplication::sendEvent(client, &wheel);
    QCOMPARE(paneRecorder.m_count, 0);
    QCOMPARE(outerRecorder.m_count, 0);
  }
};

QTEST_MAIN(TestTimeLineView)
#include "TestTimeLineView.moc"
