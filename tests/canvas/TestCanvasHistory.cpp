// Gestures on the canvas become steps of the document's history: a whole
// press-to-release is one step, undone and redone exactly.
#include <QtTest>

#include <QPaintEvent>
#include <QScreen>

#include <functional>

#include "../model/HistoryFixtures.h"
#include "canvas/CNimloStudioView.h"
#include "model/CNimloStudioDoc.h"
#include "model/CSelectionEdits.h"
#include "RenderCanvas.h"

using history_fixtures::StateOf;

namespace {

// A0 c1 c2 A3 c4 c5 A6 along y = 20 and a one-segment path along y = 100,
// laid in directly so that the history starts empty.
struct Canvas {
  CNimloStudioDoc doc;
  CNimloStudioView view;

  Canvas() {
    doc.OnNewDocument();
    doc.AddView(&view);
    view.OnInitialUpdate();
    view.resize(300, 200);
    view.show();
    doc.m_paths = {CBezierPath::FromPoints({{20, 20}, {30, 20}, {40, 20}, {50, 20}, {60, 20}, {70, 20}, {80, 20}}),
                   CBezierPath::FromPoints({{20, 100}, {30, 100}, {40, 100}, {50, 100}})};
  }

  QWidget* Surface() { return view.viewport(); }
  void Press(QPoint p) { QTest::mousePress(Surface(), Qt::LeftButton, {}, p); }
  void Move(QPoint p) { QTest::mouseMove(Surface(), p); }
  void Release(QPoint p) { QTest::mouseRelease(Surface(), Qt::LeftButton, {}, p); }
  void Click(QPoint p) { QTest::mouseClick(Surface(), Qt::LeftButton, {}, p); }
  void Key(Qt::Key key) { QTest::keyClick(&view, key); }

  // Every paint asked for so far, done.
  static void Settle() {
    for (int round = 0; round < 3; ++round) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }

  // What the window shows of the canvas, read back from its backing store,
  // so that parts no paint reached keep what earlier paints left there.
  QImage Shown() {
    Settle();
    const QPoint origin = Surface()->mapTo(&view, QPoint(0, 0));
    const QSize size = Surface()->size();
    return view.screen()
        ->grabWindow(view.winId(), origin.x(), origin.y(), size.width(), size.height())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }

  QImage Expected() {
    return RenderCanvas(Surface()->size(), doc.m_paths, doc.m_currentPath, view.m_marquee, view.View());
  }
};

// The parts of a widget its paints covered, from when it is installed.
class PaintedArea : public QObject {
 public:
  explicit PaintedArea(QWidget* widget) { widget->installEventFilter(this); }
  const QRegion& Region() const { return m_region; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) m_region |= static_cast<QPaintEvent*>(event)->region();
    return false;
  }

 private:
  QRegion m_region;
};

// A drawing of sharp zigzags, whose mitre spikes reach far from their
// points, and curves, spread over the view and within it, so that no
// scroll bar comes; path 2 is current.
void LayDrawing(CNimloStudioDoc& doc) {
  const auto zigzag = [](CPoint from, int step, int rise, int corners) {
    std::vector<CPoint> points{from};
    for (int i = 1; i <= corners; ++i) {
      const CPoint last = points.back();
      const CPoint to{from.x + step * i, i % 2 == 0 ? from.y : from.y + rise};
      points.insert(points.end(), {last, to, to});
    }
    return CBezierPath::FromPoints(points);
  };
  doc.m_paths = {zigzag({20, 20}, 6, 40, 8),
                 CBezierPath::FromPoints({{150, 30}, {190, 0}, {240, 90}, {280, 40}}),
                 zigzag({30, 120}, 8, 50, 6),
                 zigzag({170, 120}, 5, 45, 10),
                 CBezierPath::FromPoints({{100, 150}, {110, 180}, {130, 140}, {140, 170}})};
  doc.m_currentPath = 2;
}

// An edit of the points of one path, as a gesture records it.
void MovePoints(CNimloStudioDoc& doc, std::int32_t path, std::size_t first, std::size_t count, CPoint by) {
  doc.BeginEdit();
  doc.NoteChangingPath(path);
  std::vector<CPoint>& points = doc.m_paths[static_cast<std::size_t>(path)].m_points;
  for (std::size_t i = first; i < first + count; ++i) points[i] += by;
  doc.EndEdit();
}

using Step = std::function<void(Canvas&)>;

}  // namespace

Q_DECLARE_METATYPE(Step)

class TestCanvasHistory : public QObject {
  Q_OBJECT

 private slots:
  void gestureIsOneStep_data() {
    QTest::addColumn<Step>("setUp");
    QTest::addColumn<Step>("gesture");
    QTest::newRow("pen click starts a path") << Step([](Canvas& c) { c.doc.OnToolPen(); })
                                              << Step([](Canvas& c) { c.Click({150, 150}); });
    QTest::newRow("add-anchor pen click extends the current path") << Step([](Canvas& c) {
      c.doc.m_currentPath = 1;
      c.doc.OnToolAddAnchor();
    }) << Step([](Canvas& c) { c.Click({110, 160}); });
    QTest::newRow("select drag of many moves") << Step([](Canvas& c) {
      c.doc.m_currentPath = 1;
      c.doc.m_paths[1].m_selected = {2};
      c.doc.OnToolSelect();
    }) << Step([](Canvas& c) {
      c.Press({50, 20});  // A3 of the first path: it becomes current
      for (int x = 55; x <= 95; x += 10) c.Move({x, 40});
      c.Release({95, 40});
    });
    QTest::newRow("direct-select drag of a control point") << Step([](Canvas& c) { c.doc.OnToolDirectSelect(); })
                                                            << Step([](Canvas& c) {
                                                                 c.Press({30, 100});
                                                                 c.Move({30, 130});
                                                                 c.Move({35, 140});
                                                                 c.Release({35, 140});
                                                               });
    QTest::newRow("range drag of a grabbed anchor") << Step([](Canvas& c) {
      c.doc.OnToolRangeSelect();
      // A marquee around both ends of the second path: a selection, no edit.
      c.Press({10, 90});
      c.Move({60, 110});
      c.Release({60, 110});
    }) << Step([](Canvas& c) {
      c.Press({50, 100});
      c.Move({70, 120});
      c.Release({70, 120});
    });
    QTest::newRow("delete-anchor click merges segments") << Step([](Canvas& c) {
      c.doc.m_currentPath = 0;
      c.doc.OnToolDeleteAnchor();
    }) << Step([](Canvas& c) { c.Click({50, 20}); });
    QTest::newRow("delete-anchor click removes a one-segment path") << Step([](Canvas& c) {
      c.doc.m_currentPath = 1;
      c.doc.OnToolDeleteAnchor();
    }) << Step([](Canvas& c) { c.Click({50, 100}); });
    QTest::newRow("delete key removes selected anchors") << Step([](Canvas& c) {
      c.doc.m_paths[0].m_selected = {3, 6};
      c.doc.m_paths[1].m_selected = {0};
      c.doc.m_currentPath = 0;
    }) << Step([](Canvas& c) { c.Key(Qt::Key_Delete); });
    QTest::newRow("backspace removes the current path") << Step([](Canvas& c) { c.doc.m_currentPath = 1; })
                                                         << Step([](Canvas& c) { c.Key(Qt::Key_Backspace); });
  }

  void gestureIsOneStep() {
    QFETCH(Step, setUp);
    QFETCH(Step, gesture);
    Canvas canvas;
    setUp(canvas);
    QCOMPARE(canvas.doc.History().StepCount(), std::size_t{0});
    QVERIFY(!canvas.doc.IsModified());
    const auto before = StateOf(canvas.doc);

    gesture(canvas);
    const auto after = StateOf(canvas.doc);
    QVERIFY(!(after == before));
    QCOMPARE(canvas.doc.History().StepCount(), std::size_t{1});
    QVERIFY(canvas.doc.IsModified());

    canvas.doc.OnEditUndo();
    COMPARE_STATE(StateOf(canvas.doc), before);
    QVERIFY(!canvas.doc.IsModified());
    canvas.doc.OnEditRedo();
    COMPARE_STATE(StateOf(canvas.doc), after);
    QVERIFY(canvas.doc.IsModified());
  }

  void gestureWithoutEditMakesNoStep_data() {
    QTest::addColumn<Step>("gesture");
    QTest::newRow("select press and release") << Step([](Canvas& c) {
      c.doc.OnToolSelect();
      c.Click({50, 20});
    });
    QTest::newRow("drag back to where it started") << Step([](Canvas& c) {
      c.doc.OnToolSelect();
      c.Press({50, 20});
      c.Move({90, 90});
      c.Move({50, 20});
      c.Release({50, 20});
    });
    QTest::newRow("delete-anchor click on empty canvas") << Step([](Canvas& c) {
      c.doc.m_currentPath = 0;
      c.doc.OnToolDeleteAnchor();
      c.Click({200, 180});
    });
    QTest::newRow("delete key with nothing to delete") << Step([](Canvas& c) {
      c.doc.m_currentPath = -1;
      c.Key(Qt::Key_Delete);
    });
    QTest::newRow("alt+backspace is not delete") << Step([](Canvas& c) {
      c.doc.m_currentPath = 0;
      QTest::keyClick(&c.view, Qt::Key_Backspace, Qt::AltModifier);
    });
  }

  void gestureWithoutEditMakesNoStep() {
    QFETCH(Step, gesture);
    Canvas canvas;
    const auto points = StateOf(canvas.doc).points;
    gesture(canvas);
    QCOMPARE(canvas.doc.History().StepCount(), std::size_t{0});
    QVERIFY(!canvas.doc.IsModified());
    QVERIFY(StateOf(canvas.doc).points == points);
  }

  // Selections made after a step, by gestures that edit nothing, are not
  // left behind by its undo or redo.
  void undoAfterSelectingElsewhereRestoresTheSelection() {
    Canvas canvas;
    canvas.doc.OnToolSelect();
    const auto before = StateOf(canvas.doc);
    canvas.Press({50, 100});  // A3 of the second path
    canvas.Move({60, 140});
    canvas.Release({60, 140});
    const auto after = StateOf(canvas.doc);
    canvas.Click({80, 20});  // selects A6 of the first path: no edit
    QCOMPARE(canvas.doc.History().StepCount(), std::size_t{1});
    canvas.doc.OnEditUndo();
    COMPARE_STATE(StateOf(canvas.doc), before);
    canvas.Click({80, 20});
    canvas.doc.OnEditRedo();
    COMPARE_STATE(StateOf(canvas.doc), after);
  }

  // Delete pressed while the button is still held takes away what the tool
  // is dragging; the drag goes on over what is left, and the whole is one
  // step that undo takes back.
  void deleteWhileDragging_data() {
    QTest::addColumn<Step>("chooseTool");
    QTest::newRow("select") << Step([](Canvas& c) { c.doc.OnToolSelect(); });
    QTest::newRow("direct select") << Step([](Canvas& c) { c.doc.OnToolDirectSelect(); });
    QTest::newRow("range select") << Step([](Canvas& c) { c.doc.OnToolRangeSelect(); });
    QTest::newRow("pen") << Step([](Canvas& c) {
      c.doc.m_currentPath = 0;
      c.doc.OnToolPen();
    });
    QTest::newRow("add anchor") << Step([](Canvas& c) {
      c.doc.m_currentPath = 0;
      c.doc.OnToolAddAnchor();
    });
  }

  void deleteWhileDragging() {
    QFETCH(Step, chooseTool);
    Canvas canvas;
    chooseTool(canvas);
    canvas.doc.m_paths[0].m_selected = {6};
    const auto before = StateOf(canvas.doc);
    canvas.Press({80, 20});  // A6, the first path's end
    canvas.Move({90, 30});
    canvas.Key(Qt::Key_Delete);
    canvas.Move({100, 40});
    canvas.Move({110, 50});
    canvas.Release({110, 50});
    QVERIFY(canvas.doc.History().StepCount() <= 1);
    canvas.doc.OnEditUndo();
    COMPARE_STATE(StateOf(canvas.doc), before);
  }

  // Undo, redo, cut, paste and delete repaint only around what they
  // changed, of the current path or of others anywhere in the list; the
  // window must then show exactly the drawing, so an area that misses a
  // changed pixel leaves it stale on screen.
  void listEditsRepaintOnlyWhatChanged_data() {
    QTest::addColumn<Step>("setUp");
    QTest::addColumn<Step>("command");
    const Step undo = [](Canvas& c) { c.doc.OnEditUndo(); };
    const Step redo = [](Canvas& c) { c.doc.OnEditRedo(); };
    const Step cut = [](Canvas& c) { QVERIFY(CSelectionEdits::Cut(c.doc)); };
    const Step paste = [](Canvas& c) {
      const std::vector<CBezierPath> copied = CSelectionEdits::Copy(c.doc);
      QCOMPARE(CSelectionEdits::Paste(c.doc, copied, 10), CSelectionEdits::PasteResult::Pasted);
    };
    const Step deleteSelection = [](Canvas& c) { QVERIFY(CSelectionEdits::DeleteSelection(c.doc)); };
    const Step nothing = [](Canvas&) {};
    // A spike of another path pulled far out, or a corner of the current one.
    const Step editOther = [](Canvas& c) { MovePoints(c.doc, 3, 11, 3, {0, -60}); };
    const Step editCurrent = [](Canvas& c) { MovePoints(c.doc, 2, 8, 3, {4, -30}); };
    const Step selectInOther = [](Canvas& c) { c.doc.m_paths[3].m_selected = {12}; };
    // A path near the current one: a paste makes the copy current, and the
    // area spans both the old current path's handles and the copy.
    const Step selectInNeighbour = [](Canvas& c) { c.doc.m_paths[4].m_selected = {3}; };
    const Step selectInFirst = [](Canvas& c) { c.doc.m_paths[0].m_selected = {9}; };
    const Step selectInCurrent = [](Canvas& c) { c.doc.m_paths[2].m_selected = {6, 9}; };
    const auto then = [](Step a, Step b) {
      return Step([a, b](Canvas& c) {
        a(c);
        b(c);
      });
    };

    QTest::newRow("undo an edit of another path") << editOther << undo;
    QTest::newRow("redo an edit of another path") << then(editOther, undo) << redo;
    QTest::newRow("undo an edit of the current path") << editCurrent << undo;
    QTest::newRow("redo an edit of the current path") << then(editCurrent, undo) << redo;
    QTest::newRow("cut another path") << selectInOther << cut;
    QTest::newRow("cut the first path, later ones move up") << selectInFirst << cut;
    QTest::newRow("cut the current path") << nothing << cut;
    QTest::newRow("undo a cut of the first path") << then(selectInFirst, cut) << undo;
    QTest::newRow("redo a cut of the first path") << then(then(selectInFirst, cut), undo) << redo;
    QTest::newRow("paste a copy of another path") << selectInNeighbour << paste;
    QTest::newRow("paste a copy of the current path") << nothing << paste;
    QTest::newRow("undo a paste") << then(selectInNeighbour, paste) << undo;
    QTest::newRow("redo a paste") << then(then(selectInNeighbour, paste), undo) << redo;
    QTest::newRow("delete an anchor of another path") << selectInOther << deleteSelection;
    QTest::newRow("delete anchors of the current path") << selectInCurrent << deleteSelection;
    QTest::newRow("delete the current path") << nothing << deleteSelection;
    QTest::newRow("undo a delete of anchors of another path") << then(selectInOther, deleteSelection) << undo;
    QTest::newRow("redo a delete of the current path") << then(deleteSelection, undo) << redo;
  }

  void listEditsRepaintOnlyWhatChanged() {
    QFETCH(Step, setUp);
    QFETCH(Step, command);
    Canvas canvas;
    LayDrawing(canvas.doc);
    QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
    setUp(canvas);
    canvas.view.OnUpdate(nullptr, CNimloStudioDoc::kHintDrawingChanged, nullptr);
    const QImage first = canvas.Shown();
    QCOMPARE(first, canvas.Expected());

    const PaintedArea painted(canvas.Surface());
    command(canvas);
    const QImage shown = canvas.Shown();
    QCOMPARE(shown, canvas.Expected());
    // Only part of the view was painted again: the rest kept its pixels.
    const QRect bounds = painted.Region().boundingRect();
    const QSize size = canvas.Surface()->size();
    QVERIFY2(bounds.width() * bounds.height() < size.width() * size.height() / 2,
             qPrintable(QStringLiteral("painted %1 x %2 of %3 x %4")
                            .arg(bounds.width())
                            .arg(bounds.height())
                            .arg(size.width())
                            .arg(size.height())));
  }

  // A second press whose release never reached the canvas still closes the
  // first gesture's step, so each gesture stays undoable on its own.
  void pressWithoutReleaseEndsItsStep() {
    Canvas canvas;
    canvas.doc.OnToolPen();
    canvas.Press({150, 150});
    QVERIFY(!canvas.doc.CanUndo());
    canvas.Press({200, 150});
    canvas.Release({200, 150});
    QCOMPARE(canvas.doc.History().StepCount(), std::size_t{2});
    canvas.doc.OnEditUndo();
    QCOMPARE(canvas.doc.m_paths.back().m_points.size(), std::size_t{1});
  }
};

QTEST_MAIN(TestCanvasHistory)
#include "TestCanvasHistory.moc"
