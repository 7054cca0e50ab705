// The timeline's edit commands on the document: what each does to the
// layers and frames, where the edited cell goes, undo and redo of each as
// one step, when each can act, and renaming a layer.
#include <QtTest>

#include <string>

#include "AnimationFixtures.h"
#include "StyleFixtures.h"
#include "framework/TimeLineEdit.h"
#include "model/CNimloStudioDoc.h"

// Drives a CNimloStudioDoc through its edit calls and checks the result as text, one
// "name:flag:frames" row per layer. A test makes a fresh document, has Prepare load the layers and
// the edit cell, makes one or more edits, then compares the rows, the cell and the drawing in
// m_paths. Prepare is itself a step of the history, so step counts are taken after it.
// Table-driven tests get their cases from the function of the same name ending in _data. The
// metatype declaration here lets a TimeLineEdit be stored in such a table.
Q_DECLARE_METATYPE(TimeLineEdit)

namespace {

// Three layers, top row first:
//   A  a keyframe 'a' continued to frame 2, an empty keyframe at 3 to 5
//   B  a keyframe 'b' continued to frame 1
//   C  a keyframe 'c' continued to frame 4
const QStringList kStart{"A:0:a--0--", "B:0:b-", "C:0:c----"};

// Splits at colons, so a layer name in a row can't contain one. "B:1:b-" gives layer B with its
// flag set and two frames, a keyframe and its continuation.
CLayer Parse(const QString& row) {
  const QStringList parts = row.split(':');
  CLayer layer = fixtures::LayerFrom(parts.at(2), parts.at(0).toStdString());
  // The flag is the layer's lock: rows with "1" here refuse frame edits in whenEachEditCanAct.
  layer.SetFlag(parts.at(1) == "1");
  return layer;
}

// Makes the document's layers those described, as one step, and edits cell.
void Prepare(CNimloStudioDoc& doc, const QStringList& rows, EditCell cell) {
  std::vector<CLayer> layers;
  for (const QString& row : rows) layers.push_back(Parse(row));
  // Replaces the whole range of layers, so Prepare also works on a document that already has some,
  // as movedKeyFrameIsOneStep does with its second call.
  QVERIFY(doc.ApplyTimeLineEdit([&layers](CAnimation& a) { return a.ReplaceLayers(0, a.GetLayerCount(), layers); },
                                -1, cell));
  // Reading the rows back shows the fixture text survives the round trip; later comparisons rest
  // on that, so rows must be written exactly as Describe writes them.
  QCOMPARE(fixtures::Describe(doc.GetAnimation()), rows);
  QCOMPARE(doc.GetEditCell(), cell);
}

// Takes the rows by value, so kStart stays unchanged and a case spells out only the layer that
// differs.
QStringList With(QStringList rows, int row, const QString& text) {
  rows[row] = text;
  return rows;
}

}  // namespace

class TestDocumentTimeLineEdits : public QObject {
  Q_OBJECT

 private slots:
  void editIsOneStepOfTheHistory_data();
  void editIsOneStepOfTheHistory();
  void editsTheDrawingTheCellShowsAfterwards();
  void copiedKeyFramesKeepStyles_data();
  void copiedKeyFramesKeepStyles();
  void whenEachEditCanAct_data();
  void whenEachEditCanAct();
  void nothingActsWhileAPathEditIsOpen();
  void renameLayer_data();
  void renameLayer();
  void movedKeyFrameIsOneStep();
};

void TestDocumentTimeLineEdits::editIsOneStepOfTheHistory_data() {
  QTest::addColumn<TimeLineEdit>("edit");
  QTest::addColumn<EditCell>("cell");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<EditCell>("cellAfter");
  using E = TimeLineEdit;
  // The typed parameters let cases write cells as plain braces, which the stream operator couldn't
  // deduce. Values must be streamed in the order the columns were added.
  const auto row = [](const char* name, E edit, EditCell cell, QStringList expected, EditCell after) {
    QTest::newRow(name) << edit << cell << expected << after;
  };
  // Inserting lengthens the span shown at the cell: A grows from six frames to seven and its empty
  // keyframe moves from 3 to 4.
  row("insert frame in a span", E::InsertFrame, {0, 1}, With(kStart, 0, "A:0:a---0--"), {0, 1});
  // On a keyframe the new frame goes after it, so the keyframe stays at 3 and its span grows from
  // three frames to four.
  row("insert frame on a keyframe", E::InsertFrame, {0, 3}, With(kStart, 0, "A:0:a--0---"), {0, 3});
  row("insert frame at the last frame", E::InsertFrame, {1, 1}, With(kStart, 1, "B:0:b--"), {1, 1});
  // B ends at frame 1, so frames 2 to 4 are all added as continuations and the cell's own frame
  // becomes the last.
  row("insert frame past the end grows the layer", E::InsertFrame, {1, 4}, With(kStart, 1, "B:0:b----"), {1, 4});
  // Unlike inserting a frame, this converts the frame in place: A keeps six frames and the empty
  // keyframe stays at 3.
  row("insert keyframe copies the drawing shown", E::InsertKeyFrame, {0, 2}, With(kStart, 0, "A:0:a-a0--"), {0, 2});
  row("insert keyframe copies an empty drawing", E::InsertKeyFrame, {0, 5}, With(kStart, 0, "A:0:a--0-0"), {0, 5});
  // The gap at frames 2 and 3 continues 'b', and the copy lands on frame 4.
  row("insert keyframe past the end copies the last drawing", E::InsertKeyFrame, {1, 4},
      With(kStart, 1, "B:0:b---b"), {1, 4});
  row("insert empty keyframe", E::InsertEmptyKeyFrame, {2, 2}, With(kStart, 2, "C:0:c-0--"), {2, 2});
  row("insert empty keyframe past the end", E::InsertEmptyKeyFrame, {1, 3}, With(kStart, 1, "B:0:b--0"), {1, 3});
  row("remove a continuing frame", E::RemoveFrame, {0, 1}, With(kStart, 0, "A:0:a-0--"), {0, 1});
  // The keyframe survives while its span has frames left: it stays at 3 and the span shrinks from
  // three frames to two.
  row("remove a keyframe that goes on", E::RemoveFrame, {0, 3}, With(kStart, 0, "A:0:a--0-"), {0, 3});
  // The cell isn't pulled back with the layer: it stays at frame 1, now one past B's end.
  row("remove the last frame", E::RemoveFrame, {1, 1}, With(kStart, 1, "B:0:b"), {1, 1});
  // Clearing removes the keyframe but not its frames, which join the span before, so A still has
  // six frames.
  row("clear a keyframe", E::ClearKeyFrame, {0, 3}, With(kStart, 0, "A:0:a-----"), {0, 3});
  // There is no earlier keyframe to continue, so all five frames become dots, frames with no
  // keyframe before them.
  row("clear the first keyframe", E::ClearKeyFrame, {2, 0}, With(kStart, 2, "C:0:....."), {2, 0});
  QStringList added = kStart;
  // The new layer takes the current row and pushes B down. The cell's numbers don't change, so it
  // now points at the new layer, whose single frame is an empty keyframe.
  added.insert(1, "レイヤー1:0:0");
  row("add layer above the current one", E::AddLayer, {1, 3}, added, {1, 3});
  QStringList addedOnTop = kStart;
  addedOnTop.insert(0, "レイヤー1:0:0");
  row("add layer above the top row", E::AddLayer, {0, 0}, addedOnTop, {0, 0});
  row("delete a middle layer", E::DeleteLayer, {1, 2}, QStringList{kStart[0], kStart[2]}, {1, 2});
  // Row 2 no longer exists, so the cell moves up to the new bottom row and keeps its frame.
  // Deleting a higher row leaves the cell's numbers alone, and the layer below moves into it.
  row("delete the bottom layer", E::DeleteLayer, {2, 2}, QStringList{kStart[0], kStart[1]}, {1, 2});
  row("delete the top layer", E::DeleteLayer, {0, 1}, QStringList{kStart[1], kStart[2]}, {0, 1});
  // When a layer moves, the cell follows it to its new row, rather than staying on the row as it
  // does for adding.
  row("move layer up", E::MoveLayerUp, {1, 0}, QStringList{kStart[1], kStart[0], kStart[2]}, {0, 0});
  row("move layer down", E::MoveLayerDown, {1, 0}, QStringList{kStart[0], kStart[2], kStart[1]}, {2, 0});
}

void TestDocumentTimeLineEdits::editIsOneStepOfTheHistory() {
  QFETCH(TimeLineEdit, edit);
  QFETCH(EditCell, cell);
  QFETCH(QStringList, expected);
  QFETCH(EditCell, cellAfter);
  CNimloStudioDoc doc;
  Prepare(doc, kStart, cell);
  const std::vector<CBezierPath> editedBefore = doc.m_paths;

  QVERIFY(doc.CanEditTimeLine(edit, cell.layer, cell.frame));
  QVERIFY(doc.EditTimeLine(edit, cell.layer, cell.frame));
  QCOMPARE(fixtures::Describe(doc.GetAnimation()), expected);
  QCOMPARE(doc.GetEditCell(), cellAfter);
  // The timeline reads the same kinds as the layers hold.
  for (std::int32_t j = 0; j < doc.TimeLine().GetLayerCount(); ++j) {
    const CLayer& layer = doc.GetAnimation().GetLayer(j);
    // Runs one frame beyond the layer's end on purpose, so both sides must also agree on the kind
    // given there; for "b-" that is frames 0, 1 and 2.
    for (std::int32_t f = 0; f <= layer.GetFrameCount(); ++f) QCOMPARE(doc.TimeLine().KindAt(j, f), layer.KindAt(f));
  }
  const QStringList after = fixtures::Describe(doc.GetAnimation());

  doc.OnEditUndo();
  QCOMPARE(fixtures::Describe(doc.GetAnimation()), kStart);
  QCOMPARE(doc.GetEditCell(), cell);
  // Only the number of paths is compared here; their content is covered through the description of
  // the layers.
  QCOMPARE(doc.m_paths.size(), editedBefore.size());
  doc.OnEditRedo();
  QCOMPARE(fixtures::Describe(doc.GetAnimation()), after);
  QCOMPARE(doc.GetEditCell(), cellAfter);
}

// After an edit the canvas edits the drawing its new cell shows: a copied
// keyframe is a drawing of its own, not the one it was copied from.
void TestDocumentTimeLineEdits::editsTheDrawingTheCellShowsAfterwards() {
  CNimloStudioDoc doc;
  Prepare(doc, kStart, {0, 1});
  QCOMPARE(fixtures::TagOf(&doc.m_paths), 'a');
  QVERIFY(doc.EditTimeLine(TimeLineEdit::InsertKeyFrame, 0, 2));
  // The copy looks just like its source, so the tag alone can't tell which drawing is being
  // edited. The keyframe number and the write below settle that.
  QCOMPARE(fixtures::TagOf(&doc.m_paths), 'a');
  QCOMPARE(doc.EditKeyFrame(), std::optional<std::int32_t>(2));
  // The tag is the x of the first point. Writing it straight into m_paths must show up at frame 2
  // alone; if the copy shared its points, frame 0 would turn to 'z' as well.
  doc.m_paths.front().m_points.front().x = 'z';
  QCOMPARE(fixtures::Describe(doc.GetAnimation()).at(0), QString("A:0:a-z0--"));
  // The changed drawing has to travel with its layer: 'z' is still the edited drawing once the
  // cell is at row 1.
  QVERIFY(doc.EditTimeLine(TimeLineEdit::MoveLayerDown, 0, 2));
  QCOMPARE(doc.GetEditCell(), (EditCell{1, 2}));
  QCOMPARE(fixtures::TagOf(&doc.m_paths), 'z');
}

// A keyframe copied from the edited drawing has its paths' styles, the
// edited drawing keeps them when the canvas moves to the copy, and undo and
// redo of the copy leave them alone.
void TestDocumentTimeLineEdits::copiedKeyFramesKeepStyles_data() {
  QTest::addColumn<EditCell>("copy");
  QTest::newRow("within the span") << EditCell{0, 2};
  QTest::newRow("past the layer's end") << EditCell{1, 4};
}

void TestDocumentTimeLineEdits::copiedKeyFramesKeepStyles() {
  QFETCH(EditCell, copy);
  using style_fixtures::KeyFrameStyles;
  CNimloStudioDoc doc;
  // Starts on the source keyframe, so that m_paths is the drawing about to be copied.
  Prepare(doc, kStart, {copy.layer, 0});
  // Set directly and not as a step of its own, so undoing the copy must leave the red style on the
  // source.
  doc.m_paths.front().m_style = style_fixtures::kRedFilledClosed;
  const QString red = style_fixtures::Describe(style_fixtures::kRedFilledClosed);
  const QString name = copy.layer == 0 ? QStringLiteral("A") : QStringLiteral("B");
  // Every layer's first keyframe holds one path; the edited one is red.
  const QStringList before = KeyFrameStyles(doc.GetAnimation());
  QCOMPARE(before.at(copy.layer), QStringLiteral("%1@0: %2").arg(name, red));

  QVERIFY(doc.EditTimeLine(TimeLineEdit::InsertKeyFrame, copy.layer, copy.frame));
  QCOMPARE(doc.GetEditCell(), copy);
  QCOMPARE(style_fixtures::StylesOf(doc.m_paths), QStringList{red});
  QStringList after = before;
  // The list runs by layer, then by frame, with one entry per layer so far. A copy in layer 0 at
  // frame 2 therefore goes in at index 1, as "A@2", right after "A@0".
  after.insert(copy.layer + 1, QStringLiteral("%1@%2: %3").arg(name).arg(copy.frame).arg(red));
  QCOMPARE(KeyFrameStyles(doc.GetAnimation()), after);
  doc.OnEditUndo();
  QCOMPARE(KeyFrameStyles(doc.GetAnimation()), before);
  doc.OnEditRedo();
  QCOMPARE(KeyFrameStyles(doc.GetAnimation()), after);
}

void TestDocumentTimeLineEdits::whenEachEditCanAct_data() {
  QTest::addColumn<QStringList>("layers");
  QTest::addColumn<TimeLineEdit>("edit");
  QTest::addColumn<EditCell>("cell");
  QTest::addColumn<bool>("can");
  using E = TimeLineEdit;
  const QStringList locked = With(kStart, 1, "B:1:b-");
  const auto row = [](const char* name, const QStringList& layers, E edit, EditCell cell, bool can) {
    QTest::newRow(name) << layers << edit << cell << can;
  };
  // Frame 3 holds an empty keyframe, which still counts as a keyframe and refuses another.
  row("insert keyframe on a keyframe", kStart, E::InsertKeyFrame, {0, 3}, false);
  row("insert empty keyframe on a keyframe", kStart, E::InsertEmptyKeyFrame, {0, 0}, false);
  row("clear keyframe where there is none", kStart, E::ClearKeyFrame, {0, 1}, false);
  row("clear keyframe past the end", kStart, E::ClearKeyFrame, {1, 5}, false);
  row("remove frame past the end", kStart, E::RemoveFrame, {1, 2}, false);
  row("remove the only frame of a layer", QStringList{"A:0:0"}, E::RemoveFrame, {0, 0}, true);
  row("negative frame", kStart, E::InsertFrame, {0, -1}, false);
  row("layer below the last", kStart, E::AddLayer, {3, 0}, false);
  row("negative layer", kStart, E::MoveLayerDown, {-1, 0}, false);
  // Frames count from 0, so kMaxFrames - 1 is the last usable index and fills the layer to exactly
  // the limit; the next index is refused.
  row("insert frame up to the frame limit", kStart, E::InsertFrame, {0, CLayer::kMaxFrames - 1}, true);
  row("insert frame past the frame limit", kStart, E::InsertFrame, {0, CLayer::kMaxFrames}, false);
  row("insert keyframe past the frame limit", kStart, E::InsertEmptyKeyFrame, {0, CLayer::kMaxFrames}, false);
  // A document keeps at least one layer, so its only one can't be deleted.
  row("delete the last layer", QStringList{"A:0:a"}, E::DeleteLayer, {0, 0}, false);
  row("move the top layer up", kStart, E::MoveLayerUp, {0, 0}, false);
  row("move the bottom layer down", kStart, E::MoveLayerDown, {2, 0}, false);
  row("add layer above the only one", QStringList{"A:0:a"}, E::AddLayer, {0, 0}, true);
  // The lock guards a layer's frames and not its place in the list: the five frame edits are
  // refused, while adding, deleting and moving still work.
  row("locked layer: insert frame", locked, E::InsertFrame, {1, 0}, false);
  row("locked layer: insert keyframe", locked, E::InsertKeyFrame, {1, 1}, false);
  row("locked layer: insert empty keyframe", locked, E::InsertEmptyKeyFrame, {1, 1}, false);
  row("locked layer: remove frame", locked, E::RemoveFrame, {1, 0}, false);
  row("locked layer: clear keyframe", locked, E::ClearKeyFrame, {1, 0}, false);
  row("locked layer: add layer", locked, E::AddLayer, {1, 0}, true);
  row("locked layer: delete", locked, E::DeleteLayer, {1, 0}, true);
  row("locked layer: move up", locked, E::MoveLayerUp, {1, 0}, true);
  row("locked layer: move down", locked, E::MoveLayerDown, {1, 0}, true);
  row("unlocked layer beside a locked one", locked, E::InsertFrame, {0, 0}, true);
}

void TestDocumentTimeLineEdits::whenEachEditCanAct() {
  QFETCH(QStringList, layers);
  QFETCH(TimeLineEdit, edit);
  QFETCH(EditCell, cell);
  QFETCH(bool, can);
  CNimloStudioDoc doc;
  // The edit cell is put at the origin rather than at the case's cell, which may be out of range,
  // such as layer -1. A refused edit can then be seen to leave it there.
  Prepare(doc, layers, {0, 0});
  const std::size_t steps = doc.History().StepCount();

  QCOMPARE(doc.CanEditTimeLine(edit, cell.layer, cell.frame), can);
  // The query and the edit must give the same answer, so a caller can rely on either one.
  QCOMPARE(doc.EditTimeLine(edit, cell.layer, cell.frame), can);
  if (!can) {
    QCOMPARE(fixtures::Describe(doc.GetAnimation()), layers);
    QCOMPARE(doc.History().StepCount(), steps);
    QCOMPARE(doc.GetEditCell(), (EditCell{0, 0}));
  } else {
    QCOMPARE(doc.History().StepCount(), steps + 1);
  }
}

void TestDocumentTimeLineEdits::nothingActsWhileAPathEditIsOpen() {
  CNimloStudioDoc doc;
  Prepare(doc, kStart, {0, 0});
  // The calls below use valid cells and a valid name, so the open edit is what refuses them.
  doc.BeginEdit();
  QVERIFY(!doc.CanEditTimeLine(TimeLineEdit::InsertFrame, 0, 0));
  QVERIFY(!doc.EditTimeLine(TimeLineEdit::AddLayer, 0, 0));
  QVERIFY(!doc.RenameLayer(0, "X"));
  doc.EndEdit();
  QCOMPARE(fixtures::Describe(doc.GetAnimation()), kStart);
}

void TestDocumentTimeLineEdits::renameLayer_data() {
  QTest::addColumn<std::string>("name");
  QTest::addColumn<bool>("renamed");
  QTest::newRow("a new name") << std::string("背景") << true;
  // The limit is in bytes of UTF-8, not characters. An 'x' is one byte, so this name is exactly at
  // the limit and the "too long" case is one byte over.
  QTest::newRow("the longest name") << std::string(CLayer::kMaxNameBytes, 'x') << true;
  QTest::newRow("unchanged") << std::string("B") << false;
  QTest::newRow("empty") << std::string() << false;
  QTest::newRow("too long") << std::string(CLayer::kMaxNameBytes + 1, 'x') << false;
  QTest::newRow("blank at the end") << std::string("B2 ") << false;
  QTest::newRow("line feed") << std::string("B\n2") << false;
  QTest::newRow("next line (U+0085)") << std::string("B\u00852") << false;
  QTest::newRow("broken UTF-8") << std::string("B\xff") << false;
}

void TestDocumentTimeLineEdits::renameLayer() {
  QFETCH(std::string, name);
  QFETCH(bool, renamed);
  CNimloStudioDoc doc;
  // The cell is on layer 2 while layer 1 is renamed, which shows that renaming doesn't move it.
  Prepare(doc, kStart, {2, 1});
  const std::size_t steps = doc.History().StepCount();

  QCOMPARE(doc.RenameLayer(1, name), renamed);
  QCOMPARE(doc.GetAnimation().GetLayer(1).GetName(), renamed ? name : std::string("B"));
  QCOMPARE(doc.TimeLine().GetLayerName(1), renamed ? name : std::string("B"));
  QCOMPARE(doc.GetEditCell(), (EditCell{2, 1}));
  if (!renamed) {
    QCOMPARE(doc.History().StepCount(), steps);
    // A refused rename adds no step, so an undo here would take back Prepare's layers instead.
    return;
  }
  doc.OnEditUndo();
  QCOMPARE(fixtures::Describe(doc.GetAnimation()), kStart);
  doc.OnEditRedo();
  QCOMPARE(doc.GetAnimation().GetLayer(1).GetName(), name);
}

// Moving a keyframe takes its drawing along, edits the cell it lands on,
// and is undone as one step; a locked layer's keyframes stay.
void TestDocumentTimeLineEdits::movedKeyFrameIsOneStep() {
  CNimloStudioDoc doc;
  Prepare(doc, kStart, {0, 0});
  QVERIFY(doc.MoveKeyFrame(0, 0, 1));
  // Frame 0 is left without a keyframe, 'a' now covers frames 1 and 2, and the empty keyframe
  // stays at 3.
  QCOMPARE(fixtures::Describe(doc.GetAnimation()), With(kStart, 0, "A:0:.a-0--"));
  QCOMPARE(doc.GetEditCell(), (EditCell{0, 1}));
  QCOMPARE(doc.EditKeyFrame(), std::optional<std::int32_t>(1));
  QVERIFY(doc.IsModified());
  doc.OnEditUndo();
  QCOMPARE(fixtures::Describe(doc.GetAnimation()), kStart);
  QCOMPARE(doc.GetEditCell(), (EditCell{0, 0}));
  doc.OnEditRedo();
  QCOMPARE(fixtures::Describe(doc.GetAnimation()), With(kStart, 0, "A:0:.a-0--"));

  // After the redo frame 1 holds 'a', so this move would land on another keyframe and is refused.
  QVERIFY(!doc.MoveKeyFrame(0, 3, 1));
  const QStringList locked = With(kStart, 2, "C:1:c----");
  Prepare(doc, locked, {2, 0});
  // Frame 3 of C is a continuing frame inside the layer, so no other keyframe is in the way of
  // this move.
  QVERIFY(!doc.MoveKeyFrame(2, 0, 3));
  QCOMPARE(fixtures::Describe(doc.GetAnimation()), locked);
}

// Provides a main function that runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestDocumentTimeLineEdits)
#include "TestDocumentTimeLineEdits.moc"
