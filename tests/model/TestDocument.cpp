/*
 * Drives a document through its commands and checks the state it is left in, with no window or
 * main frame. Commands reach the document through a router chain that holds only the document, so
 * an asserted effect is the document's own. The slots set the public fields directly, run one
 * command or method, then compare paths, current index, tool and the hints a recording view has
 * collected. A path of a single point counts as collapsed and is pruned, and a current index equal
 * to the path count means that no path is current.
 */
#include <QtTest>

#include <array>
#include <vector>

#include "DocumentFixtures.h"
#include "framework/CCmdRouter.h"
#include "framework/CView.h"
#include "model/CNimloStudioDoc.h"

// QFETCH and addColumn carry values inside QVariant, so both types must be declared as metatypes
// before the data tables use them.
Q_DECLARE_METATYPE(CommandId)
Q_DECLARE_METATYPE(ToolMode)

using fixtures::HintRecorder;
using fixtures::Segment;

namespace {

CCmdUI StateOf(CNimloStudioDoc& doc, CommandId id) {
  const std::array<CCmdTarget*, 1> chain{&doc};
  return CCmdRouter::Update(chain, id);
}

bool Run(CNimloStudioDoc& doc, CommandId id) {
  const std::array<CCmdTarget*, 1> chain{&doc};
  return CCmdRouter::Execute(chain, id);
}

// Used twice by the tool test: once to make its rows, and once inside each row to check that the
// other buttons are unchecked.
constexpr std::array kToolCommands{
    std::pair{ID_TOOL_SELECT, TOOL_SELECT},           std::pair{ID_TOOL_DIRECT_SELECT, TOOL_DIRECT_SELECT},
    std::pair{ID_TOOL_RANGE_SELECT, TOOL_RANGE_SELECT}, std::pair{ID_TOOL_PEN, TOOL_PEN},
    std::pair{ID_TOOL_ADD_ANCHOR, TOOL_ADD_ANCHOR},   std::pair{ID_TOOL_DELETE_ANCHOR, TOOL_DELETE_ANCHOR},
};

}  // namespace

class TestDocument : public QObject {
  Q_OBJECT

 private slots:
  // Every field is first set to something a new document must not have, so a value that
  // OnNewDocument forgot to reset would show.
  void newDocumentIsEmpty() {
    CNimloStudioDoc doc;
    doc.m_paths.push_back(Segment(0));
    doc.m_currentPath = 0;
    doc.m_tool = TOOL_PEN;
    doc.SetModifiedFlag();
    QVERIFY(doc.OnNewDocument());
    QVERIFY(doc.m_paths.empty());
    QCOMPARE(doc.m_currentPath, -1);
    QCOMPARE(doc.m_tool, TOOL_SELECT);
    QVERIFY(!doc.IsModified());
  }

  // Only Select is checked, because a new document starts with that tool. Stop, the frame steps,
  // undo and the clipboard commands start disabled.
  void commandStatesOfNewDocument_data() {
    QTest::addColumn<CommandId>("id");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::newRow("select") << ID_TOOL_SELECT << true << true;
    QTest::newRow("direct select") << ID_TOOL_DIRECT_SELECT << true << false;
    QTest::newRow("range select") << ID_TOOL_RANGE_SELECT << true << false;
    QTest::newRow("pen") << ID_TOOL_PEN << true << false;
    QTest::newRow("add anchor") << ID_TOOL_ADD_ANCHOR << true << false;
    QTest::newRow("delete anchor") << ID_TOOL_DELETE_ANCHOR << true << false;
    QTest::newRow("play") << ID_CONTROL_PLAY << true << false;
    QTest::newRow("stop") << ID_CONTROL_STOP << false << false;
    QTest::newRow("first") << ID_CONTROL_FIRST << false << false;
    QTest::newRow("previous frame") << ID_CONTROL_PREV_FRAME << false << false;
    QTest::newRow("next frame") << ID_CONTROL_NEXT_FRAME << false << false;
    QTest::newRow("last") << ID_CONTROL_LAST << false << false;
    QTest::newRow("undo") << ID_EDIT_UNDO << false << false;
    QTest::newRow("redo") << ID_EDIT_REDO << false << false;
    QTest::newRow("cut") << ID_EDIT_CUT << false << false;
    QTest::newRow("copy") << ID_EDIT_COPY << false << false;
    QTest::newRow("paste") << ID_EDIT_PASTE << false << false;
  }

  void commandStatesOfNewDocument() {
    QFETCH(CommandId, id);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    CNimloStudioDoc doc;
    QVERIFY(doc.OnNewDocument());
    const CCmdUI ui = StateOf(doc, id);
    QCOMPARE(ui.IsEnabled(), enabled);
    QCOMPARE(ui.IsChecked(), checked);
  }

  // Each tool command prunes, switches the tool, checks only its own button
  // and refreshes every view with hint 0, also when the tool is already in use.
  void toolCommands_data() {
    QTest::addColumn<CommandId>("id");
    QTest::addColumn<ToolMode>("tool");
    for (const auto& [id, tool] : kToolCommands) QTest::newRow(qPrintable(QString::number(id))) << id << tool;
  }

  void toolCommands() {
    QFETCH(CommandId, id);
    QFETCH(ToolMode, tool);
    CNimloStudioDoc doc;
    HintRecorder view;
    doc.AddView(&view);
    doc.m_tool = tool;
    // The middle path has one point and is pruned, which leaves two paths. The current index then
    // becomes 2, one past the last path, instead of staying at 0.
    doc.m_paths = {Segment(0), CBezierPath(CPoint{5, 5}), Segment(10)};
    doc.m_currentPath = 0;

    QVERIFY(Run(doc, id));
    QCOMPARE(doc.m_tool, tool);
    QCOMPARE(doc.PathCount(), 2);
    QCOMPARE(doc.m_currentPath, 2);  // the prune removed a path
    QCOMPARE(view.m_hints, std::vector<long>{0});
    for (const auto& [otherId, otherTool] : kToolCommands) {
      QCOMPARE(StateOf(doc, otherId).IsChecked(), otherTool == tool);
      QVERIFY(StateOf(doc, otherId).IsEnabled());
    }
  }

  // Both paths are segments, so nothing is pruned and the index moves only through the command.
  // The pen sets it to the path count, 2, whether it was 0 or -1 before.
  void penStartsAfterLastPathAndAddAnchorKeepsCurrent_data() {
    QTest::addColumn<CommandId>("id");
    QTest::addColumn<std::int32_t>("before");
    QTest::addColumn<std::int32_t>("after");
    QTest::newRow("pen past the current path") << ID_TOOL_PEN << 0 << 2;
    QTest::newRow("pen on a new document") << ID_TOOL_PEN << -1 << 2;
    QTest::newRow("add anchor keeps the current path") << ID_TOOL_ADD_ANCHOR << 1 << 1;
    QTest::newRow("add anchor keeps none") << ID_TOOL_ADD_ANCHOR << -1 << -1;
    QTest::newRow("select keeps the current path") << ID_TOOL_SELECT << 1 << 1;
  }

  void penStartsAfterLastPathAndAddAnchorKeepsCurrent() {
    QFETCH(CommandId, id);
    QFETCH(std::int32_t, before);
    QFETCH(std::int32_t, after);
    CNimloStudioDoc doc;
    doc.m_paths = {Segment(0), Segment(10)};
    doc.m_currentPath = before;
    QVERIFY(Run(doc, id));
    QCOMPARE(doc.m_currentPath, after);
  }

  // Play keeps the range tool in use, yet it prunes and refreshes as a tool command does: one of
  // the two paths goes and the index becomes the new count, 1.
  void playOnlyPrunesAndRefreshes() {
    CNimloStudioDoc doc;
    HintRecorder view;
    doc.AddView(&view);
    doc.m_tool = TOOL_RANGE_SELECT;
    doc.m_paths = {Segment(0), CBezierPath(CPoint{1, 1})};
    doc.m_currentPath = 0;
    QVERIFY(Run(doc, ID_CONTROL_PLAY));
    QCOMPARE(doc.m_tool, TOOL_RANGE_SELECT);
    QCOMPARE(doc.PathCount(), 1);
    QCOMPARE(doc.m_currentPath, 1);
    QCOMPARE(view.m_hints, std::vector<long>{0});
  }

  void pruneRemovesEveryOnePointPathInOrder() {
    CNimloStudioDoc doc;
    // Two collapsed paths lie side by side at 2 and 3, so a loop that steps on after erasing would
    // miss the second.
    doc.m_paths = {CBezierPath(CPoint{1, 1}), Segment(10), CBezierPath(CPoint{2, 2}), CBezierPath(CPoint{3, 3}),
                   Segment(20)};
    doc.m_currentPath = 1;
    doc.PruneCollapsedPaths();
    QCOMPARE(doc.PathCount(), 2);
    QCOMPARE(doc.m_paths[0].m_points.front(), (CPoint{10, 0}));
    QCOMPARE(doc.m_paths[1].m_points.front(), (CPoint{20, 0}));
    // Index 1 named the segment at 10, which survives at 0. The index does not follow it but goes
    // to the count, 2.
    QCOMPARE(doc.m_currentPath, 2);
  }

  // The index is set to the count only when a path was removed; otherwise even -1 stays.
  void pruneWithNothingToRemoveKeepsCurrentPath() {
    CNimloStudioDoc doc;
    doc.m_paths = {Segment(0), Segment(10)};
    doc.m_currentPath = -1;
    doc.PruneCollapsedPaths();
    QCOMPARE(doc.PathCount(), 2);
    QCOMPARE(doc.m_currentPath, -1);
  }

  // With two paths the valid indices are 0 and 1. The count itself, which the pen and the prune
  // leave behind, is not a current path.
  void hasCurrentPath_data() {
    QTest::addColumn<std::int32_t>("index");
    QTest::addColumn<bool>("valid");
    QTest::newRow("none") << -1 << false;
    QTest::newRow("first") << 0 << true;
    QTest::newRow("last") << 1 << true;
    QTest::newRow("count") << 2 << false;
  }

  void hasCurrentPath() {
    QFETCH(std::int32_t, index);
    QFETCH(bool, valid);
    CNimloStudioDoc doc;
    doc.m_paths = {Segment(0), Segment(10)};
    doc.m_currentPath = index;
    QCOMPARE(doc.HasCurrentPath(), valid);
  }
};

QTEST_GUILESS_MAIN(TestDocument)
#include "TestDocument.moc"
