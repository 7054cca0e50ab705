// Playback in a started application: the six control commands' states in
// the menu and on the toolbar, the timer that shows each frame as its time
// comes (on a clock the test moves), the timeline's playhead following the
// frame shown, and the onion skin's menu item.
#include <QAbstractScrollArea>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <chrono>
#include <memory>

#include "../model/PlaybackFixtures.h"
#include "AppTestCase.h"
#include "FakePrompts.h"
#include "app/CMainFrame.h"
#include "app/CNimloStudioApp.h"
#include "app/CPlaybackTimer.h"
#include "canvas/CNimloStudioView.h"
#include "canvas/CanvasStyle.h"
#include "canvas/picture/OnionSkinSettings.h"
#include "model/CNimloStudioDoc.h"
#include "timeline/CTimeLineView.h"

using namespace std::chrono_literals;

using fixtures::CFakeTime;

namespace {

// One layer of 20 frames at 10 per second: a path along y 20 on keyframe 0,
// one along y 120 on keyframe 10.
const QByteArray kAnimation =
    "nimlo-drawing 2\nrate 10\nlayers 1\n"
    "layer 上\nflag 0\nframes 20\nkeys 2\n"
    "key 0\npaths 1\npath 4\n20 20\n40 20\n60 20\n80 20\n"
    "key 10\npaths 1\npath 4\n20 120\n40 120\n60 120\n80 120\nend\n";

// The same layer running on to frame 399, far past the timeline's width.
const QByteArray kLongAnimation =
    "nimlo-drawing 2\nrate 10\nlayers 1\n"
    "layer 上\nflag 0\nframes 400\nkeys 1\n"
    "key 0\npaths 1\npath 4\n20 20\n40 20\n60 20\n80 20\nend\n";

// Keyframes at 0, 10 and 20 along y 20, 70 and 120.
const QByteArray kThreeKeys =
    "nimlo-drawing 2\nrate 10\nlayers 1\n"
    "layer 上\nflag 0\nframes 30\nkeys 3\n"
    "key 0\npaths 1\npath 4\n20 20\n40 20\n60 20\n80 20\n"
    "key 10\npaths 1\npath 4\n20 70\n40 70\n60 70\n80 70\n"
    "key 20\npaths 1\npath 4\n20 120\n40 120\n60 120\n80 120\nend\n";

constexpr std::array kControls{ID_CONTROL_PLAY,       ID_CONTROL_STOP,       ID_CONTROL_FIRST,
                               ID_CONTROL_PREV_FRAME, ID_CONTROL_NEXT_FRAME, ID_CONTROL_LAST};

}  // namespace

class TestPlaybackCommands : public AppTestCase {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(StartApp());
    m_time = std::make_unique<CFakeTime>();
    Doc().SetPlaybackTime(m_time->Source());
  }

  void cleanup() { StopApp(); }

  // A new document has one frame: only play is enabled, and it plays
  // nothing, as before.
  void newDocumentOffersOnlyPlay() {
    QCOMPARE(States(), QString("+-----"));
    Run(ID_CONTROL_PLAY);
    QVERIFY(!Doc().IsPlaying());
    QVERIFY(!m_app->PlaybackTimer()->IsActive());
    QCOMPARE(States(), QString("+-----"));
  }

  void statesFollowPlayback_data() {
    QTest::addColumn<QList<CommandId>>("commands");
    QTest::addColumn<QString>("states");  // play, stop, first, previous, next, last
    QTest::newRow("opened at frame 0") << QList<CommandId>{} << QString("+---++");
    QTest::newRow("playing") << QList<CommandId>{ID_CONTROL_PLAY} << QString("-+++++");
    QTest::newRow("stopped") << QList<CommandId>{ID_CONTROL_PLAY, ID_CONTROL_STOP} << QString("+---++");
    QTest::newRow("at the last frame") << QList<CommandId>{ID_CONTROL_LAST} << QString("+-++--");
    QTest::newRow("one frame on") << QList<CommandId>{ID_CONTROL_NEXT_FRAME} << QString("+-++++");
    QTest::newRow("back to the first")
        << QList<CommandId>{ID_CONTROL_NEXT_FRAME, ID_CONTROL_FIRST} << QString("+---++");
  }

  // The same states in the menu and on the toolbar.
  void statesFollowPlayback() {
    QFETCH(QList<CommandId>, commands);
    QFETCH(QString, states);
    OpenAnimation();
    for (const CommandId id : commands) Run(id);
    QCOMPARE(States(), states);
    QCOMPARE(ToolbarStates(), states);
    QCOMPARE(m_app->PlaybackTimer()->IsActive(), Doc().IsPlaying());
  }

  // Each wake-up shows the frame due; the timeline's playhead and current
  // cell move with it, and the canvas shows that frame's drawing.
  void timerShowsFramesOnTheTimeLineAndCanvas() {
    OpenAnimation();
    Run(ID_CONTROL_PLAY);
    QVERIFY(m_app->PlaybackTimer()->IsActive());
    m_time->Advance(300ms);
    m_app->PlaybackTimer()->OnTimer();
    QCOMPARE(Doc().EditFrame(), 3);
    QCOMPARE(TimeLine().m_playheadFrame, 3);
    QCOMPARE(TimeLine().m_currentCell, (CPoint{3, 0}));
    QCOMPARE(Canvas().grab().toImage().pixel(50, 20), QColor(Qt::black).rgb());
    // Late by several frames: straight to the one due.
    m_time->Advance(850ms);
    m_app->PlaybackTimer()->OnTimer();
    QCOMPARE(Doc().EditFrame(), 11);
    QCOMPARE(TimeLine().m_playheadFrame, 11);
    const QImage shown = Canvas().grab().toImage();
    QCOMPARE(shown.pixel(50, 120), QColor(Qt::black).rgb());
    QCOMPARE(shown.pixel(50, 20), QColor(Qt::white).rgb());
    // Stop keeps that frame, on the timeline too.
    Run(ID_CONTROL_STOP);
    QVERIFY(!m_app->PlaybackTimer()->IsActive());
    m_time->Advance(1s);
    m_app->PlaybackTimer()->OnTimer();
    QCOMPARE(Doc().EditFrame(), 11);
    QCOMPARE(TimeLine().m_playheadFrame, 11);
  }

  // The commands that move the playhead scroll the timeline to keep it in
  // view, turning a page at a time; a click leaves the scrolling alone.
  void playheadStaysInView() {
    OpenAnimation(kLongAnimation);
    QCOMPARE(TimeLine().m_firstFrame, 0);
    Run(ID_CONTROL_LAST);
    QCOMPARE(TimeLine().m_playheadFrame, 399);
    QVERIFY(PlayheadInView());
    QVERIFY(TimeLine().m_firstFrame > 0);
    QCOMPARE(TimeLine().horizontalScrollBar()->value(), TimeLine().m_firstFrame);
    Run(ID_CONTROL_FIRST);
    QCOMPARE(TimeLine().m_firstFrame, 0);
    // Playing on past the right edge turns the page at the frame due.
    Run(ID_CONTROL_PLAY);
    const std::int32_t lastShown = TimeLine().Geometry(TimeLine().viewport()->width()).LastVisibleFrame();
    m_time->Advance(std::chrono::milliseconds{100 * (lastShown + 1)});
    m_app->PlaybackTimer()->OnTimer();
    QCOMPARE(TimeLine().m_playheadFrame, lastShown + 1);
    QCOMPARE(TimeLine().m_firstFrame, lastShown + 1);
    Run(ID_CONTROL_STOP);
    // Stepping within the view keeps it where it is; one step left of it
    // brings that frame to the left edge.
    Run(ID_CONTROL_NEXT_FRAME);
    QCOMPARE(TimeLine().m_firstFrame, lastShown + 1);
    Run(ID_CONTROL_PREV_FRAME);
    Run(ID_CONTROL_PREV_FRAME);
    QCOMPARE(TimeLine().m_playheadFrame, lastShown);
    QCOMPARE(TimeLine().m_firstFrame, lastShown);
  }

  // A press of the pen on the canvas while playing stops playback before it
  // draws, on the frame shown; the timer finds it stopped and stays off.
  void penPressStopsPlayback() {
    OpenAnimation();
    Run(ID_TOOL_PEN);
    Run(ID_CONTROL_PLAY);
    m_time->Advance(1200ms);
    m_app->PlaybackTimer()->OnTimer();
    QCOMPARE(Doc().EditFrame(), 12);
    QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, QPoint(150, 150));
    QVERIFY(!Doc().IsPlaying());
    QCOMPARE(Doc().EditFrame(), 12);
    QCOMPARE(Doc().PathCount(), 2);
    m_app->PlaybackTimer()->OnTimer();
    QVERIFY(!m_app->PlaybackTimer()->IsActive());
    QCOMPARE(Doc().EditFrame(), 12);
    Frame().UpdateCommandUI();
    QVERIFY(!Frame().Action(ID_CONTROL_STOP)->isEnabled());
  }

  void openingStopsPlayback() {
    OpenAnimation();
    Run(ID_CONTROL_PLAY);
    QVERIFY(Doc().IsPlaying());
    m_app->OnFileNew();
    QVERIFY(!Doc().IsPlaying());
    QVERIFY(!m_app->PlaybackTimer()->IsActive());
  }

  // The onion skin's item in the View menu: checkable, off at first,
  // reaching the canvas from whichever pane is active.
  void onionSkinItemTogglesTheCanvasSetting() {
    QAction* item = Frame().Action(ID_VIEW_ONION_SKIN);
    QVERIFY(item != nullptr);
    QVERIFY(item->isCheckable());
    QCOMPARE(item->text(), QString("オニオンスキン(&N)"));
    QCOMPARE(item->statusTip(), QString("前後のキーフレームの絵を薄く表示"));
    QCOMPARE(item->toolTip(), QString("オニオンスキン"));
    Frame().UpdateCommandUI();
    QVERIFY(!item->isChecked());
    QVERIFY(item->isEnabled());
    auto& canvas = static_cast<CNimloStudioView&>(Canvas());
    QVERIFY(!canvas.IsOnionSkinShown());
    Run(ID_VIEW_ONION_SKIN);
    QVERIFY(canvas.IsOnionSkinShown());
    Frame().UpdateCommandUI();
    QVERIFY(item->isChecked());
    // With the canvas active the view answers by itself.
    Frame().SetActivePane(&canvas);
    Run(ID_VIEW_ONION_SKIN);
    QVERIFY(!canvas.IsOnionSkinShown());
    Frame().UpdateCommandUI();
    QVERIFY(!item->isChecked());
  }

  // On frame 3 of the animation the keyframe at 10 lies under the drawing
  // in light blue; on frame 12 the one at 0 in light red.
  void onionSkinShowsTheNeighboursInColour() {
    OpenAnimation();
    Run(ID_VIEW_ONION_SKIN);
    Doc().SetEditCell(0, 3);
    Doc().UpdateAllViews(nullptr, CNimloStudioDoc::kHintAnimationChanged, nullptr);
    QImage shown = Canvas().grab().toImage();
    QCOMPARE(shown.pixel(50, 20), QColor(Qt::black).rgb());
    QCOMPARE(shown.pixel(50, 120), canvas_style::kOnionNext);
    Doc().SetEditCell(0, 12);
    Doc().UpdateAllViews(nullptr, CNimloStudioDoc::kHintAnimationChanged, nullptr);
    shown = Canvas().grab().toImage();
    QCOMPARE(shown.pixel(50, 20), canvas_style::kOnionPrevious);
    QCOMPARE(shown.pixel(50, 120), QColor(Qt::black).rgb());
    // Off again: the frame as without it.
    Run(ID_VIEW_ONION_SKIN);
    shown = Canvas().grab().toImage();
    QCOMPARE(shown.pixel(50, 20), QColor(Qt::white).rgb());
  }

  // The settings command asks from what the canvas shows, gives the canvas
  // the answer, and the next start finds it in the settings; a cancelled
  // dialog changes nothing.
  void onionSkinSettingsAreAskedAppliedAndRemembered() {
    auto& canvas = static_cast<CNimloStudioView&>(Canvas());
    const OnionSkinSettings chosen{3, 0, 0xFF00C000, 0xFF8000FF, 25};
    m_prompts->onionSkin = chosen;
    Run(ID_VIEW_ONION_SKIN_SETTINGS);
    QCOMPARE(m_prompts->onionSkinAsked, std::vector<OnionSkinSettings>{OnionSkinSettings{}});
    QCOMPARE(canvas.GetOnionSkinSettings(), chosen);
    m_prompts->onionSkin.reset();
    Run(ID_VIEW_ONION_SKIN_SETTINGS);
    QCOMPARE(m_prompts->onionSkinAsked.back(), chosen);
    QCOMPARE(canvas.GetOnionSkinSettings(), chosen);
    QCOMPARE(m_app->ExitInstance(), 0);
    m_app.reset();
    QVERIFY(StartApp());
    QCOMPARE(static_cast<CNimloStudioView&>(Canvas()).GetOnionSkinSettings(), chosen);
  }

  // Two keyframes back on frame 25 of a three-key animation: the one at 10
  // in full colour, the one at 0 faded; nothing after.
  void onionSkinSettingsShowOnTheCanvas() {
    OpenAnimation(kThreeKeys);
    m_prompts->onionSkin = OnionSkinSettings{2, 1, canvas_style::kOnionPrevious, canvas_style::kOnionNext, 40};
    Run(ID_VIEW_ONION_SKIN_SETTINGS);
    Run(ID_VIEW_ONION_SKIN);
    Doc().SetEditCell(0, 25);
    Doc().UpdateAllViews(nullptr, CNimloStudioDoc::kHintAnimationChanged, nullptr);
    const QImage shown = Canvas().grab().toImage();
    QCOMPARE(shown.pixel(50, 20), OnionSkinSettings::OverPaper(canvas_style::kOnionPrevious, 40));
    QCOMPARE(shown.pixel(50, 70), canvas_style::kOnionPrevious);
    QCOMPARE(shown.pixel(50, 120), QColor(Qt::black).rgb());
  }

 private:
  CTimeLineCtrl& TimeLine() { return static_cast<CTimeLineView*>(Frame().Panes()[0].widget)->m_timeLineCtrl; }
  QAbstractScrollArea& Canvas() { return *static_cast<QAbstractScrollArea*>(Frame().Panes()[1].widget); }
  void Run(CommandId id) {
    Frame().UpdateCommandUI();
    QAction* action = Frame().Action(id);
    QVERIFY(action->isEnabled());
    action->trigger();
  }
  // "+" for an enabled command, "-" for a disabled one, in menu order.
  QString States() {
    Frame().UpdateCommandUI();
    QString states;
    for (const CommandId id : kControls) states += Frame().Action(id)->isEnabled() ? '+' : '-';
    return states;
  }
  QString ToolbarStates() {
    Frame().UpdateCommandUI();
    QString states;
    for (const CommandId id : kControls) {
      QWidget* button = Frame().MainToolBar()->widgetForAction(Frame().Action(id));
      if (button == nullptr) return QString("no button for %1").arg(id);
      states += button->isEnabled() ? '+' : '-';
    }
    return states;
  }
  bool PlayheadInView() {
    const CTimeLineGeometry geometry = TimeLine().Geometry(TimeLine().viewport()->width());
    return TimeLine().m_playheadFrame >= TimeLine().m_firstFrame &&
           TimeLine().m_playheadFrame <= geometry.LastVisibleFrame();
  }
  void OpenAnimation(const QByteArray& contents = kAnimation) {
    const QString path = m_dir->filePath("animation.nmlf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    QCOMPARE(m_app->OpenDocumentFile(path), CNimloStudioApp::OpenOutcome::Opened);
  }

  std::unique_ptr<CFakeTime> m_time;
};

QTEST_MAIN(TestPlaybackCommands)
#include "TestPlaybackCommands.moc"
