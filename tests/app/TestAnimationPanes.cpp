// The timeline and the canvas of a started application over the document's
// layers and frames: a new document's timeline as it always was, clicks that
// pick the frame the canvas shows, undo that brings the timeline back to the
// cell it acts on, and the status bar's word on a locked layer.
#include <QAbstractScrollArea>
#include <QFile>
#include <QPainter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "FakePrompts.h"
#include "app/CMainFrame.h"
#include "app/CNimloStudioApp.h"
#include "app/CStringTable.h"
#include "model/CNimloStudioDoc.h"
#include "timeline/CTimeLineView.h"

namespace {

// Three layers: "上" with keyframes at 0 and 10 (a path each) over 12
// frames, "中" with one path at frame 0, "下" an empty keyframe over 12 frames.
const QByteArray kAnimation =
    "nimlo-drawing 2\nrate 24\nlayers 3\n"
    "layer 上\nflag 0\nframes 12\nkeys 2\n"
    "key 0\npaths 1\npath 4\n20 20\n40 20\n60 20\n80 20\n"
    "key 10\npaths 1\npath 4\n20 120\n40 120\n60 120\n80 120\n"
    "layer 中\nflag 0\nframes 1\nkeys 1\nkey 0\npaths 1\npath 4\n20 60\n40 60\n60 60\n80 60\n"
    "layer 下\nflag 0\nframes 12\nkeys 1\nkey 0\npaths 0\nend\n";

QPoint CellCentre(const CTimeLineCtrl& ctrl, std::int32_t frame, std::int32_t layer) {
  const CTimeLineGeometry geometry = ctrl.Geometry();
  return {geometry.FrameLeft(frame) + CTimeLineGeometry::kFrameWidth / 2,
          geometry.RowTop(layer) + CTimeLineGeometry::kRowHeight / 2};
}

QPoint FlagBoxCentre(const CTimeLineCtrl& ctrl, std::int32_t layer) {
  return {CTimeLineGeometry::kFlagBoxLeft + CTimeLineGeometry::kFlagBoxSize / 2,
          ctrl.Geometry().RowTop(layer) + CTimeLineGeometry::kFlagBoxTop + CTimeLineGeometry::kFlagBoxSize / 2};
}

// The control's client picture at a given size, as RenderClientArea paints it.
QImage Render(const CTimeLineCtrl& ctrl, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(ctrl.font());
  ctrl.DrawTimeLine(painter, size);
  return image;
}

}  // namespace

class TestAnimationPanes : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_app = std::make_unique<CNimloStudioApp>(
        CNimloStudioApp::Options{std::make_unique<FakePrompts>(), m_dir->filePath("settings.ini")});
    QVERIFY(m_app->InitInstance({}));
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
  }

  void cleanup() {
    m_app.reset();
    m_dir.reset();
  }

  void newDocumentTimeLineLooksAsItAlwaysDid() {
    CTimeLineCtrl& ctrl = TimeLine();
    CTimeLineView bare;
    QCOMPARE(ctrl.m_layers, bare.m_timeLineCtrl.m_layers);
    QCOMPARE(ctrl.m_currentCell, bare.m_timeLineCtrl.m_currentCell);
    QCOMPARE(ctrl.m_playheadFrame, bare.m_timeLineCtrl.m_playheadFrame);
    QCOMPARE(ctrl.m_frameCount, bare.m_timeLineCtrl.m_frameCount);
    const QSize size = ctrl.viewport()->size();
    QCOMPARE(Render(ctrl, size), Render(bare.m_timeLineCtrl, size));
  }

  void clicksPickTheFrameTheCanvasShows() {
    OpenAnimation();
    CTimeLineCtrl& ctrl = TimeLine();
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 10, 0));
    QCOMPARE(Doc().EditLayer(), 0);
    QCOMPARE(Doc().EditFrame(), 10);
    QCOMPARE(Doc().m_paths.front().m_points.front(), (CPoint{20, 120}));
    const QImage frameTen = Canvas().grab().toImage();
    QCOMPARE(frameTen.pixel(50, 120), QColor(Qt::black).rgb());
    QCOMPARE(frameTen.pixel(50, 20), QColor(Qt::white).rgb());
    // Frame 0: the top layer's first drawing and the middle layer's.
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 0, 2));
    QCOMPARE(Doc().EditLayer(), 2);
    QCOMPARE(Doc().EditFrame(), 0);
    const QImage frameZero = Canvas().grab().toImage();
    QCOMPARE(frameZero.pixel(50, 20), QColor(Qt::black).rgb());
    QCOMPARE(frameZero.pixel(50, 60), QColor(Qt::black).rgb());
    QCOMPARE(frameZero.pixel(50, 120), QColor(Qt::white).rgb());
  }

  void undoBringsTheTimeLineToTheCellItActsOn() {
    OpenAnimation();
    CTimeLineCtrl& ctrl = TimeLine();
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 11, 0));
    Run(ID_TOOL_PEN);
    QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, QPoint(150, 150));
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 3, 1));
    QCOMPARE(Doc().EditLayer(), 1);
    Run(ID_EDIT_UNDO);
    QCOMPARE(ctrl.m_currentCell, (CPoint{10, 0}));
    QCOMPARE(ctrl.m_playheadFrame, 10);
    QCOMPARE(Doc().EditLayer(), 0);
    QCOMPARE(Doc().EditFrame(), 10);
  }

  void lockedLayerSaysWhyInTheStatusBar() {
    OpenAnimation();
    CTimeLineCtrl& ctrl = TimeLine();
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, FlagBoxCentre(ctrl, 0));
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 0, 0));
    Run(ID_TOOL_PEN);
    QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, QPoint(150, 150));
    QCOMPARE(Frame().statusBar()->currentMessage(), CStringTable::Load(IDS_LAYER_LOCKED));
    QCOMPARE(Doc().PathCount(), 1);
    // Unlocked by a second click on its flag box, it takes the pen again.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, FlagBoxCentre(ctrl, 0));
    QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, QPoint(150, 150));
    QCOMPARE(Doc().PathCount(), 2);
  }

 private:
  CMainFrame& Frame() { return *m_app->GetMainWnd(); }
  CNimloStudioDoc& Doc() { return m_app->GetDocument(); }
  CTimeLineCtrl& TimeLine() { return static_cast<CTimeLineView*>(Frame().Panes()[0].widget)->m_timeLineCtrl; }
  QAbstractScrollArea& Canvas() { return *static_cast<QAbstractScrollArea*>(Frame().Panes()[1].widget); }
  void Run(CommandId id) {
    Frame().UpdateCommandUI();
    Frame().Action(id)->trigger();
  }
  void OpenAnimation() {
    const QString path = m_dir->filePath("animation.nmlf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kAnimation);
    file.close();
    QCOMPARE(m_app->OpenDocumentFile(path), CNimloStudioApp::OpenOutcome::Opened);
  }

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<CNimloStudioApp> m_app;
};

QTEST_MAIN(TestAnimationPanes)
#include "TestAnimationPanes.moc"
