// Select all and the flips of the Edit menu, on a document.
#include <QtTest>

#include <vector>

#include "model/CNimloStudioDoc.h"
#include "model/CSelectionEdits.h"

using Points = std::vector<CPoint>;
using Drawing = std::vector<Points>;
using Indices = std::vector<std::int32_t>;
using Selections = std::vector<Indices>;
// QTest::addColumn and QFETCH pass values through QVariant, which needs these types declared. The
// macro has to stand at global scope, so these lines stay outside the namespace below.
Q_DECLARE_METATYPE(Drawing)
Q_DECLARE_METATYPE(Selections)
Q_DECLARE_METATYPE(CSelectionEdits::Flip)

namespace {

constexpr std::int32_t kMax = CBezierPath::kMaxCoordinate;

// Each path has four points: anchors at index 0 and 3, control points at 1 and 2.
const Drawing kDrawing{
    {{10, 10}, {20, 0}, {30, 0}, {40, 10}},
    {{100, 50}, {110, 50}, {120, 60}, {130, 70}},
    {{0, 200}, {5, 200}, {10, 200}, {15, 200}},
};

// Fills the document's fields directly after a reset, so one test can load several times.
// Selections are matched to paths by index; a shorter list leaves the remaining paths as
// FromPoints made them. A current of -1 means no current path.
void Load(CNimloStudioDoc& doc, const Drawing& drawing, const Selections& selections, std::int32_t current) {
  doc.OnNewDocument();
  for (std::size_t i = 0; i < drawing.size(); ++i) {
    doc.m_paths.push_back(CBezierPath::FromPoints(drawing[i]));
    if (i < selections.size()) doc.m_paths.back().m_selected = selections[i];
  }
  doc.m_currentPath = current;
}

Drawing PointsOf(const CNimloStudioDoc& doc) {
  Drawing drawing;
  for (const CBezierPath& path : doc.m_paths) drawing.push_back(path.m_points);
  return drawing;
}

}  // namespace

class TestSelectionEdits : public QObject {
  Q_OBJECT

 private slots:
  void selectAllSelectsEveryAnchor() {
    CNimloStudioDoc doc;
    // Anchors sit at every third index, so seven points give 0, 3 and 6, and a lone point gives 0.
    // The first path starts with only 3 selected, which shows that a partial selection is
    // completed.
    Load(doc, {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, {{50, 50}}}, {{3}}, 1);
    QVERIFY(CSelectionEdits::SelectAll(doc));
    QCOMPARE(doc.m_paths[0].m_selected, (Indices{0, 3, 6}));
    QCOMPARE(doc.m_paths[1].m_selected, Indices{0});
    QCOMPARE(doc.m_currentPath, 1);
    // Selecting moves no point: nothing to undo, nothing to save.
    QCOMPARE(doc.History().StepCount(), std::size_t{0});
    QVERIFY(!doc.IsModified());
    // The selection is known to the edits that follow: delete takes it all.
    QVERIFY(CSelectionEdits::DeleteSelection(doc));
    QCOMPARE(doc.PathCount(), 0);
  }

  void selectAllNeedsAnEditableDrawing() {
    CNimloStudioDoc doc;
    Load(doc, {}, {}, -1);
    QVERIFY(!CSelectionEdits::SelectAll(doc));

    Load(doc, kDrawing, {}, 0);
    QVERIFY(doc.SetLayerFlag(doc.EditLayer(), true, nullptr));
    QVERIFY(!CSelectionEdits::SelectAll(doc));
    for (const CBezierPath& path : doc.m_paths) QVERIFY(path.m_selected.empty());
  }

  // A flip maps a coordinate to min + max - old, over the box around all points of the targets,
  // control points included. Horizontally that is 140 - x here, so 10 becomes 130 and 100 becomes
  // 40.
  void flip_data() {
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<Selections>("selections");
    QTest::addColumn<int>("current");
    QTest::addColumn<CSelectionEdits::Flip>("flip");
    QTest::addColumn<Drawing>("flipped");
    // The two selected paths span x 10..130 and y 0..70 together.
    QTest::newRow("selected paths left to right, as one picture")
        << kDrawing << Selections{{0}, {3}} << 2 << CSelectionEdits::Flip::Horizontal
        << Drawing{{{130, 10}, {120, 0}, {110, 0}, {100, 10}}, {{40, 50}, {30, 50}, {20, 60}, {10, 70}}, kDrawing[2]};
    // The top edge y = 0 comes from control points alone; the sum is 70, so the anchor at 10 lands
    // on 60.
    QTest::newRow("selected paths upside down")
        << kDrawing << Selections{{0}, {3}} << 2 << CSelectionEdits::Flip::Vertical
        << Drawing{{{10, 60}, {20, 70}, {30, 70}, {40, 60}}, {{100, 20}, {110, 20}, {120, 10}, {130, 0}}, kDrawing[2]};
    QTest::newRow("without a selection, the current path")
        << kDrawing << Selections{} << 2 << CSelectionEdits::Flip::Horizontal
        << Drawing{kDrawing[0], kDrawing[1], {{15, 200}, {10, 200}, {5, 200}, {0, 200}}};
    // One selected anchor is enough to flip its whole path. The empty first entry leaves path 0
    // alone even though it is current, because a selection takes precedence.
    QTest::newRow("control points of a selected path flip with it")
        << kDrawing << Selections{{}, {0}} << 0 << CSelectionEdits::Flip::Vertical
        << Drawing{kDrawing[0], {{100, 70}, {110, 70}, {120, 60}, {130, 50}}, kDrawing[2]};
    // The ends add up to zero, so x simply changes sign and both extremes stay within the limit.
    QTest::newRow("across the whole coordinate range")
        << Drawing{{{-kMax, 5}, {0, 0}, {1, 1}, {kMax, 7}}} << Selections{{0}} << 0 << CSelectionEdits::Flip::Horizontal
        << Drawing{{{kMax, 5}, {0, 0}, {-1, 1}, {-kMax, 7}}};
  }

  void flip() {
    QFETCH(Drawing, drawing);
    QFETCH(Selections, selections);
    QFETCH(int, current);
    QFETCH(CSelectionEdits::Flip, flip);
    QFETCH(Drawing, flipped);
    CNimloStudioDoc doc;
    Load(doc, drawing, selections, current);

    QVERIFY(CSelectionEdits::FlipTargets(doc, flip));
    QCOMPARE(PointsOf(doc), flipped);
    // Flipping several paths together counts as a single undo step.
    QCOMPARE(doc.History().StepCount(), std::size_t{1});
    QVERIFY(doc.IsModified());
    for (std::size_t i = 0; i < selections.size(); ++i) QCOMPARE(doc.m_paths[i].m_selected, selections[i]);

    doc.OnEditUndo();
    QCOMPARE(PointsOf(doc), drawing);
    doc.OnEditRedo();
    QCOMPARE(PointsOf(doc), flipped);
  }

  void flipRefusedWithNothingToFlipOrALock() {
    CNimloStudioDoc doc;
    Load(doc, kDrawing, {}, -1);
    QVERIFY(!CSelectionEdits::FlipTargets(doc, CSelectionEdits::Flip::Horizontal));
    QCOMPARE(PointsOf(doc), kDrawing);

    Load(doc, kDrawing, {{0}}, 0);
    QVERIFY(doc.SetLayerFlag(doc.EditLayer(), true, nullptr));
    // Counted after the flag is set, so the comparison covers the refused flip alone.
    const std::size_t steps = doc.History().StepCount();
    QVERIFY(!CSelectionEdits::FlipTargets(doc, CSelectionEdits::Flip::Vertical));
    QCOMPARE(PointsOf(doc), kDrawing);
    QCOMPARE(doc.History().StepCount(), steps);
  }
};

QTEST_APPLESS_MAIN(TestSelectionEdits)
#include "TestSelectionEdits.moc"
