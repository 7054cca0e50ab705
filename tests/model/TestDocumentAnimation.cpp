/*
 * Checks how a document keeps its edited list of paths in step with an animation of layers and
 * keyframes. The edited cell, a layer and a frame, picks the keyframe whose drawing is loaded into
 * m_paths; drawing writes back to that keyframe, and moving to another one swaps the list.
 * Timeline edits run as functions on the animation, and the document turns each accepted one into
 * an undo step that also restores the cell. Layers count from the top row, so 4 is the bottom of
 * the five starting ones, while pictures are listed from the bottom up. Paths are told apart by
 * the x of their first point.
 */
#include <QtTest>

#include <functional>
#include <vector>

#include "DocumentFixtures.h"
#include "AnimationFixtures.h"
#include "framework/CView.h"
#include "model/CNimloStudioDoc.h"
#include "model/CSelectionEdits.h"

using EditFunction = std::function<bool(CAnimation&)>;
// Lets a row of the data table carry the edit itself as a lambda, so that one test body can run
// different timeline edits.
Q_DECLARE_METATYPE(EditFunction)
Q_DECLARE_METATYPE(std::optional<EditCell>)

using fixtures::Draw;
using fixtures::HintRecorder;
using fixtures::Segment;

namespace {


// Reads the first point of every path, so no path in the list may be empty. The x values given to
// Draw come back here as the names of the drawings.
std::vector<std::int32_t> StartsOf(const std::vector<CBezierPath>& paths) {
  std::vector<std::int32_t> starts;
  for (const CBezierPath& path : paths) starts.push_back(path.m_points.front().x);
  return starts;
}

// One digit for each frame, the number of its FrameKind: 0 continues a keyframe, 1 has no frame, 2
// is an empty keyframe and 3 a keyframe with a drawing. A new layer thus reads "21", and "31" once
// something is drawn.
QString KindsOf(const CTimeLineSource& source, std::int32_t layer, std::int32_t frames) {
  QString kinds;
  for (std::int32_t frame = 0; frame < frames; ++frame) {
    kinds += QString::number(static_cast<int>(source.KindAt(layer, frame)));
  }
  return kinds;
}

// A document of the five starting layers with frames 0 to 9 on the bottom
// layer: keyframes at 0 (a path at x 100) and 5 (empty), continuing to 9.
void PrepareTwoKeys(CNimloStudioDoc& doc) {
  // The drawing is one undo step and the timeline edit below is a second, however many changes its
  // lambda makes. The undo count of 2 checked further down rests on this.
  Draw(doc, 100);
  // The && stops at the first refused change, and its result tells the document whether to keep
  // the edit. The last argument names the one layer that is changed.
  QVERIFY(doc.ApplyTimeLineEdit([](CAnimation& a) { return a.InsertEmptyKeyFrame(4, 5) && a.InsertFrame(4, 9); }, 4));
}

}  // namespace

class TestDocumentAnimation : public QObject {
  Q_OBJECT

 private slots:
  void newDocumentEditsBottomLayerAtFrameZero() {
    CNimloStudioDoc doc;
    QCOMPARE(fixtures::Describe(doc.GetAnimation()), fixtures::Describe(CAnimation::NewDocument()));
    QCOMPARE(doc.EditLayer(), 4);
    QCOMPARE(doc.EditFrame(), 0);
    QCOMPARE(doc.EditKeyFrame(), std::optional<std::int32_t>(0));
    for (std::int32_t layer = 0; layer < 5; ++layer) QCOMPARE(KindsOf(doc.TimeLine(), layer, 2), QString("21"));
    // The other layers' keyframes are empty: nothing of them to paint.
    QVERIFY(doc.OtherDrawingsShown().empty());
    QVERIFY(doc.CanEditDrawing());
  }

  void drawingTurnsTheKeySolidAndReachesTheAnimation() {
    CNimloStudioDoc doc;
    HintRecorder view;
    doc.AddView(&view);
    Draw(doc, 10);
    QCOMPARE(KindsOf(doc.TimeLine(), 4, 2), QString("31"));
    QCOMPARE(view.m_hints, std::vector<long>{CNimloStudioDoc::kHintAnimationChanged});
    // The same drawing must be reachable both through the animation and through m_paths, since
    // painting and saving need the first and the tools edit the second.
    const CLayer::Drawing* saved = doc.GetAnimation().DrawingAt(4, 0);
    QVERIFY(saved != nullptr);
    QCOMPARE(StartsOf(*saved), std::vector<std::int32_t>{10});
    // Still the list the tools edit.
    QCOMPARE(StartsOf(doc.m_paths), std::vector<std::int32_t>{10});
    doc.RemoveView(&view);
  }

  void eachKeyFrameKeepsItsOwnDrawing() {
    CNimloStudioDoc doc;
    PrepareTwoKeys(doc);
    // Frame 7 has no keyframe of its own and continues the one at 5, so the path drawn here
    // belongs to frame 5. Frame 3 likewise leads back to the keyframe at 0.
    doc.SetEditCell(4, 7);
    QCOMPARE(doc.EditKeyFrame(), std::optional<std::int32_t>(5));
    QVERIFY(doc.m_paths.empty());
    Draw(doc, 200);
    doc.SetEditCell(4, 3);
    QCOMPARE(StartsOf(doc.m_paths), std::vector<std::int32_t>{100});
    // The current path was an index into the other keyframe's list, so it must not survive the
    // swap.
    QCOMPARE(doc.m_currentPath, -1);
    doc.SetEditCell(4, 9);
    QCOMPARE(StartsOf(doc.m_paths), std::vector<std::int32_t>{200});
    QCOMPARE(KindsOf(doc.TimeLine(), 4, 11), QString("30000300001"));
    const CAnimation& animation = doc.GetAnimation();
    QCOMPARE(StartsOf(*animation.DrawingAt(4, 0)), std::vector<std::int32_t>{100});
    QCOMPARE(StartsOf(*animation.DrawingAt(4, 6)), std::vector<std::int32_t>{200});
  }

  // Layer 4 gets x 1, layer 0 gets 2 and layer 2 gets 3. With layer 2 edited, the others are 1
  // then 2, and the whole picture puts 3 between them: 1, 3, 2.
  void otherLayersShowTheirDrawingsAtTheEditedFrame() {
    CNimloStudioDoc doc;
    Draw(doc, 1);
    doc.SetEditCell(0, 0);
    Draw(doc, 2);
    doc.SetEditCell(2, 0);
    Draw(doc, 3);
    std::vector<std::int32_t> others;
    for (const CLayer::Drawing* drawing : doc.OtherDrawingsShown()) {
      for (const std::int32_t x : StartsOf(*drawing)) others.push_back(x);
    }
    // Bottom row first, the edited layer left out.
    QCOMPARE(others, (std::vector<std::int32_t>{1, 2}));
    QCOMPARE(StartsOf(doc.PictureShown()), (std::vector<std::int32_t>{1, 3, 2}));
    // No layer holds frame 1.
    doc.SetEditCell(2, 1);
    QVERIFY(doc.OtherDrawingsShown().empty());
    QVERIFY(doc.PictureShown().empty());
  }

  // Frames 0 and 1 share the keyframe at 0, so the list is not reloaded and the current path stays
  // valid. The revision changes all the same, because the other layers may show something else at
  // the new frame.
  void movingWithinOneKeyFrameKeepsTheCurrentPath() {
    CNimloStudioDoc doc;
    PrepareTwoKeys(doc);
    doc.SetEditCell(4, 0);
    doc.m_currentPath = 0;
    const std::uint64_t revision = doc.OthersRevision();
    doc.SetEditCell(4, 1);
    QCOMPARE(doc.m_currentPath, 0);
    QCOMPARE(StartsOf(doc.m_paths), std::vector<std::int32_t>{100});
    QVERIFY(doc.OthersRevision() != revision);
  }

  void penOnCellWithoutFrameMakesKeyFrameInTheSameStep() {
    CNimloStudioDoc doc;
    PrepareTwoKeys(doc);
    // Layer 0 holds only frame 0; frame 3 is past its end, and the new
    // keyframe there makes frames 1 and 2 continue frame 0.
    doc.SetEditCell(0, 3);
    QVERIFY(!doc.EditKeyFrame());
    QVERIFY(doc.m_paths.empty());
    const QStringList before = fixtures::Describe(doc.GetAnimation());
    HintRecorder view;
    doc.AddView(&view);
    Draw(doc, 50);
    QCOMPARE(doc.EditKeyFrame(), std::optional<std::int32_t>(3));
    // In this text 0 is an empty keyframe, a dash a frame that continues it and ? a keyframe with
    // a drawn path: a keyframe at 0, two continued frames, then the new one at 3.
    QCOMPARE(fixtures::Describe(doc.GetAnimation()).front(), QString("レイヤー5:0:0--?"));
    QCOMPARE(view.m_hints.back(), CNimloStudioDoc::kHintAnimationChanged);

    doc.OnEditUndo();
    // One undo must remove the path, the new keyframe and the frames filled in before it. If the
    // keyframe were a step of its own, the undo count would not be back at the 2 steps of the
    // preparation.
    QCOMPARE(fixtures::Describe(doc.GetAnimation()), before);
    QVERIFY(doc.m_paths.empty());
    QVERIFY(!doc.EditKeyFrame());
    QCOMPARE(doc.History().UndoCount(), std::size_t{2});

    doc.OnEditRedo();
    QCOMPARE(fixtures::Describe(doc.GetAnimation()).front(), QString("レイヤー5:0:0--?"));
    QCOMPARE(StartsOf(doc.m_paths), std::vector<std::int32_t>{50});
    doc.RemoveView(&view);
  }

  // Undoing a path edit has to show the drawing it changes. The cell goes to frame 5, where the
  // keyframe starts, not to frame 6, where the path was drawn.
  void undoOfPathEditOnAnotherFrameMovesTheCellBack() {
    CNimloStudioDoc doc;
    PrepareTwoKeys(doc);
    doc.SetEditCell(4, 6);
    Draw(doc, 300);
    doc.SetEditCell(2, 0);
    HintRecorder view;
    doc.AddView(&view);

    doc.OnEditUndo();
    QCOMPARE(doc.GetEditCell(), (EditCell{4, 5}));
    QVERIFY(doc.m_paths.empty());
    QCOMPARE(view.m_hints.back(), CNimloStudioDoc::kHintAnimationChanged);

    doc.SetEditCell(0, 0);
    doc.OnEditRedo();
    QCOMPARE(doc.GetEditCell(), (EditCell{4, 5}));
    QCOMPARE(StartsOf(doc.m_paths), std::vector<std::int32_t>{300});
    doc.SetEditCell(4, 0);
    // The redo went into the keyframe at 5 alone; the drawing at 0 is still the first one.
    QCOMPARE(StartsOf(doc.m_paths), std::vector<std::int32_t>{100});
    doc.RemoveView(&view);
  }

  // Edits within one layer pass its index, and edits that add, move or delete layers pass -1.
  // cellAfter is the cell wanted afterwards; left empty, the document must find a valid one
  // itself.
  void timeLineEdits_data() {
    QTest::addColumn<EditFunction>("edit");
    QTest::addColumn<std::int32_t>("layer");
    QTest::addColumn<std::optional<EditCell>>("cellAfter");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<EditCell>("expectedCell");
    // The five starting layers, a path drawn in the bottom one.
    QStringList starting = fixtures::Describe(CAnimation::NewDocument());
    starting[4] = "レイヤー1:0:?";

    QStringList keyed = starting;
    // Frame 0 keeps its drawing, frame 1 continues it and frame 2 is a new keyframe with a copy,
    // hence "?-?".
    keyed[4] = "レイヤー1:0:?-?";
    QTest::newRow("insert keyframe copies the drawing")
        << EditFunction([](CAnimation& a) { return a.InsertKeyFrame(4, 2); }) << 4
        << std::optional<EditCell>(EditCell{4, 2}) << keyed << EditCell{4, 2};

    QStringList added = starting;
    // The new layer takes row 4 and pushes the drawn one down to 5. The two rows below make the
    // same edit and differ only in which of these two layers the cell ends on.
    added.insert(4, "レイヤー6:0:0");
    QTest::newRow("add layer above, the edited cell following its drawing")
        << EditFunction([](CAnimation& a) { return a.AddLayerAbove(4).has_value(); }) << -1
        << std::optional<EditCell>(EditCell{5, 0}) << added << EditCell{5, 0};
    QTest::newRow("add layer above, the new layer edited")
        << EditFunction([](CAnimation& a) { return a.AddLayerAbove(4).has_value(); }) << -1
        << std::optional<EditCell>(EditCell{4, 0}) << added << EditCell{4, 0};

    QStringList moved = starting;
    moved.swapItemsAt(3, 4);
    QTest::newRow("move layer up, the edited cell following it")
        << EditFunction([](CAnimation& a) { return a.MoveLayerUp(4); }) << -1 << std::optional<EditCell>(EditCell{3, 0})
        << moved << EditCell{3, 0};

    // Four layers remain after the deletion, so the old row 4 no longer exists and the cell moves
    // to row 3, the last one.
    QStringList deleted = starting;
    deleted.removeAt(4);
    QTest::newRow("delete the edited layer, the cell going to the new bottom row")
        << EditFunction([](CAnimation& a) { return a.DeleteLayer(4); }) << -1 << std::optional<EditCell>() << deleted
        << EditCell{3, 0};
  }

  void timeLineEdits() {
    QFETCH(EditFunction, edit);
    QFETCH(std::int32_t, layer);
    QFETCH(std::optional<EditCell>, cellAfter);
    QFETCH(QStringList, expected);
    QFETCH(EditCell, expectedCell);
    CNimloStudioDoc doc;
    Draw(doc, 7);
    doc.m_paths.front().m_selected = {0};
    // Taken after the drawing, so undoing the edit must come back to the drawn state and not to an
    // empty document.
    const QStringList before = fixtures::Describe(doc.GetAnimation());

    QVERIFY(doc.ApplyTimeLineEdit(edit, layer, cellAfter));
    QCOMPARE(fixtures::Describe(doc.GetAnimation()), expected);
    QCOMPARE(doc.GetEditCell(), expectedCell);

    doc.OnEditUndo();
    QCOMPARE(fixtures::Describe(doc.GetAnimation()), before);
    // Undo restores the cell along with the layers. Without that, the cell at row 5 or 3 would
    // point at another layer than the one whose drawing is loaded.
    QCOMPARE(doc.GetEditCell(), (EditCell{4, 0}));
    QCOMPARE(StartsOf(doc.m_paths), std::vector<std::int32_t>{7});

    doc.OnEditRedo();
    QCOMPARE(fixtures::Describe(doc.GetAnimation()), expected);
    QCOMPARE(doc.GetEditCell(), expectedCell);
    // The drawing was parked in the animation, never lost, and is back when
    // its cell is edited.
    doc.OnEditUndo();
    // The undo above takes back the timeline edit and this one the drawing, which leaves a new
    // document.
    doc.OnEditUndo();
    QVERIFY(doc.m_paths.empty());
    QCOMPARE(fixtures::Describe(doc.GetAnimation()), fixtures::Describe(CAnimation::NewDocument()));
  }

  // A letter stands for a keyframe with a drawing, 0 for an empty keyframe, a dash for a frame
  // that continues one and a dot for a frame before any keyframe.
  void timeLineRunsHoldFramesOfOneKind_data() {
    QTest::addColumn<QString>("frames");
    QTest::newRow("keys and spans") << "a--0---b-";
    QTest::newRow("empty before the first key") << "...a-0";
    QTest::newRow("frames without keys") << "....";
    QTest::newRow("keys side by side") << "ab0c";
  }

  void timeLineRunsHoldFramesOfOneKind() {
    QFETCH(QString, frames);
    CNimloStudioDoc doc;
    QVERIFY(doc.ApplyTimeLineEdit(
        [&frames](CAnimation& a) { return a.ReplaceLayers(0, 1, {fixtures::LayerFrom(frames, "L")}); }, -1,
        EditCell{0, 0}));
    const CTimeLineSource& source = doc.TimeLine();
    // Goes three frames past the end, so that the stretch without frames is asked about too.
    for (std::int32_t frame = 0; frame < frames.size() + 3; ++frame) {
      const std::int32_t until = source.SameKindUntil(0, frame);
      // The end of a run is exclusive and must lie beyond the frame asked about; a caller that
      // jumps from run to run would otherwise stay on the spot.
      QVERIFY(until > frame);
      // The run may reach far past the last frame, so the check is cut off at the same limit as
      // the outer loop.
      for (std::int32_t f = frame + 1; f < std::min<std::int32_t>(until, frames.size() + 3); ++f) {
        QCOMPARE(source.KindAt(0, f), source.KindAt(0, frame));
      }
    }
  }

  // The timeline's view follows the document as it changes: its edited
  // drawing, its frames and its layers' flags.
  void timelineSeesTheDocument() {
    CNimloStudioDoc doc;
    // Fetched once before any change: the same source must report the later drawing, frames and
    // flag without being asked for again.
    const CTimeLineSource& timeline = doc.TimeLine();
    QCOMPARE(timeline.GetLayerCount(), 5);
    QCOMPARE(timeline.GetLayerName(0), std::string("レイヤー5"));
    QCOMPARE(timeline.KindAt(4, 0), FrameKind::HollowKey);

    Draw(doc, 10);
    QVERIFY(doc.ApplyTimeLineEdit([](CAnimation& a) { return a.InsertFrame(4, 3); }, 4));
    QVERIFY(doc.SetLayerFlag(2, true, nullptr));
    QCOMPARE(timeline.KindAt(4, 0), FrameKind::SolidKey);
    QCOMPARE(timeline.KindAt(4, 3), FrameKind::Continue);
    QCOMPARE(timeline.KindAt(4, 4), FrameKind::Empty);
    // Frames count from 0, so extending the layer to frame 3 gives four frames, and frame 4 is the
    // first empty one.
    QCOMPARE(timeline.GetLastFrame(), 3);
    QVERIFY(timeline.GetLayerFlag(2));
    QVERIFY(!timeline.GetLayerFlag(1));
  }

  void refusedTimeLineEditChangesNothing() {
    CNimloStudioDoc doc;
    Draw(doc, 7);
    const QStringList before = fixtures::Describe(doc.GetAnimation());
    const std::size_t steps = doc.History().StepCount();
    // Changes the layer, then gives up: the layer comes back as it was.
    QVERIFY(!doc.ApplyTimeLineEdit([](CAnimation& a) { return a.InsertFrame(4, 3) && a.ClearKeyFrame(4, 2); }, 4));
    QCOMPARE(fixtures::Describe(doc.GetAnimation()), before);
    QCOMPARE(doc.History().StepCount(), steps);
    QCOMPARE(StartsOf(doc.m_paths), std::vector<std::int32_t>{7});
    QCOMPARE(doc.m_currentPath, 0);
  }

  void lockedLayerRefusesEdits() {
    CNimloStudioDoc doc;
    Draw(doc, 7);
    doc.m_paths.front().m_selected = {0};
    HintRecorder view;
    doc.AddView(&view);
    QVERIFY(doc.SetLayerFlag(4, true, nullptr));
    // Setting the flag to the value it has is refused and records nothing, so the single undo
    // below is enough to unlock the layer.
    QVERIFY(!doc.SetLayerFlag(4, true, nullptr));
    QVERIFY(doc.IsEditLayerLocked());
    QVERIFY(!doc.CanEditDrawing());
    QCOMPARE(KindsOf(doc.TimeLine(), 4, 1), QString("3"));
    QVERIFY(doc.TimeLine().GetLayerFlag(4));
    QVERIFY(!CSelectionEdits::DeleteSelection(doc));
    QVERIFY(!CSelectionEdits::Cut(doc));
    // Paste names the lock as its reason, unlike delete and cut, which return a bool. In all three
    // cases the drawing must stay as it was.
    QCOMPARE(CSelectionEdits::Paste(doc, {Segment(1)}, 10), CSelectionEdits::PasteResult::LayerLocked);
    QCOMPARE(StartsOf(doc.m_paths), std::vector<std::int32_t>{7});

    doc.OnEditUndo();
    QVERIFY(doc.CanEditDrawing());
    QVERIFY(!doc.TimeLine().GetLayerFlag(4));
    doc.OnEditRedo();
    QVERIFY(!doc.CanEditDrawing());
    // Another layer is not locked.
    doc.SetEditCell(0, 0);
    QVERIFY(doc.CanEditDrawing());
    doc.RemoveView(&view);
  }

  // The document is saved with the cell at layer 1 but opens at the bottom layer and frame 0: the
  // cell is not restored from the file. Opening also leaves nothing to undo and no unsaved change.
  void saveAndOpenKeepEveryLayerAndFrame() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string file = (folder.path() + "/animation.nmlf").toStdString();
    CNimloStudioDoc saved;
    PrepareTwoKeys(saved);
    saved.SetEditCell(4, 5);
    Draw(saved, 200);
    saved.SetEditCell(1, 0);
    Draw(saved, 300);
    QVERIFY(saved.SetLayerFlag(2, true, nullptr));
    QCOMPARE(saved.OnSaveDocument(file).error, FileError::None);
    QVERIFY(!saved.IsModified());

    CNimloStudioDoc opened;
    QCOMPARE(opened.OnOpenDocument(file).error, FileError::None);
    QCOMPARE(fixtures::Describe(opened.GetAnimation()), fixtures::Describe(saved.GetAnimation()));
    // The description shows drawn paths only as ?, so two different drawings look alike in it. The
    // points are compared separately for that reason.
    QCOMPARE(fixtures::KeyFramePoints(opened.GetAnimation()), fixtures::KeyFramePoints(saved.GetAnimation()));
    QCOMPARE(opened.GetEditCell(), (EditCell{4, 0}));
    QCOMPARE(StartsOf(opened.m_paths), std::vector<std::int32_t>{100});
    QVERIFY(!opened.IsModified());
    QVERIFY(!opened.CanUndo());
  }

  void versionOneFileOpensInTheBottomLayer() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.path() + "/old.nmlf";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The old format lists paths without layers or frames. Its one path of four points must land
    // in the keyframe at 0 of the bottom layer, and the other four layers stay as in a new
    // document.
    file.write("nimlo-drawing 1\npaths 1\npath 4\n5 6\n7 8\n9 10\n11 12\nend\n");
    // Closing flushes the text to disk before the document reads the file by its path.
    file.close();
    CNimloStudioDoc doc;
    QCOMPARE(doc.OnOpenDocument(path.toStdString()).error, FileError::None);
    QCOMPARE(doc.GetEditCell(), (EditCell{4, 0}));
    QCOMPARE(StartsOf(doc.m_paths), std::vector<std::int32_t>{5});
    QStringList expected = fixtures::Describe(CAnimation::NewDocument());
    expected[4] = "レイヤー1:0:?";
    QCOMPARE(fixtures::Describe(doc.GetAnimation()), expected);
  }
  // The onion skin's keyframes around the edited one, each side nearest
  // first; an empty keyframe keeps its place (' '), the edited one is never
  // among them.
  void keyFramesNear_data() {
    // Keyframes in "a-b-c-d-e" lie at frames 0, 2, 4, 6 and 8. Frame 4 edits c, and so does frame
    // 5, which continues it; c is left out both times. Asking for more than there are gives those
    // that exist.
    QTest::addColumn<QString>("frames");
    QTest::addColumn<int>("editedFrame");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("one each way") << "a-b-c-d-e" << 4 << 1 << 1 << "b" << "d";
    QTest::newRow("all there is") << "a-b-c-d-e" << 4 << 5 << 5 << "ba" << "de";
    QTest::newRow("within a keyframe's span") << "a-b-c-d-e" << 5 << 2 << 2 << "ba" << "de";
    QTest::newRow("none asked") << "a-b-c-d-e" << 4 << 0 << 0 << "" << "";
    QTest::newRow("empty keyframe keeps its place") << "a-0-c-d" << 4 << 2 << 1 << " a" << "d";
    QTest::newRow("first keyframe") << "a-b-c" << 0 << 3 << 3 << "" << "bc";
    QTest::newRow("before the first keyframe") << "..a-b" << 1 << 2 << 2 << "" << "ab";
    // Frame 7 lies after the last frame and edits no keyframe, so b is not left out and comes
    // first among those before.
    QTest::newRow("past the last frame") << "a-b" << 7 << 2 << 2 << "ba" << "";
  }

  void keyFramesNear() {
    QFETCH(QString, frames);
    QFETCH(int, editedFrame);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, shownBefore);
    QFETCH(QString, shownAfter);
    CAnimation animation;
    animation.AppendLayer(fixtures::LayerFrom(frames));
    const frame_queries::KeyFramesAround around =
        frame_queries::KeyFramesNear(animation, EditCell{0, editedFrame}, before, after);
    // Joins one letter for each drawing in the order returned, so the comparison checks the order
    // and the gaps as well as the choice.
    const auto tags = [](const std::vector<const CLayer::Drawing*>& drawings) {
      QString text;
      for (const CLayer::Drawing* drawing : drawings) text += QChar::fromLatin1(fixtures::TagOf(drawing));
      return text;
    };
    QCOMPARE(tags(around.before), shownBefore);
    QCOMPARE(tags(around.after), shownAfter);
  }

  // The timeline's eye: one step that keeps the opacity, seen by the
  // timeline's source, and the layer is left out of what prints.
  void hidingALayerFromTheTimeLine() {
    CNimloStudioDoc doc;
    doc.OnNewDocument();
    Draw(doc, 100);
    doc.SetEditCell(1, 0);
    Draw(doc, 300);
    // An opacity other than the default shows whether hiding overwrites it. The steps are counted
    // after this call, so only the hiding is measured.
    QVERIFY(doc.SetLayerAppearance(1, {true, 40}));
    const std::size_t steps = doc.History().StepCount();
    QVERIFY(doc.SetLayerVisible(1, false, nullptr));
    QCOMPARE(doc.History().StepCount(), steps + 1);
    QVERIFY(!doc.TimeLine().IsLayerVisible(1));
    QVERIFY(doc.TimeLine().IsLayerVisible(4));
    QCOMPARE(doc.GetAnimation().GetLayer(1).GetOpacity(), 40);
    const auto painted = [&doc] {
      std::vector<std::int32_t> starts;
      for (const frame_queries::ShownLayer& layer : doc.LayersShown()) {
        // Layers without paths are skipped, since front() needs at least one path.
        if (!layer.paths.empty()) starts.push_back(layer.paths.front().m_points.front().x);
      }
      return starts;
    };
    QCOMPARE(painted(), std::vector<std::int32_t>{100});
    QVERIFY(!doc.SetLayerVisible(1, false, nullptr));
    // Layer 7 is outside the five rows 0 to 4. It is refused like the repeated hiding above, and
    // neither adds a step.
    QVERIFY(!doc.SetLayerVisible(7, false, nullptr));
    QCOMPARE(doc.History().StepCount(), steps + 1);
    doc.OnEditUndo();
    QVERIFY(doc.TimeLine().IsLayerVisible(1));
    QCOMPARE(painted(), (std::vector<std::int32_t>{100, 300}));
  }
};

QTEST_GUILESS_MAIN(TestDocumentAnimation)
#include "TestDocumentAnimation.moc"
