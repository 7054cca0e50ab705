// The history of edits: each edit of the document undone and redone
// exactly, the modified flag following the history, its limit, and the
// selection edits (cut, paste, delete) of the model.
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <functional>
#include <map>
#include <utility>

#include "HistoryFixtures.h"
#include "framework/CCmdRouter.h"
#include "model/CDrawingFormat.h"
#include "model/CEditScope.h"
#include "model/CSelectionEdits.h"
#include "model/PathListEdits.h"

using history_fixtures::StateOf;
using Edit = std::function<void(CNimloStudioDoc&)>;
using Points = std::vector<CPoint>;
using Indices = std::vector<std::int32_t>;
// Edit is a std::function, so a data row can carry code: the rows below hold the edit itself, and
// one slot runs the same checks on all of them.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Indices)

namespace {

// Makes a path of 3 * segments + 1 points, 10 apart in x, with y running through 100, 107 and 114.
// Anchors therefore lie at y = 100: Segments(100, 2) has seven points, with anchors at x = 100,
// 130 and 160.
CBezierPath Segments(std::int32_t x, int segments) {
  Points points;
  for (int i = 0; i <= segments * 3; ++i) points.push_back({x + 10 * i, 100 + (i % 3) * 7});
  return CBezierPath::FromPoints(points);
}

// Four paths: one segment; two segments with its inner anchor selected; a
// pen stroke of one point; three segments, current, with a control point
// selected. Laid in directly, so the history starts empty.
void LayOut(CNimloStudioDoc& doc) {
  doc.OnNewDocument();
  doc.m_paths = {Segments(0, 1), Segments(100, 2), CBezierPath(CPoint{500, 500}), Segments(300, 3)};
  // Selections are indices of points, and the anchors are the multiples of three. Index 3 is
  // therefore an anchor and index 1 a control point, which cut and delete do not count as a
  // selection.
  doc.m_paths[1].m_selected = {3};
  doc.m_paths[3].m_selected = {1};
  doc.m_currentPath = 3;
}

// Asks through the command router, as a user interface would, with the document as the sole target
// in the chain.
bool Enabled(CNimloStudioDoc& doc, CommandId id) {
  const std::array<CCmdTarget*, 1> chain{&doc};
  return CCmdRouter::Update(chain, id).IsEnabled();
}

// Execute's result tells that the command found its target, not that it changed anything:
// undoWaitsForOpenEdit runs undo while it is disabled, and this check must still pass. A failing
// QVERIFY leaves this helper but not the test that called it.
void Run(CNimloStudioDoc& doc, CommandId id) {
  const std::array<CCmdTarget*, 1> chain{&doc};
  QVERIFY(CCmdRouter::Execute(chain, id));
}

// A step of another kind than a change of paths, as layers and frames will
// bring: it moves the tool, which no path step touches (and no step can
// reach through its target, so it keeps the document).
class ToolStep : public CEditStep {
 public:
  ToolStep(CNimloStudioDoc& doc, ToolMode before, ToolMode after) : m_doc(doc), m_before(before), m_after(after) {}
  void Undo(CEditTarget&) override { m_doc.m_tool = m_before; }
  void Redo(CEditTarget&) override { m_doc.m_tool = m_after; }
  // The step owns no memory of its own beyond its members, so the size of the object is its whole
  // size.
  std::size_t ByteSize() const override { return sizeof(*this); }

 private:
  // The step is added to the history of this same document, so the reference must not be used for
  // a step kept beyond the document's life.
  CNimloStudioDoc& m_doc;
  ToolMode m_before;
  ToolMode m_after;
};

// The first point, of those that came or went between the two states
// (counted over all paths, so that paths moved along the list do not
// count), that lies in none of the boxes; empty when there is none.
QString PointOutside(const history_fixtures::DrawingState& a, const history_fixtures::DrawingState& b,
                     const CChangedCurves& curves) {
  // Points of the first state count up and those of the second count down. A point at (0, 0) found
  // twice before and once after ends at 1 and so has changed; one found equally often in both ends
  // at 0.
  std::map<std::pair<std::int32_t, std::int32_t>, int> balance;
  for (const Points& points : a.points) {
    for (const CPoint p : points) ++balance[{p.x, p.y}];
  }
  for (const Points& points : b.points) {
    for (const CPoint p : points) --balance[{p.x, p.y}];
  }
  for (const auto& [at, count] : balance) {
    if (count == 0) continue;
    const auto inside = [&at](const CChangedCurves::Box& box) {
      // The edges belong to the box, so a point exactly on its border counts as inside.
      return box.min.x <= at.first && at.first <= box.max.x && box.min.y <= at.second && at.second <= box.max.y;
    };
    // One box around the point is enough. With no boxes at all none_of is true, so any changed
    // point is then reported.
    if (std::none_of(curves.Boxes().begin(), curves.Boxes().end(), inside)) {
      return QStringLiteral("(%1, %2) changed outside every box").arg(at.first).arg(at.second);
    }
  }
  return {};
}

// Points along the x axis, 10 apart: Row(7) runs from x = 0 to x = 60 and makes two segments.
Points Row(std::int32_t count) {
  Points points;
  for (std::int32_t i = 0; i < count; ++i) points.push_back({10 * i, 0});
  return points;
}

}  // namespace

class TestEditHistory : public QObject {
  Q_OBJECT

 private slots:
  // Each row has a set-up, which alters the fields directly and so leaves no step, and an edit,
  // which must make exactly one step. An edit that makes two steps or none fails in the slot.
  void editIsUndoneAndRedoneExactly_data() {
    QTest::addColumn<Edit>("setUp");
    QTest::addColumn<Edit>("edit");
    const Edit asLaidOut = [](CNimloStudioDoc&) {};
    // With this selection gone no anchor is selected, as path 3 has only a control point selected.
    // Cut and delete then fall back to the current path, 3.
    const Edit noSelectedAnchor = [](CNimloStudioDoc& d) { d.m_paths[1].m_selected.clear(); };
    // The prune takes away the one-point path at index 2, which is what makes choosing a tool an
    // undoable edit here.
    QTest::newRow("tool command prunes") << asLaidOut << Edit([](CNimloStudioDoc& d) { d.OnToolRangeSelect(); });
    QTest::newRow("pen command prunes") << asLaidOut << Edit([](CNimloStudioDoc& d) { d.OnToolPen(); });
    QTest::newRow("play prunes") << asLaidOut << Edit([](CNimloStudioDoc& d) { d.OnControlPlay(); });
    QTest::newRow("cut paths with selected anchors") << asLaidOut << Edit([](CNimloStudioDoc& d) { QVERIFY(CSelectionEdits::Cut(d)); });
    QTest::newRow("cut current path") << noSelectedAnchor
                                      << Edit([](CNimloStudioDoc& d) { QVERIFY(CSelectionEdits::Cut(d)); });
    QTest::newRow("paste") << asLaidOut << Edit([](CNimloStudioDoc& d) {
      QCOMPARE(CSelectionEdits::Paste(d, {Segments(7, 1), CBezierPath(CPoint{1, 2})}, 10),
               CSelectionEdits::PasteResult::Pasted);
    });
    // Both kinds of change fall into one step: path 0 loses an end anchor and, left with a single
    // point, goes altogether, while path 1 loses its inner anchor and stays as one segment.
    QTest::newRow("delete selected anchors")
        << Edit([](CNimloStudioDoc& d) { d.m_paths[0].m_selected = {0}; })
        << Edit([](CNimloStudioDoc& d) { QVERIFY(CSelectionEdits::DeleteSelection(d)); });
    QTest::newRow("delete current path") << noSelectedAnchor << Edit([](CNimloStudioDoc& d) {
      QVERIFY(CSelectionEdits::DeleteSelection(d));
    });
    QTest::newRow("style of one path") << asLaidOut << Edit([](CNimloStudioDoc& d) {
      CEditScope scope(d);
      // The path is noted before it is altered, while its old style can still be recorded for
      // undo. Noting it after the assignment would come too late.
      d.NoteChangingPath(2);
      d.m_paths[2].m_style = PathStyle{Rgba{200, 10, 10, 128}, 500, Rgba{0, 0, 255, 255}, true};
    });
    QTest::newRow("style and points of one path") << asLaidOut << Edit([](CNimloStudioDoc& d) {
      CEditScope scope(d);
      d.NoteChangingPath(1);
      d.m_paths[1].m_style.widthMilli = 0;
      d.m_paths[1].m_points[0] = {3, 3};
    });
    QTest::newRow("cut of a styled path") << Edit([](CNimloStudioDoc& d) {
      d.m_paths[1].m_style.fill = Rgba{1, 2, 3, 4};
    }) << Edit([](CNimloStudioDoc& d) { QVERIFY(CSelectionEdits::Cut(d)); });
    QTest::newRow("change, remove and append in one edit") << asLaidOut << Edit([](CNimloStudioDoc& d) {
      // Indices refer to the list as it stands at each call. Removing 0 and 2 leaves the old paths
      // 1 and 3 at 0 and 1, and the appended path lands at 2. The second note therefore concerns
      // old path 1, cut from seven points to four, and the selection set last belongs to old path
      // 3.
      d.BeginEdit();
      d.NoteChangingPath(3);
      d.m_paths[3].m_points[4] = {-5, -5};
      const std::array<std::int32_t, 2> gone{0, 2};
      d.RemovePaths(gone);
      d.m_paths.push_back(Segments(900, 1));
      d.NoteChangingPath(0);
      d.m_paths[0].m_points.resize(4);
      d.m_paths[1].m_selected = {0};
      d.EndEdit();
    });
  }

  // Undo gives exactly the drawing, current path and selection before the
  // edit, redo exactly those after it, as often as asked; the modified flag
  // and the command states follow.
  void editIsUndoneAndRedoneExactly() {
    QFETCH(Edit, setUp);
    QFETCH(Edit, edit);
    CNimloStudioDoc doc;
    LayOut(doc);
    setUp(doc);
    const auto before = StateOf(doc);
    QVERIFY(!Enabled(doc, ID_EDIT_UNDO));
    edit(doc);
    // A QVERIFY that fails inside the edit returns from the lambda alone, so the slot has to ask
    // whether the test has already failed.
    if (QTest::currentTestFailed()) return;
    const auto after = StateOf(doc);
    // Guards the checks that follow: if the edit changed nothing, undo and redo would match their
    // states without doing anything.
    QVERIFY(!(after == before));
    QCOMPARE(doc.History().StepCount(), std::size_t{1});
    QVERIFY(doc.IsModified());
    QVERIFY(Enabled(doc, ID_EDIT_UNDO));
    QVERIFY(!Enabled(doc, ID_EDIT_REDO));

    // The second round shows that a redone step can be undone again, so neither direction may use
    // up what the step has stored.
    for (int round = 0; round < 2; ++round) {
      Run(doc, ID_EDIT_UNDO);
      COMPARE_STATE(StateOf(doc), before);
      // Back at the start of the history the document is unmodified, although it was never saved:
      // the laid-out state counts as the clean position.
      QVERIFY(!doc.IsModified());
      QVERIFY(!Enabled(doc, ID_EDIT_UNDO));
      QVERIFY(Enabled(doc, ID_EDIT_REDO));
      Run(doc, ID_EDIT_REDO);
      COMPARE_STATE(StateOf(doc), after);
      QVERIFY(doc.IsModified());
      QVERIFY(Enabled(doc, ID_EDIT_UNDO));
      QVERIFY(!Enabled(doc, ID_EDIT_REDO));
    }
  }

  // The document notes where each edit, undo and redo changed curves, for
  // the views to repaint only there: every point that came or went lies in
  // a box noted.
  void changedCurvesHoldEveryPointThatCameOrWent_data() { editIsUndoneAndRedoneExactly_data(); }

  void changedCurvesHoldEveryPointThatCameOrWent() {
    QFETCH(Edit, setUp);
    QFETCH(Edit, edit);
    CNimloStudioDoc doc;
    LayOut(doc);
    setUp(doc);
    const auto before = StateOf(doc);
    edit(doc);
    if (QTest::currentTestFailed()) return;
    const auto after = StateOf(doc);
    // The first move does nothing, so the first pass looks at the curves noted by the edit itself;
    // the other two look at those of undo and redo.
    const std::array moves{std::pair{QStringLiteral("edit"), Edit([](CNimloStudioDoc&) {})},
                           std::pair{QStringLiteral("undo"), Edit([](CNimloStudioDoc& d) { d.OnEditUndo(); })},
                           std::pair{QStringLiteral("redo"), Edit([](CNimloStudioDoc& d) { d.OnEditRedo(); })}};
    // Tells which state the document has just reached: false after the edit, true after undo,
    // false again after redo. It only swaps the arguments, and PointOutside finds the same points
    // either way, since a swap just turns the sign of the counts.
    bool undone = false;
    for (const auto& [name, move] : moves) {
      move(doc);
      const CChangedCurves* curves = doc.LastChangedCurves();
      // A null pointer means "not known where", which is right for the cases of
      // changedCurvesUnknownWhenMoreChanged but not for plain path edits.
      QVERIFY2(curves != nullptr, qPrintable(name));
      const QString outside = undone ? PointOutside(before, after, *curves) : PointOutside(after, before, *curves);
      QVERIFY2(outside.isEmpty(), qPrintable(name + QStringLiteral(": ") + outside));
      undone = !undone;
    }
  }

  // Where more than curves changed, or the edit is not over, the document
  // does not say where: views repaint everything.
  void changedCurvesUnknownWhenMoreChanged_data() {
    QTest::addColumn<Edit>("edit");
    // The cut is complete and has noted its curves; opening another edit is enough to make them
    // unknown, even before anything changes.
    QTest::newRow("edit still open") << Edit([](CNimloStudioDoc& d) {
      LayOut(d);
      QVERIFY(CSelectionEdits::Cut(d));
      d.BeginEdit();
    });
    QTest::newRow("delete within an open edit") << Edit([](CNimloStudioDoc& d) {
      LayOut(d);
      d.BeginEdit();
      QVERIFY(CSelectionEdits::DeleteSelection(d));
    });
    // This is the same paste that is located in the previous test. The difference is that the
    // keyframe had no path before, so more than its curves changes.
    QTest::newRow("first path of an empty keyframe") << Edit([](CNimloStudioDoc& d) {
      d.OnNewDocument();
      QCOMPARE(CSelectionEdits::Paste(d, {Segments(7, 1)}, 10), CSelectionEdits::PasteResult::Pasted);
    });
    QTest::newRow("undo of the first path of an empty keyframe") << Edit([](CNimloStudioDoc& d) {
      d.OnNewDocument();
      QCOMPARE(CSelectionEdits::Paste(d, {Segments(7, 1)}, 10), CSelectionEdits::PasteResult::Pasted);
      d.OnEditUndo();
    });
    // The second paste matters: by then the keyframe at frame 5 already holds a path, so undoing
    // it is a plain change of curves. The undo is run from frame 0 and has to move the edit cell
    // back to 5, and that move is what makes the area unknown.
    QTest::newRow("undo of an edit of another keyframe") << Edit([](CNimloStudioDoc& d) {
      d.OnNewDocument();
      const std::int32_t layer = d.EditLayer();
      QVERIFY(d.ApplyTimeLineEdit([layer](CAnimation& a) { return a.InsertEmptyKeyFrame(layer, 5); }, layer));
      d.MoveEditCellTo({layer, 5});
      QCOMPARE(CSelectionEdits::Paste(d, {Segments(7, 1)}, 10), CSelectionEdits::PasteResult::Pasted);
      QCOMPARE(CSelectionEdits::Paste(d, {Segments(70, 1)}, 10), CSelectionEdits::PasteResult::Pasted);
      d.MoveEditCellTo({layer, 0});
      d.OnEditUndo();
      QCOMPARE(d.GetEditCell().frame, 5);
    });
    // The cut leaves known curves behind. Undoing the tool step must clear them, or views would go
    // by the area of an older edit.
    QTest::newRow("undo of a step of another kind") << Edit([](CNimloStudioDoc& d) {
      LayOut(d);
      QVERIFY(CSelectionEdits::Cut(d));
      d.AddStep(std::make_unique<ToolStep>(d, TOOL_SELECT, TOOL_PEN));
      d.OnEditUndo();
    });
    // As with the tool step, the cut comes first so that there are noted curves which the undo of
    // the timeline edit could wrongly leave in place.
    QTest::newRow("undo of a timeline edit") << Edit([](CNimloStudioDoc& d) {
      LayOut(d);
      QVERIFY(CSelectionEdits::Cut(d));
      const std::int32_t layer = d.EditLayer();
      QVERIFY(d.ApplyTimeLineEdit([layer](CAnimation& a) { return a.InsertEmptyKeyFrame(layer, 3); }, layer));
      d.OnEditUndo();
    });
  }

  void changedCurvesUnknownWhenMoreChanged() {
    QFETCH(Edit, edit);
    // The document starts bare because the rows differ in how they begin: some lay out the four
    // paths, others need an empty keyframe.
    CNimloStudioDoc doc;
    edit(doc);
    if (QTest::currentTestFailed()) return;
    QVERIFY(doc.LastChangedCurves() == nullptr);
    QVERIFY(doc.ChangedCurvesHint() == nullptr);
  }

  void editsThatChangeNoPathMakeNoStep() {
    CNimloStudioDoc doc;
    LayOut(doc);
    doc.m_paths.erase(doc.m_paths.begin() + 2);  // nothing left to prune
    doc.OnToolSelect();
    doc.OnToolPen();
    doc.BeginEdit();
    // Noting a path is not enough to make a step: when the edit ends, its points and style are as
    // they were, and nothing may enter the history.
    doc.NoteChangingPath(0);
    doc.m_paths[0].m_selected = {0};  // a selection alone is no edit
    doc.m_currentPath = 0;
    doc.EndEdit();
    QCOMPARE(doc.History().StepCount(), std::size_t{0});
    QVERIFY(!doc.IsModified());
    QVERIFY(!Enabled(doc, ID_EDIT_UNDO));
  }

  void stepsUndoInOrderAndNewEditDropsRedo() {
    CNimloStudioDoc doc;
    LayOut(doc);
    const auto s0 = StateOf(doc);
    // The prune of the one-point path is the first step and the cut is the second, which gives the
    // three states s0, s1 and s2 to walk between.
    doc.OnToolSelect();
    const auto s1 = StateOf(doc);
    QVERIFY(CSelectionEdits::Cut(doc));
    const auto s2 = StateOf(doc);
    Run(doc, ID_EDIT_UNDO);
    COMPARE_STATE(StateOf(doc), s1);
    Run(doc, ID_EDIT_UNDO);
    COMPARE_STATE(StateOf(doc), s0);
    Run(doc, ID_EDIT_REDO);
    Run(doc, ID_EDIT_REDO);
    COMPARE_STATE(StateOf(doc), s2);

    Run(doc, ID_EDIT_UNDO);
    QVERIFY(Enabled(doc, ID_EDIT_REDO));
    QCOMPARE(CSelectionEdits::Paste(doc, {Segments(0, 1)}, 10), CSelectionEdits::PasteResult::Pasted);
    QVERIFY(!Enabled(doc, ID_EDIT_REDO));
    // The undone cut was dropped when the paste came in, so the prune and the paste remain.
    QCOMPARE(doc.History().StepCount(), std::size_t{2});
  }

  // While an edit is open (a drag under way), undo and redo wait.
  void undoWaitsForOpenEdit() {
    CNimloStudioDoc doc;
    LayOut(doc);
    doc.OnToolSelect();
    doc.BeginEdit();
    QVERIFY(!Enabled(doc, ID_EDIT_UNDO));
    Run(doc, ID_EDIT_UNDO);
    // The count is 1 from the prune and stays there: the command reached the document, but nothing
    // was undone.
    QCOMPARE(doc.History().UndoCount(), std::size_t{1});
    doc.EndEdit();
    QVERIFY(Enabled(doc, ID_EDIT_UNDO));
  }

  void modifiedFlagFollowsSavedPosition() {
    QTemporaryDir dir;
    const std::string file = dir.filePath("drawing.nmlf").toStdString();
    CNimloStudioDoc doc;
    LayOut(doc);
    doc.OnToolSelect();                       // step 1
    QVERIFY(CSelectionEdits::Cut(doc));       // step 2
    QVERIFY(doc.OnSaveDocument(file).Ok());   // saved at 2
    QVERIFY(!doc.IsModified());
    Run(doc, ID_EDIT_UNDO);
    QVERIFY(doc.IsModified());
    Run(doc, ID_EDIT_REDO);
    QVERIFY(!doc.IsModified());

    // A new edit after an undo past the saved state leaves no way back to it.
    Run(doc, ID_EDIT_UNDO);
    // After the undo the position is 1, and the paste takes it to 2, the same number at which the
    // file was saved but with another drawing. The saved position must therefore be given up when
    // its step is dropped, and not just compared by number.
    QCOMPARE(CSelectionEdits::Paste(doc, {Segments(0, 1)}, 10), CSelectionEdits::PasteResult::Pasted);
    QVERIFY(doc.IsModified());
    // The two undos lead to positions 1 and 0, which were never saved, so the flag must stay set
    // all the way down.
    Run(doc, ID_EDIT_UNDO);
    QVERIFY(doc.IsModified());
    Run(doc, ID_EDIT_UNDO);
    QVERIFY(doc.IsModified());
  }

  void newAndOpenStartEmptyHistory() {
    QTemporaryDir dir;
    const std::string file = dir.filePath("drawing.nmlf").toStdString();
    CNimloStudioDoc doc;
    LayOut(doc);
    doc.OnToolSelect();
    QVERIFY(doc.OnSaveDocument(file).Ok());
    QVERIFY(CSelectionEdits::Cut(doc));
    // The cut made after saving is still in the history at this point; opening the file must drop
    // it together with the older prune and clear the modified flag.
    QVERIFY(doc.OnOpenDocument(file).Ok());
    QVERIFY(!Enabled(doc, ID_EDIT_UNDO));
    QVERIFY(!Enabled(doc, ID_EDIT_REDO));
    QVERIFY(!doc.IsModified());

    // Cut needs a target, and without a selected anchor that is the current path, so one is set by
    // hand after opening.
    doc.m_currentPath = 0;
    QVERIFY(CSelectionEdits::Cut(doc));
    QVERIFY(doc.IsModified());
    QVERIFY(doc.OnNewDocument());
    QVERIFY(!Enabled(doc, ID_EDIT_UNDO));
    QVERIFY(!doc.IsModified());
  }

  // The 1,001st step drops the first: undoing all that is left stops after
  // the second step, with the first step's path still there.
  void historyKeepsTheLastThousandSteps() {
    CNimloStudioDoc doc;
    doc.OnNewDocument();
    // The loop includes kMaxSteps, so it makes one paste more than the history holds. Each paste
    // appends a path whose first x is i, and the offset of 0 keeps its points as they were made,
    // so the surviving path can be recognised below.
    for (int i = 0; i <= static_cast<int>(CEditHistory::kMaxSteps); ++i) {
      QCOMPARE(CSelectionEdits::Paste(doc, {Segments(i, 1)}, 0), CSelectionEdits::PasteResult::Pasted);
    }
    QCOMPARE(doc.History().StepCount(), CEditHistory::kMaxSteps);
    int undone = 0;
    while (Enabled(doc, ID_EDIT_UNDO)) {
      Run(doc, ID_EDIT_UNDO);
      ++undone;
    }
    QCOMPARE(undone, static_cast<int>(CEditHistory::kMaxSteps));
    // The first paste has lost its step and can no longer be undone, so its path is the one left.
    QCOMPARE(doc.PathCount(), 1);
    QCOMPARE(doc.m_paths[0].m_points, Segments(0, 1).m_points);
    // The empty drawing it started from cannot come back.
    QVERIFY(doc.IsModified());
  }

  // Steps of other kinds take their turn among the path steps.
  void stepsOfAnotherKindJoinTheHistory() {
    CNimloStudioDoc doc;
    LayOut(doc);
    doc.OnToolSelect();  // a path step: the prune
    const auto pruned = StateOf(doc);
    // The tool is set by hand before the step is added, as AddStep is given a change that has
    // already been made. The step's own Undo and Redo serve for moving through the history later.
    doc.m_tool = TOOL_PEN;
    doc.AddStep(std::make_unique<ToolStep>(doc, TOOL_SELECT, TOOL_PEN));
    QVERIFY(doc.IsModified());
    QVERIFY(CSelectionEdits::Cut(doc));
    // The steps are prune, tool and cut. The first undo brings back the cut path and leaves the
    // pen chosen, the second changes the tool alone, and the third takes back the prune and
    // reaches the clean position.
    Run(doc, ID_EDIT_UNDO);
    QCOMPARE(doc.m_tool, TOOL_PEN);
    COMPARE_STATE(StateOf(doc), pruned);
    Run(doc, ID_EDIT_UNDO);
    QCOMPARE(doc.m_tool, TOOL_SELECT);
    COMPARE_STATE(StateOf(doc), pruned);
    Run(doc, ID_EDIT_UNDO);
    QVERIFY(!doc.IsModified());
    // Two redos repeat the prune and then the tool change, so the pen is chosen again while the
    // cut stays undone.
    Run(doc, ID_EDIT_REDO);
    Run(doc, ID_EDIT_REDO);
    QCOMPARE(doc.m_tool, TOOL_PEN);
  }

  void targetsOfCutCopyAndDelete_data() {
    QTest::addColumn<Indices>("selectedAnchorOf");  // per path: a selected point, -1 none
    QTest::addColumn<std::int32_t>("current");
    QTest::addColumn<Indices>("targets");
    // Selected anchors take precedence: the current path 0 is no target here because paths 1 and 2
    // each have one.
    QTest::newRow("paths with a selected anchor") << Indices{-1, 3, 0} << 0 << Indices{1, 2};
    QTest::newRow("a selected control point is no anchor") << Indices{1, -1, -1} << 2 << Indices{2};
    // 99 is a multiple of three and would pass for an anchor by that test alone, so the index must
    // also be checked against the four points of the path.
    QTest::newRow("an index beyond the path is none") << Indices{99, -1, -1} << 1 << Indices{1};
    QTest::newRow("current path") << Indices{-1, -1, -1} << 1 << Indices{1};
    // A current index equal to the number of paths stands for a path not yet begun, so there is
    // nothing to cut. The value -1 in the next row means no current path.
    QTest::newRow("pen about to start a path") << Indices{-1, -1, -1} << 3 << Indices{};
    QTest::newRow("nothing") << Indices{-1, -1, -1} << -1 << Indices{};
  }

  void targetsOfCutCopyAndDelete() {
    QFETCH(Indices, selectedAnchorOf);
    QFETCH(std::int32_t, current);
    QFETCH(Indices, targets);
    CNimloStudioDoc doc;
    doc.m_paths = {Segments(0, 1), Segments(100, 1), Segments(200, 1)};
    for (std::size_t i = 0; i < selectedAnchorOf.size(); ++i) {
      if (selectedAnchorOf[i] >= 0) doc.m_paths[i].m_selected = {selectedAnchorOf[i]};
    }
    doc.m_currentPath = current;
    // Targets and Copy are asked before Cut, because Cut removes the paths they look at. Cut
    // answers false when there is no target, and the path count then stays at 3.
    QCOMPARE(CSelectionEdits::Targets(doc), targets);
    QCOMPARE(CSelectionEdits::Copy(doc).size(), targets.size());
    QCOMPARE(CSelectionEdits::Cut(doc), !targets.empty());
    QCOMPARE(doc.PathCount(), 3 - static_cast<int>(targets.size()));
  }

  void pasteSelectsPastedAnchorsOnly() {
    CNimloStudioDoc doc;
    LayOut(doc);
    // The offset is added to both x and y: the first point (0, 100) arrives at (20, 120), and (-3,
    // 4) arrives at (17, 24).
    QCOMPARE(CSelectionEdits::Paste(doc, {Segments(0, 2), CBezierPath(CPoint{-3, 4})}, 20),
             CSelectionEdits::PasteResult::Pasted);
    QCOMPARE(doc.PathCount(), 6);
    QCOMPARE(doc.m_currentPath, 5);
    // Earlier selections are cleared, the control point on path 3 included, so that a following
    // cut or delete would take the pasted paths alone.
    for (int i = 0; i < 4; ++i) QVERIFY(doc.m_paths[i].m_selected.empty());
    QCOMPARE(doc.m_paths[4].m_selected, (Indices{0, 3, 6}));
    QCOMPARE(doc.m_paths[4].m_points.front(), (CPoint{20, 120}));
    QCOMPARE(doc.m_paths[5].m_points, (Points{{17, 24}}));
    QCOMPARE(doc.m_paths[5].m_selected, (Indices{0}));
  }

  void pasteKeepsCoordinatesWithinRange() {
    CNimloStudioDoc doc;
    const std::int32_t max = CBezierPath::kMaxCoordinate;
    // Each coordinate is held within the range by itself: x would become max + 5 and stops at max,
    // while y has room and moves the full 10.
    QCOMPARE(CSelectionEdits::Paste(doc, {CBezierPath(CPoint{max - 5, -max})}, 10), CSelectionEdits::PasteResult::Pasted);
    QCOMPARE(doc.m_paths[0].m_points, (Points{{max, -max + 10}}));
  }

  void pasteRefusedBeyondPathLimitChangesNothing() {
    CNimloStudioDoc doc;
    // There is room for one more path and two are pasted. The paste is refused as a whole, so not
    // even the first path is added and no step is made.
    doc.m_paths.assign(static_cast<std::size_t>(CDrawingFormat::kMaxPaths) - 1, CBezierPath(CPoint{1, 1}));
    QCOMPARE(CSelectionEdits::Paste(doc, {Segments(0, 1), Segments(0, 1)}, 10),
             CSelectionEdits::PasteResult::TooManyPaths);
    QCOMPARE(doc.PathCount(), static_cast<int>(CDrawingFormat::kMaxPaths) - 1);
    QCOMPARE(doc.History().StepCount(), std::size_t{0});
    QCOMPARE(CSelectionEdits::Paste(doc, {}, 10), CSelectionEdits::PasteResult::NothingToPaste);
  }

  void deleteSelectedAnchors_data() {
    QTest::addColumn<Points>("points");
    QTest::addColumn<Indices>("selected");
    QTest::addColumn<Points>("expected");
    QTest::addColumn<bool>("removed");
    // A0 c1 c2 A3 c4 c5 A6 along x: 0, 10, ..., 60.
    const Points row = Row(7);
    const auto keep = [&row](std::initializer_list<int> indices) {
      Points out;
      for (const int i : indices) out.push_back(row[static_cast<std::size_t>(i)]);
      return out;
    };
    // Anchor 3 goes together with its own handles 2 and 4. The handles 1 and 5 on the far sides
    // remain and shape the merged segment from anchor 0 to anchor 6.
    QTest::newRow("inner anchor merges, keeping outer handles") << row << Indices{3} << keep({0, 1, 5, 6}) << true;
    QTest::newRow("first anchor") << row << Indices{0} << keep({3, 4, 5, 6}) << true;
    QTest::newRow("last anchor") << row << Indices{6} << keep({0, 1, 2, 3}) << true;
    // With both later anchors gone, anchor 0 has no segment left, so its handle goes too and the
    // path keeps the form 3n + 1.
    QTest::newRow("last two anchors leave one point") << row << Indices{3, 6} << keep({0}) << true;
    QTest::newRow("both ends, in either order") << row << Indices{6, 0} << keep({3}) << true;
    // The call answers false and leaves the points alone, yet the selection is still cleared, as
    // the slot checks for all rows.
    QTest::newRow("control point alone") << row << Indices{1} << row << false;
    QTest::newRow("indices out of the path are skipped") << row << Indices{-3, 3, 99} << keep({0, 1, 5, 6}) << true;
    // The last point is not deleted here. Removing paths that have shrunk to one point is left to
    // CSelectionEdits::DeleteSelection.
    QTest::newRow("only point stays") << Points{{5, 5}} << Indices{0} << Points{{5, 5}} << false;
    const Points longRow = Row(13);
    // Anchor 3 takes points 2 to 4 with it and anchor 9 takes points 8 to 10. Seven points remain,
    // which is 3 * 2 + 1, with anchor 6 keeping both its handles.
    QTest::newRow("two inner anchors") << longRow << Indices{3, 9} << Points{longRow[0], longRow[1], longRow[5],
                                                                             longRow[6], longRow[7], longRow[11],
                                                                             longRow[12]}
                                       << true;
  }

  void deleteSelectedAnchors() {
    QFETCH(Points, points);
    QFETCH(Indices, selected);
    QFETCH(Points, expected);
    QFETCH(bool, removed);
    CBezierPath path = CBezierPath::FromPoints(points);
    path.m_selected = selected;
    QCOMPARE(path.DeleteSelectedAnchors(), removed);
    QCOMPARE(path.m_points, expected);
    QVERIFY(path.m_selected.empty());
  }

  // Single anchors go exactly as the delete-anchor pen takes them.
  void deleteSelectedAnchorMatchesDeleteAnchorPen() {
    const Points row = Row(7);
    for (const std::int32_t anchor : {0, 3, 6}) {
      CBezierPath bySelection = CBezierPath::FromPoints(row);
      bySelection.m_selected = {anchor};
      bySelection.DeleteSelectedAnchors();
      CBezierPath byPen = CBezierPath::FromPoints(row);
      // The pen finds its anchor by position and not by index, so it is given the anchor's own x
      // and the y of 0 that all points of Row share.
      byPen.DeleteAnchorAt(row[static_cast<std::size_t>(anchor)].x, 0);
      QCOMPARE(bySelection.m_points, byPen.m_points);
    }
  }

  void deleteRemovesPathsLeftWithOnePoint() {
    CNimloStudioDoc doc;
    // Path 0 has four points and loses its last anchor, which leaves one point, so the path is
    // removed. Path 1 has seven, loses its first segment and stays with four.
    doc.m_paths = {Segments(0, 1), Segments(100, 2)};
    doc.m_paths[0].m_selected = {3};
    doc.m_paths[1].m_selected = {0};
    doc.m_currentPath = 1;
    QVERIFY(CSelectionEdits::DeleteSelection(doc));
    QCOMPARE(doc.PathCount(), 1);
    QCOMPARE(doc.m_paths[0].m_points.size(), std::size_t{4});
    QCOMPARE(doc.m_currentPath, 1);  // a path went, so the pen starts afresh
    // The removal of one path and the change of the other are a single step, so one undo brings
    // both back.
    QCOMPARE(doc.History().StepCount(), std::size_t{1});
  }

  void pathListEraseAndInsert_data() {
    QTest::addColumn<Indices>("indices");
    QTest::addColumn<Indices>("remaining");
    QTest::newRow("first") << Indices{0} << Indices{1, 2, 3, 4, 5};
    QTest::newRow("last") << Indices{5} << Indices{0, 1, 2, 3, 4};
    QTest::newRow("scattered") << Indices{1, 3, 4} << Indices{0, 2, 5};
    QTest::newRow("all") << Indices{0, 1, 2, 3, 4, 5} << Indices{};
    QTest::newRow("none") << Indices{} << Indices{0, 1, 2, 3, 4, 5};
  }

  // EraseAt and InsertAt undo each other when given the same ascending indices. Each path's x is
  // its original index, so the order can be read from the points.
  void pathListEraseAndInsert() {
    QFETCH(Indices, indices);
    QFETCH(Indices, remaining);
    std::vector<CBezierPath> paths;
    for (int i = 0; i < 6; ++i) paths.push_back(CBezierPath(CPoint{i, 0}));
    std::vector<CBezierPath> taken;
    // The paths are copied out before anything is erased, since erasing shifts the later ones to
    // other indices.
    for (const std::int32_t i : indices) taken.push_back(paths[static_cast<std::size_t>(i)]);

    path_list::EraseAt(paths, indices);
    Indices left;
    for (const CBezierPath& path : paths) left.push_back(path.m_points[0].x);
    QCOMPARE(left, remaining);

    // The indices are positions in the full list, not in the shortened one. For 1, 3 and 4 the
    // list 0, 2, 5 becomes 0, 1, 2, 5, then 0, 1, 2, 3, 5 and at last all six in order.
    path_list::InsertAt(paths, indices, taken);
    QCOMPARE(paths.size(), std::size_t{6});
    for (int i = 0; i < 6; ++i) QCOMPARE(paths[static_cast<std::size_t>(i)].m_points[0].x, i);
  }
};

// Runs the tests without creating an application object, so nothing here may depend on an event
// loop.
QTEST_APPLESS_MAIN(TestEditHistory)
#include "TestEditHistory.moc"
